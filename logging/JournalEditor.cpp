/*
 * Saves a journal entry from its dialog and updates the profile's weight inside one data-layer
 * transaction. Any step that fails, or a data-layer exception, returns false before Commit; Store
 * then puts the entry's ID and RefID back.
 */
#include "JournalEditor.h"

#include "DialogContext.h"
#include "DialogRunner.h"
#include "DlgJournal.h"
#include "WaitCursor.h"

#include <DataLayerException.h>
#include <DataLayerTransaction.h>

bool CJournalEditor::EditJournalEntry(QWidget* parent, CJournalEntry& entry)
{
    CDlgJournal dialog(m_context, entry, parent);
    if (CDialogRunner::Run(dialog) != QDialog::Accepted)
        return false;
    dialog.Save(entry);
    return Store(entry);
}

bool CJournalEditor::Store(CJournalEntry& entry)
{
    // Taken before saving so they can be restored when the store fails.
    const int id = entry.GetID();
    const uint32_t refId = entry.GetRefID();
    if (PrvStore(entry))
        return true;
    // Nothing was written: a new entry stays new.
    entry.SetID(id);
    entry.SetRefID(refId);
    return false;
}

bool CJournalEditor::PrvStore(CJournalEntry& entry)
{
    CDataLayer& dataLayer = m_context.GetDataLayer();
    CWaitCursor wait;
    try {
        CDataLayerTransaction transaction(dataLayer);
        if (!dataLayer.Save(&entry, 0, 0))
            return false;
        float latest = 0;
        if (!dataLayer.GetLastWeight(entry.GetProfileId(), CDlgJournal::kAfterLastOleDay, &latest))
            return false;
        // A latest weight of zero or less leaves the profile's weight as it is, while the entry is
        // still committed.
        if (latest > 0 && !dataLayer.UpdateProfileWeight(entry.GetProfileId(), latest))
            return false;
        transaction.Commit();
        return true;
    } catch (const CDataLayerException&) {
        return false;
    }
}
