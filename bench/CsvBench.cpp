// The CSV export and import beside bare SQLite doing the same work, in the same run; the ratios are the
// figures to read.
//
// Export: the food log of one profile over ten years of history (the data layer's load, the writer, a
// file) beside a prepared SELECT of the same rows formatted with the same locale date and time and
// written with fprintf. Import: 10,000 meal records (the reader, the date reader, the data layer's save
// with its look-up by name and duplicate check, one transaction, bulk identities) beside the same three
// statements prepared once in one transaction on values parsed beforehand, and beside plain inserts.
// Each import runs on a fresh copy of the one-month history, made outside the timing.
#include "TenYearDatabase.h"

#include <CsvExport.h>
#include <CsvImport.h>
#include <CsvWriter.h>
#include <Format.h>
#include <OleDate.h>

#include <DataLayer.h>
#include <TextConvert.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The number of meals built for the import file and for each bare import.
constexpr int kImportRecords = 10000;

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

fs::path Scratch(const char* name)
{
    // Every scratch output and copy goes under this directory and is overwritten by the next run.
    return fs::path(NUTRILOG_BENCH_DATA_DIR) / name;
}

// Owns one SQLite connection: a failed open throws, the destructor closes it, Prepare throws with
// SQLite's message, and Exec ignores the result.
class CSqlite
{
public:
    explicit CSqlite(const fs::path& path)
    {
        if (sqlite3_open(path.c_str(), &m_db) != SQLITE_OK)
            throw std::runtime_error("cannot open " + path.string());
    }
    ~CSqlite() { sqlite3_close(m_db); }
    sqlite3* Get() const { return m_db; }
    sqlite3_stmt* Prepare(const char* sql) const
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        return st;
    }
    void Exec(const char* sql) const { sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr); }

private:
    sqlite3* m_db = nullptr;
};

const CTenYearDatabase& TenYears()
{
    // Function-local static: the database is built once, on first use, and shared by every later
    // call.
    static CTenYearDatabase file(NUTRILOG_BENCH_DATA_DIR, CTenYearDatabase::kTenYears,
                                 NUTRILOG_TEMPLATE_PATH);
    return file;
}

const CTenYearDatabase& OneMonth()
{
    static CTenYearDatabase file(NUTRILOG_BENCH_DATA_DIR, CTenYearDatabase::kOneMonth,
                                 NUTRILOG_TEMPLATE_PATH);
    return file;
}

// ---- export ----

int ExportThroughTheProgram(CDataLayer& layer, uint32_t profile, double from, double to, const fs::path& out)
{
    QFile file(QString::fromStdString(out.string()));
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write " + out.string());
    // Returns the row count the program's export reports, which the counters show.
    return CCsvExport::Run(layer, profile, CCsvExport::FoodIntake, from, to, file, QStringLiteral("lbs"));
}

int ExportBare(const CSqlite& db, uint32_t profile, double from, double to, const fs::path& out)
{
    // The default locale, which main sets to US English before any benchmark runs.
    const QLocale locale;
    const QString dateFormat = CCsvWriter::DateFormat(locale);
    const QString timeFormat = CFormat::TimeFormat(locale);
    FILE* file = std::fopen(out.c_str(), "wb");
    // Every field is quoted and lines end in CRLF; same_bytes later compares only the sizes of the
    // two output files.
    std::fputs("\"Date\",\"Time\",\"Description\",\"Quantity\",\"Calories\",\"Total Fat (g)\",\"Carbs. (g)\","
               "\"Protein (g)\",\"Fiber (g)\",\"Points\"\r\n",
               file);
    sqlite3_stmt* st =
        db.Prepare("SELECT ActivityDate, Description, NumUnits, Calories, Fat, Carbs, Protein, Fiber, "
                   "Points FROM Activity WHERE ProfileId=? AND ActivityDate>=? AND ActivityDate<? "
                   "AND ActivityType=1 ORDER BY ActivityDate");
    sqlite3_bind_int64(st, 1, profile);
    sqlite3_bind_double(st, 2, from);
    sqlite3_bind_double(st, 3, to);
    int rows = 0;
    std::string description;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const double date = sqlite3_column_double(st, 0);
        const QByteArray day = locale.toString(COleDate::ToDate(date), dateFormat).toUtf8();
        const QByteArray time = locale.toString(COleDate::ToTime(date), timeFormat).toUtf8();
        description = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        // Doubles each quote in place; after inserting, the search resumes two past the found
        // quote, beyond both copies. Example: 2" pie becomes 2"" pie.
        for (size_t at = description.find('"'); at != std::string::npos; at = description.find('"', at + 2))
            description.insert(at, 1, '"');
        // Quantity is narrowed to float and each nutrient is its float value times the units,
        // printed with %4.2f; Points is printed as stored, not scaled.
        const float units = static_cast<float>(sqlite3_column_double(st, 2));
        std::fprintf(
            file,
            "\"%s\",\"%s\",\"%s\",\"%4.2f\",\"%4.2f\",\"%4.2f\",\"%4.2f\",\"%4.2f\",\"%4.2f\",\"%4.2f\"\r\n",
            day.constData(), time.constData(), description.c_str(), units,
            static_cast<double>(static_cast<float>(sqlite3_column_double(st, 3)) * units),
            static_cast<double>(static_cast<float>(sqlite3_column_double(st, 4)) * units),
            static_cast<double>(static_cast<float>(sqlite3_column_double(st, 5)) * units),
            static_cast<double>(static_cast<float>(sqlite3_column_double(st, 6)) * units),
            static_cast<double>(static_cast<float>(sqlite3_column_double(st, 7)) * units),
            sqlite3_column_double(st, 8));
        ++rows;
    }
    sqlite3_finalize(st);
    std::fclose(file);
    return rows;
}

void ExportTenYearFoodLog(benchmark::State& state)
{
    const CTenYearDatabase& history = TenYears();
    CDataLayer layer;
    // The program side goes through the data layer's own connection; the bare side opens a second
    // SQLite connection on the same file.
    if (layer.Connect(textconv::WideFromUtf8(history.GetPath().string()).c_str()) != CDataLayer::eConnectOk)
        throw std::runtime_error("cannot connect");
    const CSqlite bare(history.GetPath());
    const double from = history.GetFirstDay();
    // One day past kLastDay, so the half-open range takes in the whole last day.
    const double to = CTenYearDatabase::kLastDay + 1;
    const fs::path programOut = Scratch("export-program.csv");
    const fs::path bareOut = Scratch("export-bare.csv");
    double programSeconds = 0;
    double bareSeconds = 0;
    int rows = 0;
    int turn = 0;
    for (auto _ : state) {
        // Profiles rotate by turn, so with several profiles each iteration exports a different
        // one.
        const uint32_t profile =
            history.GetProfileIds()[static_cast<size_t>(turn) % history.GetProfileIds().size()];
        for (int side = 0; side < 2; ++side) {
            const auto start = std::chrono::steady_clock::now();
            // Which side runs first alternates each turn (the program first on even turns), so
            // neither always runs second on a cache the other warmed.
            if ((side + turn) % 2 == 0) {
                rows = ExportThroughTheProgram(layer, profile, from, to, programOut);
                programSeconds += Seconds(start);
            } else {
                // DoNotOptimize keeps the bare count from being discarded; rows holds the
                // program's count from the last turn.
                benchmark::DoNotOptimize(ExportBare(bare, profile, from, to, bareOut));
                bareSeconds += Seconds(start);
            }
        }
        ++turn;
    }
    // Averages per turn; a ratio above 1 means the program side took that many times as long.
    state.counters["program_ms"] = programSeconds * 1e3 / turn;
    state.counters["bare_ms"] = bareSeconds * 1e3 / turn;
    state.counters["ratio"] = programSeconds / bareSeconds;
    state.counters["rows"] = rows;
    // Compares sizes only, of the last turn's files, which were written for the same profile on
    // both sides.
    state.counters["same_bytes"] = fs::file_size(programOut) == fs::file_size(bareOut) ? 1 : 0;
}
// Four fixed iterations: with the alternating order, each side runs first twice.
BENCHMARK(ExportTenYearFoodLog)->Unit(benchmark::kMillisecond)->Iterations(4);

// ---- import ----

struct Meal
{
    // An OLE day number whose fraction holds whole minutes.
    double date;
    std::string description;
    // Totals for the whole quantity; MealFile divides the first five nutrients by units for the
    // per-unit values it writes, and writes points as they are.
    float units, calories, fat, carbs, protein, fiber, points;
};

const std::vector<Meal>& Meals()
{
    // Built once: up to 2000 food names from the one-month database, cycled over the 10,000 meals
    // so that names repeat and look-ups by name find a food.
    static const std::vector<Meal> meals = [] {
        const CSqlite db(OneMonth().GetPath());
        sqlite3_stmt* st = db.Prepare("SELECT Description FROM Foods ORDER BY Id LIMIT 2000");
        std::vector<std::string> names;
        while (sqlite3_step(st) == SQLITE_ROW)
            names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        std::vector<Meal> out;
        for (int i = 0; i < kImportRecords; ++i) {
            // Whole minutes, as a file holds them.
            const double date = CTenYearDatabase::kLastDay - 400 + i / 20 + (7 * 60 + (i % 20) * 37) / 1440.0;
            // Units cycle 1 to 4, and calories are 100 per unit.
            const float units = 1.0f + static_cast<float>(i % 4);
            out.push_back({date, names[static_cast<size_t>(i) % names.size()], units, 100.0f * units, 2.5f,
                           10.0f, 3.0f, 1.0f, 2.0f});
        }
        return out;
    }();
    return meals;
}

QByteArray MealFile()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CCsvWriter writer(buffer);
    // The file is built with the program's own writer, once per benchmark, before any timing
    // starts.
    writer.WriteActivityHeader(CActivity::eActivityMeal);
    for (const Meal& meal : Meals()) {
        CActivity a;
        a.SetType(CActivity::eActivityMeal);
        a.SetDate(meal.date);
        a.SetDescription(textconv::WideFromUtf8(meal.description).c_str());
        a.SetNumUnits(meal.units);
        CNutrientData& nd = a.GetNutrientData();
        nd.SetCalories(meal.calories / meal.units);
        nd.SetFat(meal.fat / meal.units);
        nd.SetCarbs(meal.carbs / meal.units);
        nd.SetProtein(meal.protein / meal.units);
        nd.SetFiber(meal.fiber / meal.units);
        nd.SetPoints(meal.points);
        writer.WriteActivity(a);
    }
    return buffer.data();
}

fs::path FreshCopy()
{
    const fs::path copy = Scratch("import.db");
    // Overwrites the previous copy, so every import starts from the same one-month data; each
    // caller starts its clock after the copy.
    fs::copy_file(OneMonth().GetPath(), copy, fs::copy_options::overwrite_existing);
    return copy;
}

void ImportBare(const fs::path& path, uint32_t profile, bool lookUps)
{
    const CSqlite db(path);
    // One IMMEDIATE transaction around all statements, committed once at the end.
    db.Exec("BEGIN IMMEDIATE");
    sqlite3_stmt* find = db.Prepare("SELECT RefID FROM FOODS WHERE DESCRIPTION=?");
    sqlite3_stmt* dupe =
        db.Prepare("SELECT * FROM Activity WHERE ProfileId=? AND ActivityDate=? AND ActivityType=1 "
                   "AND Description=? AND Calories=? AND Fat=? AND Protein=? AND Carbs=? AND "
                   "Fiber=? AND NumUnits=? AND Points=? AND ReferenceId=?");
    sqlite3_stmt* insert = db.Prepare(
        "INSERT INTO Activity (ProfileId, ActivityDate, ActivityType, Description, Calories, Fat, Protein, Carbs, "
        "Fiber, NumUnits, Points, Notes, ReferenceId, RefID, Created, Modified) "
        "VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, '', ?, ?, ?, ?)");
    // New RefIDs count up from this fixed start, one per insert, with no query for the next free
    // one.
    uint32_t refID = 0x7F000000;
    for (const Meal& meal : Meals()) {
        int64_t reference = 0;
        const double calories = meal.calories / meal.units;
        // Without look-ups the loop only inserts: reference stays 0 and no duplicate check runs;
        // this is the plain-inserts figure.
        if (lookUps) {
            sqlite3_bind_text(find, 1, meal.description.c_str(), -1, SQLITE_STATIC);
            // A name not in FOODS leaves reference at 0, which then goes into both the duplicate
            // check and the insert.
            if (sqlite3_step(find) == SQLITE_ROW)
                reference = sqlite3_column_int64(find, 0);
            sqlite3_reset(find);
            const double values[] = {meal.date,  calories,   meal.fat,   meal.protein,
                                     meal.carbs, meal.fiber, meal.units, meal.points};
            sqlite3_bind_int64(dupe, 1, profile);
            sqlite3_bind_double(dupe, 2, values[0]);
            sqlite3_bind_text(dupe, 3, meal.description.c_str(), -1, SQLITE_STATIC);
            // values[1..7] go to parameters 4 to 10, in the column order of the duplicate query.
            for (int i = 1; i < 8; ++i)
                sqlite3_bind_double(dupe, 3 + i, values[i]);
            sqlite3_bind_int64(dupe, 11, reference);
            const bool seen = sqlite3_step(dupe) == SQLITE_ROW;
            sqlite3_reset(dupe);
            // An existing row equal in every checked column means the meal is skipped, not
            // inserted again.
            if (seen)
                continue;
        }
        sqlite3_bind_int64(insert, 1, profile);
        sqlite3_bind_double(insert, 2, meal.date);
        sqlite3_bind_text(insert, 3, meal.description.c_str(), -1, SQLITE_STATIC);
        const double values[] = {calories,   meal.fat,   meal.protein, meal.carbs,
                                 meal.fiber, meal.units, meal.points};
        for (int i = 0; i < 7; ++i)
            sqlite3_bind_double(insert, 4 + i, values[i]);
        sqlite3_bind_int64(insert, 11, reference);
        sqlite3_bind_int64(insert, 12, refID++);
        // Created and Modified get the same fixed OLE date on every row.
        sqlite3_bind_double(insert, 13, 46362.5);
        sqlite3_bind_double(insert, 14, 46362.5);
        // Any insert failure throws out of the benchmark with SQLite's message.
        if (sqlite3_step(insert) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(db.Get()));
        sqlite3_reset(insert);
    }
    sqlite3_finalize(find);
    sqlite3_finalize(dupe);
    sqlite3_finalize(insert);
    db.Exec("COMMIT");
}

void Import10000Meals(benchmark::State& state)
{
    // Built once before the loop, so only the imports themselves are timed.
    const QByteArray file = MealFile();
    const uint32_t profile = OneMonth().GetProfileIds().front();
    double programSeconds = 0;
    double bareSeconds = 0;
    double insertSeconds = 0;
    int records = 0;
    int runs = 0;
    // Each iteration runs the three imports in a fixed order, each on its own fresh copy, so none
    // sees the rows another added.
    for (auto _ : state) {
        {
            const fs::path copy = FreshCopy();
            CDataLayer layer;
            layer.Connect(textconv::WideFromUtf8(copy.string()).c_str());
            const auto start = std::chrono::steady_clock::now();
            // Only Run is timed; a refused import throws and ends the benchmark.
            const CCsvImport::Result result =
                CCsvImport(layer, profile, true, false).Run(CCsvImport::FoodIntake, file);
            programSeconds += Seconds(start);
            if (result.status != CCsvImport::Imported)
                throw std::runtime_error("import refused");
            // The count the program reports, kept from the last run.
            records = result.records;
        }
        {
            const fs::path copy = FreshCopy();
            const auto start = std::chrono::steady_clock::now();
            ImportBare(copy, profile, true);
            bareSeconds += Seconds(start);
        }
        {
            const fs::path copy = FreshCopy();
            const auto start = std::chrono::steady_clock::now();
            ImportBare(copy, profile, false);
            insertSeconds += Seconds(start);
        }
        ++runs;
    }
    state.counters["program_ms"] = programSeconds * 1e3 / runs;
    state.counters["bare_ms"] = bareSeconds * 1e3 / runs;
    state.counters["inserts_ms"] = insertSeconds * 1e3 / runs;
    // ratio compares the program with the bare import that does look-ups; ratio_inserts compares
    // it with plain inserts.
    state.counters["ratio"] = programSeconds / bareSeconds;
    state.counters["ratio_inserts"] = programSeconds / insertSeconds;
    state.counters["records"] = records;
}
// Three iterations, each copying the database three times outside the timing.
BENCHMARK(Import10000Meals)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    // Set before any benchmark, so QLocale() in the bare export, and any other use of the default
    // locale, gets US English instead of the machine's locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    benchmark::Initialize(&argc, argv);
    // Flags the library did not consume end the run with status 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
