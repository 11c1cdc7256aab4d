/*
 * Builds the tabbed editor dialog (header, tabs at the bottom, soft keys) and keeps the page list
 * in step with the tab widget's indices. The page being left can veto a tab change through
 * OnKillActive. Confirm runs each page's OnConfirm in order, then OnApply, before accepting.
 * m_returning marks tab switches the sheet makes itself, so OnTabChanged lets them pass.
 */
#include "PropertySheet.h"

#include "HeaderBand.h"
#include "PropertyPage.h"
#include "SoftKeyBar.h"

#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

CPropertySheet::CPropertySheet(const QFont& boldFont, const QString& caption, QWidget* parent)
    : QDialog(parent), m_header(new CHeaderBand(boldFont, CHeaderBand::eDialog, this)),
      m_tabs(new QTabWidget(this)), m_softKeys(new CSoftKeyBar(tr("Done"), tr("Cancel"), this))
{
    setWindowTitle(caption);
    m_header->SetCaption(caption);
    // The handheld's sheets carry their tabs at the bottom, above the soft keys.
    m_tabs->setTabPosition(QTabWidget::South);
    m_tabs->setDocumentMode(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_header);
    // Stretch 1 gives the tabs all the height the header and soft keys leave.
    layout->addWidget(m_tabs, 1);
    layout->addWidget(m_softKeys);
    m_softKeys->Left()->setDefault(true);
    connect(m_tabs, &QTabWidget::currentChanged, this, &CPropertySheet::OnTabChanged);
    connect(m_softKeys, &CSoftKeyBar::LeftPressed, this, &CPropertySheet::Confirm);
    connect(m_softKeys, &CSoftKeyBar::RightPressed, this, &CPropertySheet::Cancel);
}

void CPropertySheet::AddPage(CPropertyPage* page)
{
    m_pages.push_back(page);
    m_tabs->addTab(page, page->GetTitle());
}

int CPropertySheet::GetActiveIndex() const
{
    return m_tabs->currentIndex();
}

bool CPropertySheet::SetActivePage(int index)
{
    m_tabs->setCurrentIndex(index);
    // False when OnTabChanged sent the tab back because the page being left refused, or when the
    // tab widget ignored an index out of range.
    return m_tabs->currentIndex() == index;
}

void CPropertySheet::OnTabChanged(int index)
{
    if (m_returning || index == m_active)
        return;
    // The veto restores the old tab; m_returning keeps that restore from running this check again.
    if (m_active >= 0 && m_active < GetPageCount() && !m_pages[m_active]->OnKillActive()) {
        m_returning = true;
        m_tabs->setCurrentIndex(m_active);
        m_returning = false;
        return;
    }
    m_active = index;
}

bool CPropertySheet::Confirm()
{
    for (int i = 0; i < GetPageCount(); ++i) {
        if (!m_pages[i]->OnConfirm()) {
            m_returning = true;
            m_tabs->setCurrentIndex(i);
            m_returning = false;
            // Set here because the guarded switch skipped OnTabChanged's bookkeeping.
            m_active = i;
            return false;
        }
    }
    if (!OnApply())
        return false;
    accept();
    return true;
}
