/*
 * Checks that CRowMenu opens a list's row menu on a press held past the platform hold interval or
 * on a context-menu event over a row. A short tap, a drag or a point below the rows opens nothing.
 * CMenuList shows a three-row list and installs a callback that records the current row, then
 * closes the menu on the next event-loop pass so no test waits on it.
 */
#include "KitTestEnvironment.h"

#include <RowMenu.h>

#include <QGuiApplication>
#include <QListWidget>
#include <QMenu>
#include <QStyleHints>
#include <QTest>
#include <QTimer>

namespace {

// A list whose row menu notes the row it opened for and closes again at once.
struct CMenuList
{
    CMenuList()
    {
        list.addItems({"first", "second", "third"});
        list.resize(200, 200);
        list.show();
        CRowMenu::Install(&list, [this](QMenu& menu) {
            opened << list.currentRow();
            menu.addAction(QStringLiteral("Delete"));
            // A zero timer fires only once the event loop runs, so the menu closes right after it
            // starts rather than blocking the test.
            QTimer::singleShot(0, &menu, &QMenu::close);
        });
    }

    QPoint RowCentre(int row) const { return list.visualItemRect(list.item(row)).center(); }

    QListWidget list;
    QList<int> opened;
};

int HoldTime()
{
    // The platform's press-and-hold interval plus a 300 ms margin.
    return QGuiApplication::styleHints()->mousePressAndHoldInterval() + 300;
}

} // namespace

class RowMenuTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { CKitTestEnvironment::Init(); }

    void holdingARowOpensItsMenu();
    void shortTapOrDragOpensNothing();
    void rightClickOpensTheMenu();
};

void RowMenuTest::holdingARowOpensItsMenu()
{
    CMenuList menuList;
    QWidget* viewport = menuList.list.viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, menuList.RowCentre(1));
    // The condition is polled for up to twice the hold time, since the menu opens only after the
    // hold interval has passed.
    QTRY_COMPARE_WITH_TIMEOUT(menuList.opened, QList<int>({1}), HoldTime() * 2);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, menuList.RowCentre(1));
}

void RowMenuTest::shortTapOrDragOpensNothing()
{
    CMenuList menuList;
    QWidget* viewport = menuList.list.viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, menuList.RowCentre(0));
    // A plain click, then a press dragged from row 0 to row 2 and held for a full hold time;
    // neither may open the menu.
    QTest::mousePress(viewport, Qt::LeftButton, {}, menuList.RowCentre(0));
    QTest::mouseMove(viewport, menuList.RowCentre(2));
    QTest::qWait(HoldTime());
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, menuList.RowCentre(2));
    QCOMPARE(menuList.opened, QList<int>());
}

void RowMenuTest::rightClickOpensTheMenu()
{
    CMenuList menuList;
    QWidget* viewport = menuList.list.viewport();
    QContextMenuEvent click(QContextMenuEvent::Mouse, menuList.RowCentre(2),
                            viewport->mapToGlobal(menuList.RowCentre(2)));
    // sendEvent delivers the event directly, so the menu's callback has already run when the
    // comparison follows.
    QCoreApplication::sendEvent(viewport, &click);
    QCOMPARE(menuList.opened, QList<int>({2}));
    // Below the last row there is nothing to act on.
    QContextMenuEvent empty(QContextMenuEvent::Mouse, QPoint(100, 190),
                            viewport->mapToGlobal(QPoint(100, 190)));
    QCoreApplication::sendEvent(viewport, &empty);
    // The list still holds only row 2: the event below the rows added nothing.
    QCOMPARE(menuList.opened, QList<int>({2}));
}

QTEST_MAIN(RowMenuTest)
#include "RowMenuTest.moc"
