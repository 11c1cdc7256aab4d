/*
 * A password dialog with a masked, length-limited field; the caller reads what was typed through
 * GetPassword.
 */
#include "DlgPassword.h"

#include "TextLimits.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CDlgPassword::CDlgPassword(const QFont& boldFont, QWidget* parent)
    : CSoftKeyDialog(boldFont, tr("Password"), parent), m_password(new QLineEdit(this))
{
    // Characters are masked as they are typed.
    m_password->setEchoMode(QLineEdit::Password);
    CTextLimits::Limit(*m_password);
    auto* prompt = new QLabel(tr("Enter the password to access this profile:"), this);
    prompt->setWordWrap(true);
    auto* layout = new QVBoxLayout(Content());
    const int margin = SideMargin(this);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->addWidget(prompt);
    layout->addWidget(m_password);
    layout->addStretch(1);
    // Focus starts in the field, so the password can be typed at once.
    m_password->setFocus();
}

QString CDlgPassword::GetPassword() const
{
    return m_password->text();
}

void CDlgPassword::SetPassword(const QString& password)
{
    m_password->setText(password);
}
