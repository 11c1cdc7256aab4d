// List rows keep their fixed colours under a light palette and take the palette's under a dark one.
#include <ListColours.h>

#include <QPalette>
#include <QTest>

class ListColoursTest : public QObject
{
    Q_OBJECT

private slots:
    void rows();
};

void ListColoursTest::rows()
{
    QPalette light;
    light.setColor(QPalette::Base, Qt::white);
    light.setColor(QPalette::Text, Qt::black);
    QVERIFY(!CListColours::IsDark(light));
    QCOMPARE(CListColours::RowBackground(light, 0), QColor(206, 239, 165));
    QCOMPARE(CListColours::RowBackground(light, 1), QColor(Qt::white));

    QPalette dark;
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::AlternateBase, QColor(45, 45, 45));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    QVERIFY(CListColours::IsDark(dark));
    QCOMPARE(CListColours::RowBackground(dark, 0), QColor(45, 45, 45));
    QCOMPARE(CListColours::RowBackground(dark, 1), QColor(30, 30, 30));
    // Light text on every dark row.
    for (int row : {0, 1})
        QVERIFY(CListColours::RowText(dark).lightness() - CListColours::RowBackground(dark, row).lightness() >
                100);
}

QTEST_MAIN(ListColoursTest)
#include "ListColoursTest.moc"
