/*
 * Builds the Password page: a field with hidden echo between an explanation and a case-sensitivity
 * note. Load copies the profile's password into the field and Save copies the field's text back.
 */
#include "DlgProfilePassword.h"

#include "SoftKeyDialog.h"
#include "TextLimits.h"

#include <Profile.h>

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// A wrapping label, so the long sentences fit the page width.
QLabel* Paragraph(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

CDlgProfilePassword::CDlgProfilePassword(QWidget* parent)
    : CPropertyPage(tr("Password"), parent), m_password(new QLineEdit(this))
{
    // The typed characters show as placeholders, not as text.
    m_password->setEchoMode(QLineEdit::Password);
    CTextLimits::Limit(*m_password);
    auto* layout = new QVBoxLayout(this);
    const int margin = CSoftKeyDialog::SideMargin(this);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->addWidget(Paragraph(
        tr("To protect your personal health information, enter a password below (optional):"), this));
    layout->addWidget(m_password);
    layout->addSpacing(6);
    layout->addWidget(Paragraph(
        tr("Note: the password is case sensitive. If you lose it, this profile will become inaccessible."),
        this));
    layout->addStretch(1);
}

void CDlgProfilePassword::Load(const CProfile& profile)
{
    m_password->setText(QString::fromWCharArray(profile.GetPassword()));
}

void CDlgProfilePassword::Save(CProfile& profile) const
{
    // The field's text goes back as a wide string; when nothing was typed it is empty.
    profile.SetPassword(m_password->text().toStdWString().c_str());
}
