#pragma once

#include "SoftKeyDialog.h"

class QLineEdit;

// "Password": asks for the password of a protected profile.
class CDlgPassword : public CSoftKeyDialog
{
    Q_OBJECT

public:
    explicit CDlgPassword(const QFont& boldFont, QWidget* parent = nullptr);

    QString GetPassword() const;
    void SetPassword(const QString& password);
    QLineEdit* GetField() const { return m_password; }

private:
    QLineEdit* m_password;
};
