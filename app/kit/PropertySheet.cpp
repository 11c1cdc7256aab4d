#include "PropertySheet.h"

#include "PropertyPage.h"

#include <QTabWidget>
#include <QVBoxLayout>

CPropertySheet::CPropertySheet(const QFont& boldFont, const QString& caption, QWidget* parent)
    : CSoftKeyDialog(boldFont, caption, parent), m_tabs(new QTabWidget(Content()))
{
    // The handheld's sheets carry their tabs at the bottom, above the soft keys.
    m_tabs->setTabPosition(QTabWidget::South);
    m_tabs->setDocumentMode(true);
    auto* layout = new QVBoxLayout(Content());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabs);
    connect(m_tabs, &QTabWidget::currentChanged, this, &CPropertySheet::OnTabChanged);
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
    return m_tabs->currentIndex() == index;
}

void CPropertySheet::OnTabChanged(int index)
{
    if (m_returning || index == m_active)
        return;
    if (m_active >= 0 && m_active < GetPageCount() && !m_pages[m_active]->OnKillActive()) {
        ReturnTo(m_active);
        return;
    }
    m_active = index;
}

void CPropertySheet::ReturnTo(int index)
{
    m_returning = true;
    m_tabs->setCurrentIndex(index);
    m_returning = false;
    m_active = index;
}

bool CPropertySheet::OnDone()
{
    for (int i = 0; i < GetPageCount(); ++i) {
        if (!m_pages[i]->OnConfirm()) {
            ReturnTo(i);
            return false;
        }
    }
    return OnApply();
}
