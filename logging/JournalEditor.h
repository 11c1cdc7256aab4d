#pragma once

#include <JournalEntry.h>

class CDialogContext;
class QWidget;

// Enters or changes the journal entry of one day. The entry and the profile's weight are saved as one:
// the profile's weight becomes that of the newest entry with a weight, so that editing an older day
// never turns its weight into the current one, and a refused entry changes nothing.
class CJournalEditor
{
public:
    explicit CJournalEditor(CDialogContext& context) : m_context(context) {}

    // True when the entry was saved (a blank entry is refused by the data layer).
    bool EditJournalEntry(QWidget* parent, CJournalEntry& entry);
    // Saves the entry and sets the profile's weight in one transaction.
    bool Store(CJournalEntry& entry);

private:
    bool PrvStore(CJournalEntry& entry);

    CDialogContext& m_context;
};
