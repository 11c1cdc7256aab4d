// The kit's number fields: decimals in the user's locale, durations as "HH:mm".
#include <DecimalField.h>
#include <DurationEdit.h>
#include <MessageBox.h>

#include <QTest>

class KitFieldsTest : public QObject
{
    Q_OBJECT

private slots:
    // With auto-answer on, the warnings raised by refused input are recorded without opening a
    // window.
    void initTestCase() { CMessageBox::SetAutoAnswer(true); }
    void decimalsInTheUsersLocale_data();
    void decimalsInTheUsersLocale();
    void notANumberIsRefused();
    void duration_data();
    void duration();
};

void KitFieldsTest::decimalsInTheUsersLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("read");
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    // shown is the text after SetValue; typed is then placed in the field and read back. Grouping
    // appears when a value is shown but is optional when typing, so 1,234.5 and 1234.5 both read
    // as 1234.5 in the US locale.
    QTest::newRow("US decimals") << us << 72.5 << "72.5"
                                 << "72.25" << 72.25;
    QTest::newRow("US grouping") << us << 1234.0 << "1,234"
                                 << "1234.5" << 1234.5;
    QTest::newRow("US grouping typed") << us << 0.75 << "0.75"
                                       << "1,234.5" << 1234.5;
    QTest::newRow("German decimals") << german << 72.5 << "72,5"
                                     << "72,25" << 72.25;
    QTest::newRow("German grouping") << german << 1234.56 << "1.234,56"
                                     << "1.234,5" << 1234.5;
    // Display rounds to two places (2.555 shows 2.56), and spaces around typed text are ignored
    // when reading.
    QTest::newRow("rounded to two") << us << 2.555 << "2.56"
                                    << " 3 " << 3.0;
}

void KitFieldsTest::decimalsInTheUsersLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(double, value);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    QFETCH(double, read);
    CDecimalField field(nullptr, locale);
    field.SetValue(value);
    QCOMPARE(field.text(), shown);
    field.setText(typed);
    // Value returns an optional, so the comparison also checks that a number was read at all.
    QCOMPARE(field.Value(), std::optional<double>(read));
}

void KitFieldsTest::notANumberIsRefused()
{
    // Clearing first makes the count of four cover only the warnings raised here.
    CMessageBox::ClearHistory();
    CDecimalField field(nullptr, QLocale(QLocale::English, QLocale::UnitedStates));
    double value = 7;
    // Every refused text, empty included, returns false, leaves value as it was and shows one
    // warning, four in all.
    for (const char* text : {"", "1.2.3", "-", "1,2,3.4.5"}) {
        field.setText(QString::fromLatin1(text));
        QVERIFY2(!field.Read(value), text);
    }
    QCOMPARE(value, 7.0);
    QCOMPARE(CMessageBox::History().size(), size_t(4));
    QCOMPARE(CMessageBox::LastText(), QStringLiteral("Please enter a number."));
    QCOMPARE(CMessageBox::History().back().icon, CMessageBox::Warning);
}

void KitFieldsTest::duration_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("read");
    // Durations show as hours and minutes, and anything above 1439 minutes is held at 23:59, so
    // 1500 reads back as 1439.
    QTest::newRow("new exercise") << 15 << "00:15" << 15;
    QTest::newRow("an hour and a half") << 90 << "01:30" << 90;
    QTest::newRow("longest") << 1439 << "23:59" << 1439;
    QTest::newRow("longer is held") << 1500 << "23:59" << 1439;
    QTest::newRow("none") << 0 << "00:00" << 0;
}

void KitFieldsTest::duration()
{
    QFETCH(int, minutes);
    QFETCH(QString, shown);
    QFETCH(int, read);
    CDurationEdit edit;
    edit.SetMinutes(minutes);
    QCOMPARE(edit.text(), shown);
    QCOMPARE(edit.Minutes(), read);
    // The round trip through the OLE form gives the same held value, 1500 coming back as 1439.
    QCOMPARE(CDurationEdit::FromOleDate(CDurationEdit::ToOleDate(minutes)), read);
    // Day 0 of the OLE calendar, the fraction being the time of day.
    QCOMPARE(CDurationEdit::ToOleDate(90), 90 / 1440.0);
}

QTEST_MAIN(KitFieldsTest)
#include "KitFieldsTest.moc"
