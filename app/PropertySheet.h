#pragma once

#include <QDialog>

#include <vector>

class CHeaderBand;
class CPropertyPage;
class CSoftKeyBar;
class QTabWidget;

// A tabbed editor: one page per tab, soft keys "Done" and "Cancel". A page is checked when the user
// leaves it and again on "Done"; the first page that fails is shown and the sheet stays open. When all
// pages pass, OnApply stores the record.
class CPropertySheet : public QDialog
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

    // "Done": true when the sheet accepted.
    bool Confirm();
    // "Cancel".
    void Cancel() { reject(); }

    CSoftKeyBar* SoftKeys() const { return m_softKeys; }

protected:
    // Stores what the pages hold; false keeps the sheet open.
    virtual bool OnApply() { return true; }

private:
    void OnTabChanged(int index);

    CHeaderBand* m_header;
    QTabWidget* m_tabs;
    CSoftKeyBar* m_softKeys;
    std::vector<CPropertyPage*> m_pages;
    int m_active = 0;
    bool m_returning = false;
};
