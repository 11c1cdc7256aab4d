// The data layer's reads, each beside the bare SQLite statement that returns the same rows, on the same
// file in the same run. Absolute times wander on a shared machine; the ratio of the two does not, so
// the ratio is the figure to read.
//
// Both sides of a pair run in every iteration on the same input, taking turns at going first so that
// neither profits from the pages the other just read. The reported time is the data layer's; the
// counters give both sides in microseconds per call, their ratio and the rows a call returns. Inputs
// (profile, day, text, meal) change from one iteration to the next, so no side reads the same rows
// from a warm cache every time.
#include "DataLayer.h"
#include "StatementLog.h"
#include "TenYearDatabase.h"
#include "TextConvert.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// ---- the databases ----

// A history database and a data layer connected to it. The bare statements run on the data layer's
// own connection, so both sides share one page cache.
struct ConnectedDatabase
{
    explicit ConnectedDatabase(int days) : file(NUTRILOG_BENCH_DATA_DIR, days, NUTRILOG_TEMPLATE_PATH)
    {
        if (layer.Connect(textconv::WideFromUtf8(file.GetPath().string()).c_str()) != CDataLayer::eConnectOk)
            throw std::runtime_error("cannot connect to " + file.GetPath().string());
    }

    sqlite3* Db() const { return layer.GetDB(); }

    CTenYearDatabase file;
    CDataLayer layer;
};

ConnectedDatabase& TenYears()
{
    static ConnectedDatabase database(CTenYearDatabase::kTenYears);
    return database;
}

ConnectedDatabase& OneMonth()
{
    static ConnectedDatabase database(CTenYearDatabase::kOneMonth);
    return database;
}

// ---- inputs ----

constexpr size_t kInputCount = 256;

struct DayInput
{
    uint32_t profileId;
    double day;
};

// Days spread over the whole history, the profiles taking turns. Every period of `span` days starting
// on one of them lies inside the history.
std::vector<DayInput> PickDays(const CTenYearDatabase& file, int span)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> offset(0, file.GetDays() - span);
    std::vector<DayInput> inputs;
    for (size_t i = 0; i < kInputCount; ++i)
        inputs.push_back(
            {file.GetProfileIds()[i % file.GetProfileIds().size()], file.GetFirstDay() + offset(random)});
    return inputs;
}

struct SearchText
{
    const wchar_t* wide;
    const char* utf8;
};

// Each finds one to two hundred of the template's eight thousand foods.
const SearchText kSearchTexts[] = {
    {L"apple", "apple"}, {L"rice", "rice"}, {L"beans", "beans"}, {L"salad", "salad"}, {L"juice", "juice"}};
constexpr size_t kSearchTextCount = sizeof kSearchTexts / sizeof kSearchTexts[0];

// ---- the bare side ----

// What every caller of a statement has to do at the least: read each column of each row with the
// reader of the type the value has.
int64_t ReadColumns(sqlite3_stmt* statement)
{
    int64_t sink = 0;
    const int columns = sqlite3_column_count(statement);
    for (int column = 0; column < columns; ++column) {
        switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
            sink += sqlite3_column_int64(statement, column);
            break;
        case SQLITE_FLOAT:
            sink += static_cast<int64_t>(sqlite3_column_double(statement, column));
            break;
        case SQLITE_TEXT:
            sink += sqlite3_column_text(statement, column)[0] + sqlite3_column_bytes(statement, column);
            break;
        case SQLITE_BLOB:
            sink += sqlite3_column_bytes(statement, column);
            break;
        default:
            break;
        }
    }
    return sink;
}

// Prepares the text, steps through every row reading every column, and finalizes; returns the rows.
// `eachRow` sees the statement on each row, for a caller that needs a value to go on with.
template <class EachRow> int RunBare(sqlite3* db, const char* sql, EachRow eachRow)
{
    sqlite3_stmt* prepared = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql, -1, &prepared, nullptr);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(prepared, &sqlite3_finalize);
    if (rc != SQLITE_OK)
        throw std::runtime_error(std::string(sqlite3_errmsg(db)) + " in: " + sql);
    int rows = 0;
    int64_t sink = 0;
    while (sqlite3_step(prepared) == SQLITE_ROW) {
        sink += ReadColumns(prepared);
        eachRow(prepared);
        ++rows;
    }
    benchmark::DoNotOptimize(sink);
    return rows;
}

int RunBare(sqlite3* db, const char* sql)
{
    return RunBare(db, sql, [](sqlite3_stmt*) {});
}

// The statement texts are the data layer's, formatted the way it formats them; the statement log
// check below fails the benchmark when they part.
template <class... Args> std::string Sql(const char* format, Args... args)
{
    char text[512];
    sqlite3_snprintf(sizeof text, text, format, args...);
    return text;
}

// ---- measuring ----

template <class Side> double Seconds(Side& side, size_t input, int& rows)
{
    const auto start = std::chrono::steady_clock::now();
    rows = side(input);
    const auto end = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(rows);
    return std::chrono::duration<double>(end - start).count();
}

// Runs both sides on the first inputs under a statement log and fails the benchmark unless they ran
// the same SQL and got the same rows.
template <class Layer, class Bare>
bool SameStatements(benchmark::State& state, sqlite3* db, Layer& layer, Bare& bare)
{
    for (size_t input = 0; input < 4; ++input) {
        std::vector<CStatementLog::Entry> layerRun;
        {
            CStatementLog log(db);
            layer(input);
            layerRun = log.GetEntries();
        }
        CStatementLog bareLog(db);
        bare(input);
        if (layerRun != bareLog.GetEntries()) {
            std::fprintf(stderr, "The baseline ran other statements than the data layer.\n");
            for (const auto& entry : layerRun)
                std::fprintf(stderr, "  data layer %d rows: %s\n", entry.rows, entry.sql.c_str());
            std::fprintf(stderr, "  baseline:\n%s", bareLog.Describe().c_str());
            state.SkipWithError("baseline differs from the data layer's statements");
            return false;
        }
        if (layerRun.empty() || layerRun.front().rows == 0) {
            state.SkipWithError("the first statement returned no rows: the inputs miss the data");
            return false;
        }
    }
    return true;
}

// Times `subject` against `reference`, one call of each per iteration on the same input.
template <class Subject, class Reference>
void MeasurePair(benchmark::State& state, Subject subject, Reference reference, const char* subjectName,
                 const char* referenceName)
{
    double subjectSeconds = 0;
    double referenceSeconds = 0;
    int64_t rows = 0;
    size_t input = 0;
    for (auto _ : state) {
        int subjectRows = 0;
        int referenceRows = 0;
        double seconds = 0;
        if (input % 2 == 0) {
            seconds = Seconds(subject, input, subjectRows);
            referenceSeconds += Seconds(reference, input, referenceRows);
        } else {
            referenceSeconds += Seconds(reference, input, referenceRows);
            seconds = Seconds(subject, input, subjectRows);
        }
        subjectSeconds += seconds;
        rows += referenceRows;
        state.SetIterationTime(seconds);
        ++input;
    }
    using benchmark::Counter;
    state.counters[subjectName] = Counter(subjectSeconds * 1e6, Counter::kAvgIterations);
    state.counters[referenceName] = Counter(referenceSeconds * 1e6, Counter::kAvgIterations);
    state.counters["ratio"] = referenceSeconds > 0 ? subjectSeconds / referenceSeconds : 0;
    state.counters["rows"] = Counter(static_cast<double>(rows), Counter::kAvgIterations);
}

// A data-layer call against its bare baseline, after checking that both run the same statements.
template <class Layer, class Bare>
void MeasureAgainstBare(benchmark::State& state, sqlite3* db, Layer layer, Bare bare)
{
    if (SameStatements(state, db, layer, bare))
        MeasurePair(state, layer, bare, "layer_us", "bare_us");
}

// ---- the data layer's loads as the screens make them ----

int LoadDay(CDataLayer& layer, const DayInput& in)
{
    CObjectListT<CActivity> list;
    layer.Load(&list, in.profileId, in.day, 0, eAllRecords);
    return list.GetCount();
}

// ---- the benchmarks ----

// The daily summary's load: one profile's activities of one day.
void DayActivities(benchmark::State& state, ConnectedDatabase& (*database)())
{
    ConnectedDatabase& db = database();
    const std::vector<DayInput> days = PickDays(db.file, 1);
    MeasureAgainstBare(
        state, db.Db(), [&](size_t i) { return LoadDay(db.layer, days[i % days.size()]); },
        [&](size_t i) {
            const DayInput& in = days[i % days.size()];
            return RunBare(db.Db(),
                           Sql("SELECT * FROM Activity WHERE ProfileId=%u AND ActivityDate >= %f AND "
                               "ActivityDate < %f ORDER BY ActivityDate",
                               in.profileId, in.day, in.day + 1)
                               .c_str());
        });
}
BENCHMARK_CAPTURE(DayActivities, TenYears, &TenYears)->UseManualTime();
BENCHMARK_CAPTURE(DayActivities, OneMonth, &OneMonth)->UseManualTime();

// The same load on ten years of history against one month of it: the daily summary must cost the same
// however long the history has grown.
void DayActivitiesTenYearsOverOneMonth(benchmark::State& state)
{
    ConnectedDatabase& tenYears = TenYears();
    ConnectedDatabase& oneMonth = OneMonth();
    const std::vector<DayInput> tenYearDays = PickDays(tenYears.file, 1);
    const std::vector<DayInput> oneMonthDays = PickDays(oneMonth.file, 1);
    MeasurePair(
        state, [&](size_t i) { return LoadDay(tenYears.layer, tenYearDays[i % tenYearDays.size()]); },
        [&](size_t i) { return LoadDay(oneMonth.layer, oneMonthDays[i % oneMonthDays.size()]); },
        "ten_years_us", "one_month_us");
}
BENCHMARK(DayActivitiesTenYearsOverOneMonth)->UseManualTime();

// The journal's week: seven days of one profile's entries.
void WeekJournal(benchmark::State& state)
{
    ConnectedDatabase& db = TenYears();
    const std::vector<DayInput> weeks = PickDays(db.file, 7);
    MeasureAgainstBare(
        state, db.Db(),
        [&](size_t i) {
            const DayInput& in = weeks[i % weeks.size()];
            CObjectListT<CJournalEntry> list;
            db.layer.Load(&list, in.profileId, in.day, in.day + 6, eAllRecords);
            return list.GetCount();
        },
        [&](size_t i) {
            const DayInput& in = weeks[i % weeks.size()];
            return RunBare(db.Db(), Sql("SELECT * FROM Journal WHERE ProfileId=%u AND EntryDate >= %f AND "
                                        "EntryDate < %f ORDER BY EntryDate",
                                        in.profileId, in.day, in.day + 7)
                                        .c_str());
        });
}
BENCHMARK(WeekJournal)->UseManualTime();

// The food picker's search by part of a name.
void FoodSearch(benchmark::State& state)
{
    ConnectedDatabase& db = TenYears();
    MeasureAgainstBare(
        state, db.Db(),
        [&](size_t i) {
            CObjectListT<CFood> list;
            db.layer.Load(&list, kSearchTexts[i % kSearchTextCount].wide, 0, 0, eAllRecords);
            return list.GetCount();
        },
        [&](size_t i) {
            return RunBare(db.Db(), Sql("SELECT * FROM Foods WHERE Description LIKE '%%%q%%' ",
                                        kSearchTexts[i % kSearchTextCount].utf8)
                                        .c_str());
        });
}
BENCHMARK(FoodSearch)->UseManualTime();

// The weight shown for a day: the last one entered before it.
void LastWeight(benchmark::State& state)
{
    ConnectedDatabase& db = TenYears();
    const std::vector<DayInput> days = PickDays(db.file, 1);
    MeasureAgainstBare(
        state, db.Db(),
        [&](size_t i) {
            const DayInput& in = days[i % days.size()];
            float weight = 0;
            db.layer.GetLastWeight(in.profileId, in.day, &weight);
            return weight > 0 ? 1 : 0;
        },
        [&](size_t i) {
            const DayInput& in = days[i % days.size()];
            return RunBare(db.Db(), Sql("SELECT MAX(EntryDate), Weight From Journal WHERE ProfileId = %u AND "
                                        "EntryDate < %f AND Weight <> 0",
                                        in.profileId, in.day)
                                        .c_str());
        });
}
BENCHMARK(LastWeight)->UseManualTime();

// The whole food list, as the food screen and the synchronisation read it.
void FoodList(benchmark::State& state)
{
    ConnectedDatabase& db = TenYears();
    MeasureAgainstBare(
        state, db.Db(),
        [&](size_t) {
            CObjectListT<CFood> list;
            db.layer.Load(&list, eAllRecords);
            return list.GetCount();
        },
        [&](size_t) { return RunBare(db.Db(), "SELECT * FROM Foods "); });
}
BENCHMARK(FoodList)->UseManualTime();

// A custom meal's nutrients: its ten components, then each component's food.
void CustomMealNutrients(benchmark::State& state)
{
    ConnectedDatabase& db = TenYears();
    const std::vector<uint32_t>& meals = db.file.GetCustomMealIds();
    MeasureAgainstBare(
        state, db.Db(),
        [&](size_t i) {
            CNutrientData nutrients;
            db.layer.GetCustomMealCumulativeNutrientData(meals[i % meals.size()], &nutrients);
            benchmark::DoNotOptimize(nutrients);
            return 1;
        },
        [&](size_t i) {
            std::vector<uint32_t> foods;
            int rows = RunBare(
                db.Db(),
                Sql("SELECT * FROM CustomMeals WHERE parentFoodId=%u ", meals[i % meals.size()]).c_str(),
                [&](sqlite3_stmt* component) {
                    foods.push_back(static_cast<uint32_t>(sqlite3_column_int64(component, 2)));
                });
            for (uint32_t food : foods)
                rows += RunBare(db.Db(), Sql("SELECT * FROM Foods WHERE RefID=%u", food).c_str());
            return rows;
        });
}
BENCHMARK(CustomMealNutrients)->UseManualTime();

std::string BuildNote(const CTenYearDatabase& file)
{
    char text[64];
    if (file.GetBuildSeconds() > 0)
        std::snprintf(text, sizeof text, "built in %.2f s", file.GetBuildSeconds());
    else
        std::snprintf(text, sizeof text, "kept from an earlier run");
    return file.GetPath().filename().string() + ", " + text;
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // The files are built (first run) and connected before anything is timed.
    benchmark::AddCustomContext("ten_year_database", BuildNote(TenYears().file));
    benchmark::AddCustomContext("one_month_database", BuildNote(OneMonth().file));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
