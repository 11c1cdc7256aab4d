/*
 * Gates a protected profile behind its password: LoadAndCheck fills the record from the data
 * layer, then Check prompts up to kTries times with one reused dialog.
 */
#include "PasswordCheck.h"

#include "DialogContext.h"
#include "DialogRunner.h"
#include "DlgPassword.h"
#include "MessageBox.h"

#include <Profile.h>

bool CPasswordCheck::Check(CDialogContext& context, const CProfile& profile, QWidget* parent)
{
    const QString password = QString::fromWCharArray(profile.GetPassword());
    if (password.isEmpty())
        return true;
    CDlgPassword prompt(context.GetBoldFont(), parent);
    for (int attempt = 0; attempt < kTries; ++attempt) {
        if (CDialogRunner::Run(prompt) != QDialog::Accepted)
            return false;
        if (prompt.GetPassword() == password)
            return true;
        CMessageBox::ShowError(parent, QObject::tr("Invalid Password"));
        // The same dialog is shown again, so the wrong entry is cleared first.
        prompt.SetPassword(QString());
    }
    return false;
}

bool CPasswordCheck::LoadAndCheck(CDialogContext& context, uint32_t refId, CProfile& profile, QWidget* parent)
{
    profile.SetRefID(refId);
    // With refId 0 neither the load nor the prompt runs.
    return refId != 0 && context.GetDataLayer().Load(&profile) && Check(context, profile, parent);
}
