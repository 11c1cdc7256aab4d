/*
 * Tests the graph pipeline in three layers. First, CGraphSeries::Build turns journal entries into
 * chart points: it keeps one series' nonzero values within a start and an optional end, and labels
 * every LabelStep-th point. Second, CChartCtrl paints those points as lines or bars. Third, the
 * graphs dialog reloads the chart whenever the type, the dates or the end toggle change. Entries
 * builds journal lists in memory with no database. The chart is painted into an offscreen image
 * and tested by counting pixels of exact colours: red for lines and the palette highlight for
 * bars.
 */
#include "DialogTestBed.h"
#include "FixtureDatabase.h"
#include "KitTestEnvironment.h"

#include <ChartCtrl.h>
#include <DlgReportsGraphs.h>
#include <GraphSeries.h>

#include <OleDate.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

// Journal entries on consecutive days from 1 December 2026, one per value.
CObjectListT<CJournalEntry> Entries(const std::vector<float>& weights, const std::vector<float>& sleeps = {})
{
    // Each entry is one day after the previous one. When sleeps is shorter than weights, the
    // missing sleeps are 0, which Build treats as no value.
    CObjectListT<CJournalEntry> list;
    for (size_t i = 0; i < weights.size(); ++i) {
        auto* entry = new CJournalEntry;
        entry->SetEntryDate(COleDate::FromDate(QDate(2026, 12, 1).addDays(static_cast<int>(i))));
        entry->SetWeight(weights[i]);
        entry->SetSleep(i < sleeps.size() ? sleeps[i] : 0);
        list.Add(entry);
    }
    return list;
}

// The date value Build compares against, for a day in the test month.
double Day(int day)
{
    return COleDate::FromDate(QDate(2026, 12, day));
}

// Matches exact colours only, so blended edge pixels of lines or text are not counted.
int CountPixels(const QImage& image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour ? 1 : 0;
    return count;
}

// The image is 480 wide and 640 tall and is not filled first. The empty-chart check therefore
// relies on Paint covering every pixel.
QImage Render(const CChartCtrl& chart)
{
    QImage image(480, 640, QImage::Format_RGB32);
    QPainter painter(&image);
    chart.Paint(painter, image.rect());
    return image;
}

} // namespace

class GraphsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { CKitTestEnvironment::Init(); }

    void labelStep_data();
    void labelStep();
    void seriesQualifiesByValueAndRange();
    void seriesKeepsFractions();
    void chartDrawsLinesOrBars();
    void dialogFollowsTypeDatesAndStyle();
};

// Per these rows, up to 6 points are all labelled, 7 to 12 take every second, and 18 take every
// third. Labels sit at multiples of the step from index 0, so 11 points give labels at 0 through
// 10.
void GraphsTest::labelStep_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("step");
    QTest::addColumn<QList<int>>("labelled");
    QTest::newRow("six: all") << 6 << 1 << QList<int>{0, 1, 2, 3, 4, 5};
    QTest::newRow("seven: every second") << 7 << 2 << QList<int>{0, 2, 4, 6};
    QTest::newRow("eleven: every second") << 11 << 2 << QList<int>{0, 2, 4, 6, 8, 10};
    QTest::newRow("twelve: every second") << 12 << 2 << QList<int>{0, 2, 4, 6, 8, 10};
    QTest::newRow("eighteen: every third") << 18 << 3 << QList<int>{0, 3, 6, 9, 12, 15};
}

void GraphsTest::labelStep()
{
    QFETCH(int, count);
    QFETCH(int, step);
    QFETCH(QList<int>, labelled);
    QCOMPARE(CGraphSeries::LabelStep(count), step);
    const auto list = Entries(std::vector<float>(count, 150.f));
    // Constant weights keep every point, so the only thing varying between rows is which points
    // get labels.
    const auto points = CGraphSeries::Build(list, CGraphSeries::eWeight, Day(1), std::nullopt);
    QCOMPARE(int(points.size()), count);
    QList<int> withLabel;
    for (int i = 0; i < count; ++i)
        if (!points[i].label.isEmpty())
            withLabel << i;
    QCOMPARE(withLabel, labelled);
    // The first label is the date in short month/day/year form.
    QCOMPARE(points[0].label, QStringLiteral("12/1/26"));
}

void GraphsTest::seriesQualifiesByValueAndRange()
{
    // 1 to 5 December: the 2nd and 4th have no weight but sleep.
    const auto list = Entries({150, 0, 151, 0, 152}, {7, 8, 0, 6, 9});
    // Collects just the values of a built series, in order.
    const auto values = [&](CGraphSeries::Type type, double from, std::optional<double> to) {
        QList<double> out;
        for (const SChartPoint& point : CGraphSeries::Build(list, type, from, to))
            out << point.value;
        return out;
    };
    // The zero weights on the 2nd and 4th days are skipped rather than drawn as 0.
    QCOMPARE(values(CGraphSeries::eWeight, Day(1), std::nullopt), (QList<double>{150, 151, 152}));
    QCOMPARE(values(CGraphSeries::eSleep, Day(1), std::nullopt), (QList<double>{7, 8, 6, 9}));
    // From the 2nd up to the day after the 4th: the 5th is out.
    QCOMPARE(values(CGraphSeries::eSleep, Day(2), Day(5)), (QList<double>{8, 6}));
    // An end before the start leaves nothing.
    QVERIFY(values(CGraphSeries::eWeight, Day(4), Day(2)).isEmpty());
    // Pulse is never set, so every value is zero and the series is empty.
    QVERIFY(values(CGraphSeries::ePulse, Day(1), std::nullopt).isEmpty());
}

void GraphsTest::seriesKeepsFractions()
{
    // Both values are exactly representable halves, so exact comparison works and shows no
    // rounding to whole numbers.
    const auto list = Entries({141.5f}, {7.5f});
    QCOMPARE(CGraphSeries::Build(list, CGraphSeries::eSleep, Day(1), std::nullopt)[0].value, 7.5);
    QCOMPARE(CGraphSeries::Build(list, CGraphSeries::eWeight, Day(1), std::nullopt)[0].value, 141.5);
}

void GraphsTest::chartDrawsLinesOrBars()
{
    CChartCtrl chart;
    const QRgb red = qRgb(255, 0, 0);
    const QRgb bar = chart.palette().color(QPalette::Active, QPalette::Highlight).rgb();
    const QRgb window = chart.palette().color(QPalette::Window).rgb();

    // With no points the chart paints only the window colour: 480 × 640 = 307200 pixels.
    QImage empty = Render(chart);
    QCOMPARE(CountPixels(empty, window), 480 * 640);

    chart.SetTitle(QStringLiteral("Weight Tracker"));
    chart.SetXCaption(QStringLiteral("Date"));
    chart.SetYCaption(QStringLiteral("Weight (lbs)"));
    // The middle point has no label but is still drawn.
    chart.SetPoints({{QStringLiteral("12/1/26"), 150}, {QString(), 151.5}, {QStringLiteral("12/3/26"), 149}});
    const QImage lines = Render(chart);
    QVERIFY(CountPixels(lines, red) > 100);
    QCOMPARE(CountPixels(lines, bar), 0);

    chart.SetStyle(CChartCtrl::eBars);
    const QImage bars = Render(chart);
    QCOMPARE(CountPixels(bars, red), 0);
    // Three bars reaching most of the plot height.
    QVERIFY(CountPixels(bars, bar) > 3 * 50 * 300);
    // The taller value makes the taller bar: 151.5 is not cut to 151 and drawn as tall as 150.
    const auto barHeightAt = [&](int x) {
        int height = 0;
        for (int y = 0; y < bars.height(); ++y)
            height += bars.pixel(x, y) == bar ? 1 : 0;
        return height;
    };
    QList<int> heights;
    // Runs of equal height collapse into one entry. This gives one height per bar, because
    // neighbouring bars differ.
    for (int x = 0; x < bars.width(); ++x) {
        const int height = barHeightAt(x);
        if (height > 0 && (heights.isEmpty() || heights.last() != height))
            heights << height;
    }
    QCOMPARE(heights.size(), 3);
    // The middle bar (151.5) is tallest and the last (149) is shortest.
    QVERIFY(heights[1] > heights[0]);
    QVERIFY(heights[0] > heights[2]);
}

// The dialog opens on weight with lines, over the six days before today up to today. Only the
// first fixture day falls in that range, so there is one point.
void GraphsTest::dialogFollowsTypeDatesAndStyle()
{
    CDialogTestBed bed;
    // Anna: day 1 (6 December) weight 141.5, sleep 7.5, pulse 62; day 2 sleep 8. Today is 6 December.
    CDlgReportsGraphs dialog(bed.Context());
    QVERIFY(dialog.IsLoaded());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Graphs"));
    QCOMPARE(dialog.GetFromDate()->date(), QDate(2026, 11, 30));
    QCOMPARE(dialog.GetToDate()->date(), QDate(2026, 12, 6));
    CChartCtrl* chart = dialog.GetChart();
    QCOMPARE(chart->GetTitle(), QStringLiteral("Weight Tracker"));
    QCOMPARE(chart->GetYCaption(), QStringLiteral("Weight (lbs)"));
    QCOMPARE(chart->GetXCaption(), QStringLiteral("Date"));
    QCOMPARE(chart->GetStyle(), CChartCtrl::eLines);
    QCOMPARE(chart->GetPoints().size(), size_t(1));
    QVERIFY(!chart->isHidden());

    // Combo indices are set from the CGraphSeries values, so the combo's order must match them.
    dialog.GetGraphType()->setCurrentIndex(CGraphSeries::eSleep);
    QCOMPARE(chart->GetTitle(), QStringLiteral("Sleep Tracker"));
    QCOMPARE(chart->GetYCaption(), QStringLiteral("Sleep (hours)"));
    QCOMPARE(chart->GetPoints().size(), size_t(1));
    // Without an end the 7th comes in, loaded anew.
    dialog.GetToDateOn()->setChecked(false);
    // Clearing the end toggle removes the upper bound, so the second day's sleep of 8 joins the
    // series.
    QCOMPARE(chart->GetPoints().size(), size_t(2));
    QCOMPARE(chart->GetPoints()[1].value, 8.0);

    dialog.GetGraphType()->setCurrentIndex(CGraphSeries::ePulse);
    QCOMPARE(chart->GetYCaption(), QStringLiteral("Pulse (bpm)"));
    QCOMPARE(chart->GetPoints().size(), size_t(1));
    // A start after every entry hides the chart.
    dialog.GetFromDate()->setDate(QDate(2026, 12, 8));
    // A range with no points hides the chart rather than drawing it empty.
    QVERIFY(chart->isHidden());

    // A from date a month back loads that month; bars and kilograms by the settings.
    bed.Exec("INSERT INTO Journal VALUES (9, 100, 46335, 140, 0, 70, 0, 0, '', 609, 46335.3, 46335.3)");
    // The settings take effect on the next reload, which the date changes below trigger.
    bed.Settings().SetGraphStyle(1);
    bed.Settings().SetUseMetricUnits(1);
    dialog.GetToDateOn()->setChecked(true);
    dialog.GetFromDate()->setDate(QDate(2026, 11, 1));
    QVERIFY(!chart->isHidden());
    QCOMPARE(chart->GetStyle(), CChartCtrl::eBars);
    QCOMPARE(chart->GetPoints().size(), size_t(2));
    dialog.GetGraphType()->setCurrentIndex(CGraphSeries::eWeight);
    QCOMPARE(chart->GetYCaption(), QStringLiteral("Weight (kgs)"));
    // The caption follows the metric setting, and the first point is the newly inserted earlier
    // entry.
    QCOMPARE(chart->GetPoints()[0].value, 140.0);
    // A to date before the from date: nothing, hidden.
    dialog.GetToDate()->setDate(QDate(2026, 10, 1));
    // A reversed range hides the chart again, as an empty series did.
    QVERIFY(chart->isHidden());
}

QTEST_MAIN(GraphsTest)
#include "GraphsTest.moc"
