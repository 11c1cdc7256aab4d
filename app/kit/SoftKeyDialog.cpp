#include "SoftKeyDialog.h"

#include "HeaderBand.h"
#include "SoftKeyBar.h"

#include <QPushButton>
#include <QVBoxLayout>

CSoftKeyDialog::CSoftKeyDialog(const QFont& boldFont, const QString& caption, QWidget* parent)
    : QDialog(parent), m_header(new CHeaderBand(boldFont, CHeaderBand::eDialog, this)),
      m_content(new QWidget(this)), m_softKeys(new CSoftKeyBar(tr("Done"), tr("Cancel"), this))
{
    setWindowTitle(caption);
    m_header->SetCaption(caption);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_header);
    layout->addWidget(m_content, 1);
    layout->addWidget(m_softKeys);
    m_softKeys->Left()->setDefault(true);
    connect(m_softKeys, &CSoftKeyBar::LeftPressed, this, &CSoftKeyDialog::Confirm);
    connect(m_softKeys, &CSoftKeyBar::RightPressed, this, &CSoftKeyDialog::Cancel);
}

bool CSoftKeyDialog::Confirm()
{
    if (!OnDone())
        return false;
    accept();
    return true;
}

int CSoftKeyDialog::SideMargin(const QWidget* widget)
{
    return (7 * widget->logicalDpiY() + 48) / 96;
}
