// A ten-year weight graph (one journal entry a day, 3,650 entries, a weight on about 4 days of 7): the series
// built from the loaded entries and the chart painted into a 480 x 640 image, beside the data layer's load of
// the same entries, in the same run. The ratio graph / load is the figure to read; it should stay within 3.
//
// Both sides run in every iteration, taking turns at going first, on the two profiles in turn.
#include "QtBenchMain.h"
#include "TenYearDatabase.h"

#include <ChartCtrl.h>
#include <DataLayer.h>
#include <GraphSeries.h>

#include <TextConvert.h>

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>

namespace {

using Clock = std::chrono::steady_clock;

double MicrosecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

class CWeightGraphOn
{
public:
    CWeightGraphOn() : m_file(NUTRILOG_BENCH_DATA_DIR, CTenYearDatabase::kTenYears, NUTRILOG_TEMPLATE_PATH)
    {
        const std::wstring path = textconv::WideFromUtf8(m_file.GetPath().string());
        if (m_dataLayer.Connect(path.c_str()) != CDataLayer::eConnectOk)
            throw std::runtime_error("cannot connect to " + m_file.GetPath().string());
        m_chart.SetTitle(CGraphSeries::Title(CGraphSeries::eWeight));
        m_chart.SetXCaption(QStringLiteral("Date"));
        m_chart.SetYCaption(QStringLiteral("Weight (lbs)"));
    }

    // Microseconds for loading the whole history of a profile's journal.
    double Load(size_t input, CObjectListT<CJournalEntry>& entries)
    {
        entries.Clear();
        const uint32_t profile = Profile(input);
        const auto start = Clock::now();
        if (!m_dataLayer.Load(&entries, profile, m_file.GetFirstDay(), CTenYearDatabase::kLastDay,
                              eAllRecords))
            throw std::runtime_error("cannot load the journal");
        return MicrosecondsSince(start);
    }

    // Microseconds for the series of the loaded entries and the chart painted into the image.
    double Graph(const CObjectListT<CJournalEntry>& entries)
    {
        const auto start = Clock::now();
        m_chart.SetPoints(CGraphSeries::Build(entries, CGraphSeries::eWeight, m_file.GetFirstDay(),
                                              CTenYearDatabase::kLastDay + 1));
        QPainter painter(&m_image);
        m_chart.Paint(painter, m_image.rect());
        painter.end();
        const double us = MicrosecondsSince(start);
        m_points = m_chart.GetPoints().size();
        return us;
    }

    size_t Points() const { return m_points; }

private:
    uint32_t Profile(size_t input) const
    {
        const auto& profiles = m_file.GetProfileIds();
        return profiles[input % profiles.size()];
    }

    CTenYearDatabase m_file;
    CDataLayer m_dataLayer;
    CChartCtrl m_chart;
    QImage m_image{480, 640, QImage::Format_RGB32};
    size_t m_points = 0;
};

void WeightGraph(benchmark::State& state)
{
    static CWeightGraphOn bench;
    CObjectListT<CJournalEntry> entries;
    double loadUs = 0;
    double graphUs = 0;
    size_t input = 0;
    bench.Load(0, entries);
    for (auto _ : state) {
        if (input % 2 == 0) {
            loadUs += bench.Load(input, entries);
            graphUs += bench.Graph(entries);
        } else {
            // The graph of the entries loaded last time first, then a fresh load.
            graphUs += bench.Graph(entries);
            loadUs += bench.Load(input, entries);
        }
        ++input;
    }
    const double runs = static_cast<double>(input);
    state.counters["load_us"] = loadUs / runs;
    state.counters["graph_us"] = graphUs / runs;
    state.counters["ratio"] = graphUs / loadUs;
    state.counters["points"] = static_cast<double>(bench.Points());
}
BENCHMARK(WeightGraph)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return RunQtBenchmarks(argc, argv);
}
