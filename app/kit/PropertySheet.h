#pragma once

#include "SoftKeyDialog.h"

#include <vector>

class CPropertyPage;
class QTabWidget;

// A tabbed editor: one page per tab in the frame of every dialog (header band, soft keys "Done" and
// "Cancel"). A page is checked before the user leaves it, so that its message shows over it and the tab
// does not move, and again on "Done"; the first page that fails is shown and the sheet stays open.
// When all pages pass, OnApply stores the record. The sheet opens wide enough for every tab.
class CPropertySheet : public CSoftKeyDialog
{
    Q_OBJECT

public:
    CPropertySheet(const QFont& boldFont, const QString& caption, QWidget* parent = nullptr);

    void AddPage(CPropertyPage* page);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int index) const { return m_pages.at(index); }
    int GetActiveIndex() const;
    // As a tap on the page's tab: refused when the page being left fails its check.
    bool SetActivePage(int index);
    QTabWidget* GetTabs() const { return m_tabs; }

protected:
    // Stores what the pages hold; false keeps the sheet open.
    virtual bool OnApply() { return true; }
    QSize OpeningSize() const override;
    QWidget* FocusRoot() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool OnDone() override;
    // Checks the active page before another one is shown; false keeps it.
    bool LeaveActivePage();
    // Whether a key or mouse event on the tab bar or the tabs would show another page.
    bool WouldSwitch(QObject* watched, QEvent* event) const;
    void OnTabChanged(int index);
    // Shows the page without checking the one being left.
    void ReturnTo(int index);

    QTabWidget* m_tabs;
    std::vector<CPropertyPage*> m_pages;
    int m_active = 0;
    bool m_returning = false;
};
