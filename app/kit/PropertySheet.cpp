#include "PropertySheet.h"

#include "PropertyPage.h"
#include "TabOrder.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabBar>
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
    m_tabs->installEventFilter(this);
    m_tabs->tabBar()->installEventFilter(this);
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
    if (index != m_tabs->currentIndex() && !LeaveActivePage())
        return false;
    m_tabs->setCurrentIndex(index);
    return m_tabs->currentIndex() == index;
}

QSize CPropertySheet::OpeningSize() const
{
    // Every tab shows, so no page hides behind the tab bar's scroll arrows.
    QSize size = CSoftKeyDialog::OpeningSize();
    const int tabs = m_tabs->tabBar()->sizeHint().width() + 2 * SideMargin(this);
    return size.expandedTo(QSize(tabs, 0));
}

QWidget* CPropertySheet::FocusRoot() const
{
    QWidget* page = m_tabs->currentWidget();
    return page ? page : Content();
}

bool CPropertySheet::LeaveActivePage()
{
    const int active = m_tabs->currentIndex();
    return active < 0 || active >= GetPageCount() || m_pages[active]->OnKillActive();
}

bool CPropertySheet::WouldSwitch(QObject* watched, QEvent* event) const
{
    QTabBar* bar = m_tabs->tabBar();
    if (watched == bar && event->type() == QEvent::MouseButtonPress) {
        const int tab = bar->tabAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        return tab >= 0 && tab != bar->currentIndex();
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (watched == bar) {
        switch (key->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Home:
        case Qt::Key_End:
            return true;
        default:
            return false;
        }
    }
    // Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PageUp and Ctrl+PageDown reach the tabs from any page's field.
    const bool control = key->modifiers() & Qt::ControlModifier;
    return control && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab ||
                       key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown);
}

bool CPropertySheet::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_tabs->tabBar() && event->type() == QEvent::Wheel)
        return true;
    if ((watched == m_tabs || watched == m_tabs->tabBar()) && WouldSwitch(watched, event) &&
        !LeaveActivePage())
        return true;
    return CSoftKeyDialog::eventFilter(watched, event);
}

void CPropertySheet::OnTabChanged(int index)
{
    if (m_returning || index == m_active)
        return;
    m_active = index;
    // A tap on a tab takes the user into the page; arrows on the focused tab bar keep browsing tabs.
    if (m_tabs->tabBar()->hasFocus())
        return;
    if (QWidget* first = CTabOrder::FirstInput(FocusRoot()))
        first->setFocus(Qt::TabFocusReason);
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
    // Each page is shown while it is checked, so that a message appears over the page it is about.
    const int active = GetActiveIndex();
    for (int i = 0; i < GetPageCount(); ++i) {
        ReturnTo(i);
        if (!m_pages[i]->OnConfirm())
            return false;
    }
    ReturnTo(active);
    return OnApply();
}
