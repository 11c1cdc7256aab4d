/*
 * Holds the profile editor's four pages and saves the profile when the sheet is confirmed. Edit
 * builds and runs a sheet on the stack. Store recomputes the daily target, saves, and records in
 * m_saved whether the save worked, which Edit checks together with the dialog's result.
 */
#include "DlgProfileSheet.h"

#include "DialogContext.h"
#include "DialogRunner.h"
#include "DlgProfile.h"
#include "DlgProfileDietGoals.h"
#include "DlgProfilePassword.h"
#include "MessageBox.h"

CDlgProfileSheet::CDlgProfileSheet(CDialogContext& context, CProfile& profile, QWidget* parent)
    : CRecordSheet<CProfile>(context.GetBoldFont(), tr("Profile"), profile, parent), m_context(context),
      m_details(AddRecordPage(new CDlgProfile(context, this))),
      m_dietGoals(AddRecordPage(new CDlgProfileDietGoals(context, this))),
      m_password(AddRecordPage(new CDlgProfilePassword(this))),
      m_notes(AddRecordPage(new CRecordNotes<CProfile>(this)))
{}

bool CDlgProfileSheet::Edit(CDialogContext& context, CProfile& profile, QWidget* parent)
{
    CDlgProfileSheet sheet(context, profile, parent);
    // An accepted sheet alone is not enough: the profile must also have been saved.
    return CDialogRunner::Run(sheet) == QDialog::Accepted && sheet.IsSaved();
}

bool CDlgProfileSheet::Store(CProfile& profile)
{
    // The target is recomputed first, so the stored profile carries one that matches the edited
    // values.
    profile.RecalcDailyTarget(m_context.GetSettings());
    // A nonzero answer from the data layer means the save succeeded.
    m_saved = m_context.GetDataLayer().Save(&profile, 0) != 0;
    if (!m_saved) {
        // The sheet stays open with the user's edits; the data layer's reason tells whether trying
        // again can help (a busy or full disk) or not.
        const std::string reason = m_context.GetDataLayer().GetLastErrorMessage();
        CMessageBox::ShowError(
            this, reason.empty()
                      ? tr("The profile could not be saved.")
                      : tr("The profile could not be saved: %1").arg(QString::fromStdString(reason)));
    }
    return m_saved;
}
