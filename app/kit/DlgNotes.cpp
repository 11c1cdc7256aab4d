/*
 * A page holding one plain-text editor inside the soft-key dialog's side margins. Tab moves focus
 * rather than inserting a tab, and SetNotes cuts incoming text to kNotes characters before showing
 * it.
 */
#include "DlgNotes.h"

#include "SoftKeyDialog.h"
#include "TextLimits.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

CDlgNotes::CDlgNotes(QWidget* parent) : CPropertyPage(tr("Notes"), parent), m_notes(new QPlainTextEdit(this))
{
    m_notes->setTabChangesFocus(true);
    CTextLimits::Limit(*m_notes);
    auto* layout = new QVBoxLayout(this);
    const int margin = CSoftKeyDialog::SideMargin(this);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->addWidget(m_notes);
}

void CDlgNotes::SetNotes(const QString& notes)
{
    m_notes->setPlainText(notes.left(CTextLimits::kNotes));
}

QString CDlgNotes::GetNotes() const
{
    return m_notes->toPlainText();
}
