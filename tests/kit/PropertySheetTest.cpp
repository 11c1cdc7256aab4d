/*
 * Checks how a property sheet guards leaving a page and finishing. Each test page's leave check
 * passes or fails by a flag, counts its runs and shows a warning when it fails, and the test sheet
 * counts its applies. The tests drive page switches, Confirm and the soft-key buttons directly,
 * then read the counters, the active index and the message-box history.
 */
#include "KitTestEnvironment.h"

#include <MessageBox.h>
#include <PropertyPage.h>
#include <PropertySheet.h>
#include <SoftKeyBar.h>

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// A page whose checks pass or fail as the test says, counting how often they ran.
class CTestPage : public CPropertyPage
{
public:
    using CPropertyPage::CPropertyPage;

    // Returning false keeps the sheet on this page, and the warning gives the test a message text
    // to check.
    bool OnKillActive() override
    {
        ++leaveChecks;
        if (!passes)
            CMessageBox::ShowWarning(this, GetTitle() + QStringLiteral(" is wrong."));
        return passes;
    }

    bool passes = true;
    int leaveChecks = 0;
};

class CTestSheet : public CPropertySheet
{
public:
    CTestSheet() : CPropertySheet(QFont(), QStringLiteral("Sheet"))
    {
        for (CTestPage* page : pages)
            AddPage(page);
    }

    CTestPage* pages[3] = {new CTestPage(QStringLiteral("One")), new CTestPage(QStringLiteral("Two")),
                           new CTestPage(QStringLiteral("Three"))};
    int applied = 0;

protected:
    bool OnApply() override
    {
        ++applied;
        return true;
    }
};

} // namespace

class PropertySheetTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { CKitTestEnvironment::Init(); }
    void init() { CMessageBox::ClearHistory(); }

    void leavingAPageThatFailsKeepsIt();
    void leavingAPageThatPassesMovesOn();
    void doneStopsAtTheFirstFailingPage();
    void doneWithAllPagesPassingApplies();
    void cancelAppliesNothing();
};

void PropertySheetTest::leavingAPageThatFailsKeepsIt()
{
    CTestSheet sheet;
    sheet.pages[0]->passes = false;
    // Only the page being left is checked, once, and the failure leaves page 0 active.
    QVERIFY(!sheet.SetActivePage(2));
    QCOMPARE(sheet.GetActiveIndex(), 0);
    QCOMPARE(CMessageBox::LastText(), QStringLiteral("One is wrong."));
    QCOMPARE(sheet.pages[0]->leaveChecks, 1);
}

void PropertySheetTest::leavingAPageThatPassesMovesOn()
{
    CTestSheet sheet;
    QVERIFY(sheet.SetActivePage(1));
    QVERIFY(sheet.SetActivePage(2));
    QCOMPARE(sheet.pages[0]->leaveChecks, 1);
    QCOMPARE(sheet.pages[1]->leaveChecks, 1);
    QCOMPARE(sheet.pages[2]->leaveChecks, 0);
}

void PropertySheetTest::doneStopsAtTheFirstFailingPage()
{
    CTestSheet sheet;
    sheet.pages[1]->passes = false;
    sheet.pages[2]->passes = false;
    // Pages are checked in order from the first: page 1 fails, so it becomes active, page 2 is
    // never checked, nothing is applied and the dialog stays rejected with a single warning shown.
    QVERIFY(!sheet.Confirm());
    QCOMPARE(sheet.GetActiveIndex(), 1);
    QCOMPARE(sheet.pages[2]->leaveChecks, 0);
    QCOMPARE(sheet.applied, 0);
    QCOMPARE(sheet.result(), int(QDialog::Rejected));
    QCOMPARE(CMessageBox::History().size(), size_t(1));

    // Corrected, the user can leave the page and finish.
    sheet.pages[1]->passes = true;
    sheet.pages[2]->passes = true;
    // Leaving page 1 now passes its check, so the move and the later Confirm both succeed.
    QVERIFY(sheet.SetActivePage(0));
    QVERIFY(sheet.Confirm());
}

void PropertySheetTest::doneWithAllPagesPassingApplies()
{
    CTestSheet sheet;
    QSignalSpy accepted(&sheet, &QDialog::accepted);
    // The left soft key finishes: each page is checked once, OnApply runs once and accepted is
    // emitted.
    sheet.SoftKeys()->Left()->click();
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(sheet.applied, 1);
    for (CTestPage* page : sheet.pages)
        QCOMPARE(page->leaveChecks, 1);
}

void PropertySheetTest::cancelAppliesNothing()
{
    CTestSheet sheet;
    sheet.pages[0]->passes = false;
    QSignalSpy rejected(&sheet, &QDialog::rejected);
    // The right soft key cancels without running any check, even the failing one on page 0.
    sheet.SoftKeys()->Right()->click();
    QCOMPARE(rejected.count(), 1);
    QCOMPARE(sheet.applied, 0);
    QCOMPARE(sheet.pages[0]->leaveChecks, 0);
}

QTEST_MAIN(PropertySheetTest)
#include "PropertySheetTest.moc"
