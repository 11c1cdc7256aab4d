#pragma once

#include "PropertyPage.h"
#include "RecordPage.h"

#include <Profile.h>

class QLineEdit;

// The "Password" page: an optional password that guards the profile.
class CDlgProfilePassword : public CPropertyPage, public IRecordPage<CProfile>
{
    Q_OBJECT

public:
    explicit CDlgProfilePassword(QWidget* parent = nullptr);

    void Load(const CProfile& profile) override;
    void Save(CProfile& profile) const override;

    QLineEdit* GetPasswordField() const { return m_password; }

private:
    QLineEdit* m_password;
};
