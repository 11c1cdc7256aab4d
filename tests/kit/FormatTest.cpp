/*
 * Table-driven checks of the CFormat helpers: number and duration texts, time and date texts in
 * several locales, unit names chosen from a settings object, pattern filling, and translation of
 * date pictures into Qt display formats, ending with a real date picker that uses such a format.
 * initTestCase applies the shared kit environment first, so calls made without a locale get
 * English (US). Each _data slot builds a table, and QTest runs the slot of the same name once per
 * row. That slot fetches the row's columns and compares the result of a single call.
 */
#include "KitTestEnvironment.h"

#include <Format.h>
#include <OleDate.h>

#include <IAppSettings.h>

#include <QDateEdit>
#include <QTest>

namespace {

// A minimal settings object in which only the metric flag varies; the auto-calc answer is fixed at
// 0.
class CUnits final : public IAppSettings
{
public:
    explicit CUnits(int metric) : m_metric(metric) {}
    int GetUseMetricUnits() const override { return m_metric; }
    int GetAutoCalcWWPoints() const override { return 0; }

private:
    int m_metric;
};

} // namespace

class FormatTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { CKitTestEnvironment::Init(); }

    void number_data();
    void number();
    void numberAsEntered_data();
    void numberAsEntered();
    void duration_data();
    void duration();
    void timeFormatWithoutSeconds_data();
    void timeFormatWithoutSeconds();
    void localeTimeFormat_data();
    void localeTimeFormat();
    void dateAndTimeTexts();
    void unitsFollowTheSettings();
    void fill_data();
    void fill();
    void qtPicture_data();
    void qtPicture();
    void summaryPickerShowsTheDay();
};

void FormatTest::number_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("decimals");
    QTest::addColumn<bool>("raw");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("expected");

    // With decimals the value gets two places plus the locale's grouping, so 1234.5 becomes
    // 1,234.50 in en_US.
    QTest::newRow("fraction with decimals") << 1234.5 << true << false << "en_US"
                                            << "1,234.50";
    QTest::newRow("fraction without decimals") << 1234.5 << false << false << "en_US"
                                               << "1,234";
    QTest::newRow("zero with decimals gets the locale's") << 0.0 << true << false << "en_US"
                                                          << "0.00";
    QTest::newRow("zero without decimals") << 0.0 << false << false << "en_US"
                                           << "0";
    // Without decimals the fraction is dropped rather than rounded, so 99.99 gives 99 and not 100.
    QTest::newRow("whole part is cut, not rounded") << 99.99 << false << false << "en_US"
                                                    << "99";
    QTest::newRow("millions") << 1234567.0 << false << false << "en_US"
                              << "1,234,567";
    // Raw leaves out grouping but keeps two places, yet raw zero with decimals is a plain 0,
    // unlike the grouped 0.00 row above.
    QTest::newRow("raw with decimals") << 1234.5 << true << true << "en_US"
                                       << "1234.50";
    QTest::newRow("raw without decimals") << 1234.5 << false << true << "en_US"
                                          << "1234";
    QTest::newRow("raw zero with decimals") << 0.0 << true << true << "en_US"
                                            << "0";
    QTest::newRow("negative whole") << -1500.0 << false << false << "en_US"
                                    << "-1,500";
    QTest::newRow("negative keeps its decimals") << -5.75 << true << false << "en_US"
                                                 << "-5.75";
    // de_DE swaps the separators, so 1234.5 reads 1.234,50, and without decimals everything from
    // the decimal comma onwards is cut.
    QTest::newRow("German separators") << 1234.5 << true << false << "de_DE"
                                       << "1.234,50";
    QTest::newRow("German cut at its decimal comma") << 1234.5 << false << false << "de_DE"
                                                     << "1.234";
}

void FormatTest::number()
{
    QFETCH(double, value);
    QFETCH(bool, decimals);
    QFETCH(bool, raw);
    QFETCH(QString, locale);
    QFETCH(QString, expected);
    QCOMPARE(CFormat::Number(value, decimals, raw, QLocale(locale)), expected);
}

void FormatTest::numberAsEntered_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    // Whole values show no fraction, and any fraction shows two places: 141.5 gives 141.50.
    QTest::newRow("whole weight") << 141.0 << "141";
    QTest::newRow("weight with a fraction") << 141.5 << "141.50";
    QTest::newRow("one and a half servings") << 1.5 << "1.50";
}

void FormatTest::numberAsEntered()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(CFormat::NumberAsEntered(value), expected);
}

void FormatTest::duration_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("expected");
    // Below 60 only minutes are shown and whole hours drop the minutes part: 95 gives 1h 35min,
    // while 120 gives 2h.
    QTest::newRow("0") << 0 << "0min";
    QTest::newRow("45") << 45 << "45min";
    QTest::newRow("59") << 59 << "59min";
    QTest::newRow("60") << 60 << "1h";
    QTest::newRow("95") << 95 << "1h 35min";
    QTest::newRow("120") << 120 << "2h";
    QTest::newRow("601") << 601 << "10h 1min";
}

void FormatTest::duration()
{
    QFETCH(int, minutes);
    QFETCH(QString, expected);
    QCOMPARE(CFormat::Duration(minutes), expected);
}

void FormatTest::timeFormatWithoutSeconds_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    // The seconds field is removed together with the separator before it, whether it is written ss
    // or s, and quoted literal text is kept.
    QTest::newRow("12-hour") << "h:mm:ss tt"
                             << "h:mm tt";
    QTest::newRow("24-hour") << "HH:mm:ss"
                             << "HH:mm";
    QTest::newRow("Qt's 12-hour") << "h:mm:ss AP"
                                  << "h:mm AP";
    QTest::newRow("single s") << "H.mm.s"
                              << "H.mm";
    QTest::newRow("no seconds") << "HH:mm"
                                << "HH:mm";
    QTest::newRow("quoted s stays") << "HH:mm:ss 'Uhrs'"
                                    << "HH:mm 'Uhrs'";
}

void FormatTest::timeFormatWithoutSeconds()
{
    QFETCH(QString, format);
    QFETCH(QString, expected);
    QCOMPARE(CFormat::TimeFormatWithoutSeconds(format), expected);
}

void FormatTest::localeTimeFormat_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("expected");
    // The 45 seconds of the tested time appear in no locale, and C falls back to a 24-hour clock.
    QTest::newRow("en_US") << "en_US"
                           << "5:30 PM";
    QTest::newRow("de_DE") << "de_DE"
                           << "17:30";
    QTest::newRow("C") << "C"
                       << "17:30";
}

void FormatTest::localeTimeFormat()
{
    QFETCH(QString, locale);
    QFETCH(QString, expected);
    // Seconds are set on purpose, so the rows confirm that TimeText leaves them out.
    const double halfPastFive = COleDate::FromDateTime(QDate(2026, 12, 6), QTime(17, 30, 45));
    QCOMPARE(CFormat::TimeText(halfPastFive, QLocale(locale)), expected);
}

void FormatTest::dateAndTimeTexts()
{
    const double when = COleDate::FromDateTime(QDate(2026, 12, 6), QTime(8, 5));
    // Without a locale argument the texts follow the default locale set by
    // CKitTestEnvironment::Init, giving the US short forms; de_DE puts the day first with a
    // two-digit year.
    QCOMPARE(CFormat::DateText(when), QStringLiteral("12/6/26"));
    QCOMPARE(CFormat::TimeText(when), QStringLiteral("8:05 AM"));
    QCOMPARE(CFormat::DateText(when, QLocale(QStringLiteral("de_DE"))), QStringLiteral("06.12.26"));
}

void FormatTest::unitsFollowTheSettings()
{
    // A metric flag of 0 gives the imperial labels and 1 gives the metric ones.
    QCOMPARE(CFormat::WeightUnit(CUnits(0)), QStringLiteral("lbs"));
    QCOMPARE(CFormat::LengthUnit(CUnits(0)), QStringLiteral("ft"));
    QCOMPARE(CFormat::WeightUnit(CUnits(1)), QStringLiteral("kgs"));
    QCOMPARE(CFormat::LengthUnit(CUnits(1)), QStringLiteral("cm"));
}

void FormatTest::fill_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("expected");
    // Each %s or %d takes the next value in order, %% becomes a single percent sign, a placeholder
    // with no value left becomes empty, and any other percent text is copied unchanged.
    QTest::newRow("in order") << "To %s %d %s." << QStringList{"lose", "10", "lbs"} << "To lose 10 lbs.";
    QTest::newRow("food added") << "\"%s\" has been added to the food database." << QStringList{"Soup"}
                                << "\"Soup\" has been added to the food database.";
    QTest::newRow("percent sign") << "%d%% done" << QStringList{"50"} << "50% done";
    QTest::newRow("missing value leaves nothing") << "a %s b %s" << QStringList{"x"} << "a x b ";
    QTest::newRow("other percent text kept") << "100% %x" << QStringList{} << "100% %x";
}

void FormatTest::fill()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, values);
    QFETCH(QString, expected);
    QCOMPARE(CFormat::Fill(pattern, values), expected);
}

void FormatTest::qtPicture_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("expected");
    // A three-letter year widens to yyyy, tt or t becomes AP, letters with no date meaning are
    // quoted, and text already quoted (including a doubled quote) passes through unchanged.
    QTest::newRow("summary date") << "ddd', 'MMM' 'd', 'yyy"
                                  << "ddd', 'MMM' 'd', 'yyyy";
    QTest::newRow("four-digit year") << "dd/MM/yyyy"
                                     << "dd/MM/yyyy";
    QTest::newRow("two-digit year") << "M/d/yy"
                                    << "M/d/yy";
    QTest::newRow("AM/PM marker") << "hh:mm tt"
                                  << "hh:mm AP";
    QTest::newRow("one-letter marker") << "h:mm t"
                                       << "h:mm AP";
    QTest::newRow("letters without meaning stay text") << "d. MMMM yyy g"
                                                       << "d. MMMM yyyy 'g'";
    QTest::newRow("quoted text with a quote") << "d 'o''clock'"
                                              << "d 'o''clock'";
}

void FormatTest::qtPicture()
{
    QFETCH(QString, picture);
    QFETCH(QString, expected);
    QCOMPARE(CFormat::QtPicture(picture), expected);
}

void FormatTest::summaryPickerShowsTheDay()
{
    QDateEdit picker;
    // The picture is translated before use, so the three-letter year of the summary picture shows
    // as the full year, and the weekday and month names come from the default locale set in
    // initTestCase.
    picker.setDisplayFormat(CFormat::QtPicture(QStringLiteral("ddd', 'MMM' 'd', 'yyy")));
    picker.setDate(QDate(2026, 12, 6));
    QCOMPARE(picker.text(), QStringLiteral("Sun, Dec 6, 2026"));
}

QTEST_MAIN(FormatTest)
#include "FormatTest.moc"
