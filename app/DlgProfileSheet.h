#pragma once

#include "DlgNotes.h"
#include "RecordPage.h"

#include <Profile.h>

class CDialogContext;
class CDlgProfile;
class CDlgProfileDietGoals;
class CDlgProfilePassword;

// The profile editor: pages "Details", "Diet Goals", "Password" and "Notes". On "Done" the pages are
// checked, their values go back into the profile, its daily target is recomputed and it is saved. A
// save that fails keeps the sheet open, with the user's edits and the reason.
class CDlgProfileSheet : public CRecordSheet<CProfile>
{
    Q_OBJECT

public:
    CDlgProfileSheet(CDialogContext& context, CProfile& profile, QWidget* parent = nullptr);

    // Runs the sheet on the profile: true when the user confirmed and the profile was saved.
    static bool Edit(CDialogContext& context, CProfile& profile, QWidget* parent);

    bool IsSaved() const { return m_saved; }

    CDlgProfile* GetDetailsPage() const { return m_details; }
    CDlgProfileDietGoals* GetDietGoalsPage() const { return m_dietGoals; }
    CDlgProfilePassword* GetPasswordPage() const { return m_password; }
    CDlgNotes* GetNotesPage() const { return m_notes; }

protected:
    bool Store(CProfile& profile) override;

private:
    CDialogContext& m_context;
    CDlgProfile* m_details;
    CDlgProfileDietGoals* m_dietGoals;
    CDlgProfilePassword* m_password;
    CDlgNotes* m_notes;
    bool m_saved = false;
};
