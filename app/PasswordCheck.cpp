#include "PasswordCheck.h"

#include "DialogRunner.h"
#include "DlgPassword.h"
#include "MessageBox.h"
#include "NutrilogApp.h"

#include <Profile.h>

bool CPasswordCheck::Check(CNutrilogApp& app, const CProfile& profile, QWidget* parent)
{
    const QString password = QString::fromWCharArray(profile.GetPassword());
    if (password.isEmpty())
        return true;
    CDlgPassword prompt(app.GetBoldFont(), parent);
    for (int attempt = 0; attempt < kTries; ++attempt) {
        if (CDialogRunner::Run(prompt) != QDialog::Accepted)
            return false;
        if (prompt.GetPassword() == password)
            return true;
        CMessageBox::ShowError(parent, QStringLiteral("Invalid Password"));
        prompt.SetPassword(QString());
    }
    return false;
}

bool CPasswordCheck::LoadAndCheck(CNutrilogApp& app, uint32_t refId, CProfile& profile, QWidget* parent)
{
    profile.SetRefID(refId);
    return refId != 0 && app.GetDataLayer().Load(&profile) && Check(app, profile, parent);
}
