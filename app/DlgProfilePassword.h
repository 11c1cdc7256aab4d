#pragma once

#include "PropertyPage.h"

class CProfile;
class QLineEdit;

// The "Password" page: an optional password that guards the profile.
class CDlgProfilePassword : public CPropertyPage
{
    Q_OBJECT

public:
    explicit CDlgProfilePassword(QWidget* parent = nullptr);

    void Load(const CProfile& profile);
    void Save(CProfile& profile) const;

    QLineEdit* GetPasswordField() const { return m_password; }

private:
    QLineEdit* m_password;
};
