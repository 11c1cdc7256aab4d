// The daily summary's refresh (the day's activities, its journal entry, the profile, the totals and the
// list's rows) on a ten-year history beside the same on a one-month history, in the same run. A refresh
// reads one day through indexed look-ups, so the length of the history must not show: the ratio of the
// two is the figure to read, and it should stay near 1.
//
// Both sides run in every iteration on the same kind of input, taking turns at going first; the days
// and profiles change from one iteration to the next, so neither side reads a warm day every time.
#include "QtBenchMain.h"
#include "TenYearDatabase.h"

#include <ActivityListCtrl.h>
#include <DlgTodayForm.h>
#include <NutrilogApp.h>
#include <OleDate.h>

#include <TextConvert.h>

#include <QDateEdit>
#include <QSignalBlocker>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

constexpr size_t kInputCount = 256;

struct DayInput
{
    uint32_t profileId;
    QDate day;
};

// A summary form of its own program object, on one history file.
class CSummaryOn
{
public:
    explicit CSummaryOn(int days)
        : m_file(NUTRILOG_BENCH_DATA_DIR, days, NUTRILOG_TEMPLATE_PATH), m_app(std::filesystem::path())
    {
        const std::wstring path = textconv::WideFromUtf8(m_file.GetPath().string());
        if (m_app.GetDataLayer().Connect(path.c_str()) != CDataLayer::eConnectOk)
            throw std::runtime_error("cannot connect to " + m_file.GetPath().string());
        m_form = std::make_unique<CDlgTodayForm>(m_app.Context(), m_app.GetLogEditors());
        m_form->resize(480, 560);
        PickDays();
    }

    // Microseconds for one refresh of the input's day.
    double Refresh(size_t input)
    {
        const DayInput& chosen = m_inputs[input % m_inputs.size()];
        m_app.GetSettings().SetLastProfileId(chosen.profileId);
        {
            const QSignalBlocker quiet(m_form->GetDatePicker());
            m_form->SetSelectedDay(chosen.day);
        }
        const auto start = std::chrono::steady_clock::now();
        m_form->RefreshSummary(0);
        const auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(m_form->GetList()->count());
        return std::chrono::duration<double, std::micro>(end - start).count();
    }

    int RowsShown() const { return m_form->GetList()->count(); }

private:
    void PickDays()
    {
        std::mt19937 random(11);
        std::uniform_int_distribution<int> offset(0, m_file.GetDays() - 1);
        const auto& profiles = m_file.GetProfileIds();
        for (size_t i = 0; i < kInputCount; ++i)
            m_inputs.push_back(
                {profiles[i % profiles.size()], COleDate::ToDate(m_file.GetFirstDay() + offset(random))});
    }

    CTenYearDatabase m_file;
    CNutrilogApp m_app;
    std::unique_ptr<CDlgTodayForm> m_form;
    std::vector<DayInput> m_inputs;
};

CSummaryOn& TenYears()
{
    static CSummaryOn summary(CTenYearDatabase::kTenYears);
    return summary;
}

CSummaryOn& OneMonth()
{
    static CSummaryOn summary(CTenYearDatabase::kOneMonth);
    return summary;
}

void RefreshSummary(benchmark::State& state)
{
    CSummaryOn& tenYears = TenYears();
    CSummaryOn& oneMonth = OneMonth();
    double tenYearsUs = 0;
    double oneMonthUs = 0;
    double rows = 0;
    size_t input = 0;
    for (auto _ : state) {
        if (input % 2 == 0) {
            tenYearsUs += tenYears.Refresh(input);
            oneMonthUs += oneMonth.Refresh(input);
        } else {
            oneMonthUs += oneMonth.Refresh(input);
            tenYearsUs += tenYears.Refresh(input);
        }
        rows += tenYears.RowsShown();
        ++input;
    }
    const double runs = static_cast<double>(input);
    state.counters["ten_years_us"] = tenYearsUs / runs;
    state.counters["one_month_us"] = oneMonthUs / runs;
    state.counters["ratio"] = tenYearsUs / oneMonthUs;
    state.counters["rows"] = rows / runs;
}
BENCHMARK(RefreshSummary)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // Never the user's own settings: the program object saves them when it goes.
    const std::filesystem::path home = std::filesystem::temp_directory_path() / "nutrilog-summary-bench";
    std::filesystem::create_directories(home);
    setenv("NUTRILOG_HOME", home.c_str(), 1);
    return RunQtBenchmarks(argc, argv);
}
