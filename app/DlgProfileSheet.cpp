#include "DlgProfileSheet.h"

#include "DialogContext.h"
#include "DialogRunner.h"
#include "DlgNotes.h"
#include "DlgProfile.h"
#include "DlgProfileDietGoals.h"
#include "DlgProfilePassword.h"
#include "MessageBox.h"

#include <Profile.h>

CDlgProfileSheet::CDlgProfileSheet(CDialogContext& context, CProfile& profile, QWidget* parent)
    : CPropertySheet(context.GetBoldFont(), tr("Profile"), parent), m_context(context), m_profile(profile),
      m_details(new CDlgProfile(context, this)), m_dietGoals(new CDlgProfileDietGoals(context, this)),
      m_password(new CDlgProfilePassword(this)), m_notes(new CDlgNotes(this))
{
    AddPage(m_details);
    AddPage(m_dietGoals);
    AddPage(m_password);
    AddPage(m_notes);
    m_details->Load(profile);
    m_dietGoals->Load(profile);
    m_password->Load(profile);
    m_notes->SetNotes(QString::fromWCharArray(profile.GetNotes()));
}

bool CDlgProfileSheet::Edit(CDialogContext& context, CProfile& profile, QWidget* parent)
{
    CDlgProfileSheet sheet(context, profile, parent);
    return CDialogRunner::Run(sheet) == QDialog::Accepted && sheet.IsSaved();
}

bool CDlgProfileSheet::OnApply()
{
    m_details->Save(m_profile);
    m_dietGoals->Save(m_profile);
    m_password->Save(m_profile);
    m_profile.SetNotes(m_notes->GetNotes().toStdWString().c_str());
    m_profile.RecalcDailyTarget(m_context.GetSettings());
    m_saved = m_context.GetDataLayer().Save(&m_profile, 0) != 0;
    // The sheet closes either way; the user must not believe the changes were kept.
    if (!m_saved)
        CMessageBox::ShowError(this, tr("The profile could not be saved."));
    return true;
}
