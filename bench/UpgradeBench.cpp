// The upgrade of version 1 databases against the shipped template.
//
// BM_UpgradeVersion1Of2000Rows: a small file of 2,000 rows; the figure is its time (total_s).
// BM_UpgradeTenYearHistory: the ten-year history of DataLayerBench written as a version 1 file, upgraded
// beside bare SQLite doing the same steps with statements prepared once (the table rebuilds, one UPDATE
// per row, the reference rewrites, the indexes) and beside a plain INSERT ... SELECT copy of every table,
// each on a fresh copy of the file in the same run. The figures are the ratios vs_bare and vs_copy.
#include "DataLayer.h"
#include "Schema.h"
#include "TemplateDataLayer.h"
#include "TenYearDatabase.h"
#include "TextConvert.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// Path of the template database, taken from a build definition; the small benchmark reads its
// names from it and both benchmarks connect the template data layer to it.
const fs::path kTemplate = NUTRILOG_TEMPLATE_PATH;

// Runs a whole script of semicolon-separated statements and turns a failure into an exception
// carrying SQLite's message, or "?" when SQLite gives none; the message is copied before it is
// freed.
void Exec(sqlite3* db, const std::string& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "?";
        sqlite3_free(error);
        throw std::runtime_error(message);
    }
}

// The first `count` descriptions of a template table, in whatever order SQLite returns them, since
// there is no ORDER BY; fewer when the table is shorter.
std::vector<std::string> TemplateNames(const char* table, int count)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(kTemplate.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(
        db, (std::string("SELECT Description FROM ") + table + " LIMIT " + std::to_string(count)).c_str(), -1,
        &st, nullptr);
    std::vector<std::string> names;
    while (sqlite3_step(st) == SQLITE_ROW)
        names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return names;
}

// Row counts of the version 1 file: 2,000 rows in all, factory items among the first of each kind.
struct Shape
{
    // With these defaults the file holds 20 + 400 + 30 + 50 + 2 + 300 + 1198 = 2,000 rows, 115 of
    // them named after factory items.
    int categories = 20, factoryCategories = 5;
    int foods = 400, factoryFoods = 100;
    int exercises = 30, factoryExercises = 10;
    int mealItems = 50, profiles = 2, journal = 300, activities = 1198;

    int Rows() const { return categories + foods + exercises + mealItems + profiles + journal + activities; }
    int Factory() const { return factoryCategories + factoryFoods + factoryExercises; }
};

// Writes the whole file as one script ending in COMMIT, so all 2,000 inserts go through a single
// transaction.
void MakeVersion1(const fs::path& path, const Shape& shape)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    Exec(db, "BEGIN");
    Exec(db, schema::kVersion1TablesButFoods);
    Exec(db, schema::kVersion1Foods);
    Exec(db, "INSERT INTO VersionInfo VALUES (1, 1, '1.0')");
    const auto factoryCategories = TemplateNames("Categories", shape.factoryCategories);
    const auto factoryFoods = TemplateNames("Foods", shape.factoryFoods);
    const auto factoryExercises = TemplateNames("Exercises", shape.factoryExercises);
    // The first rows of each kind take the template's names, as factory items do; the rest are
    // numbered, e.g. row 150 of the foods is "My food 150".
    const auto name = [](const std::vector<std::string>& factory, int i, const char* kind) {
        return i < static_cast<int>(factory.size()) ? factory[i]
                                                    : std::string(kind) + " " + std::to_string(i);
    };
    // %q doubles any single quote, so a name such as "Kids' lunch" stays one SQL literal.
    const auto quoted = [](const std::string& text) {
        char* q = sqlite3_mprintf("'%q'", text.c_str());
        std::string result = q;
        sqlite3_free(q);
        return result;
    };
    std::string sql;
    // Ids are NULL and so numbered 1, 2, … in insert order, which lets the rows below refer to
    // each other by position; the FoodGroup values cycle through 1 to 7.
    for (int i = 0; i < shape.categories; ++i)
        sql += "INSERT INTO Categories VALUES (NULL, " + quoted(name(factoryCategories, i, "My category")) +
               ", " + std::to_string(i % 7 + 1) + ", 0);";
    // Each food goes into category i % 20 + 1, e.g. food index 25 goes to category 6.
    for (int i = 0; i < shape.foods; ++i)
        sql += "INSERT INTO Foods VALUES (NULL, " + quoted(name(factoryFoods, i, "My food")) + ", " +
               std::to_string(i % shape.categories + 1) +
               ", 120, 5, 4, 15, 2, '1 cup', 240, '1 oz', 28, 3, 0, '', 0);";
    for (int i = 0; i < shape.exercises; ++i)
        sql += "INSERT INTO Exercises VALUES (NULL, " + quoted(name(factoryExercises, i, "My exercise")) +
               ", 0.04);";
    // Parent food is one of the last five foods (400 down to 396) and child is food i + 1, e.g. i
    // = 7 gives parent 398 and child 8.
    for (int i = 0; i < shape.mealItems; ++i)
        sql += "INSERT INTO CustomMeals VALUES (NULL, " + std::to_string(shape.foods - i % 5) + ", " +
               std::to_string(i + 1) + ", 1, 100);";
    for (int i = 0; i < shape.profiles; ++i)
        sql += "INSERT INTO Profiles VALUES (NULL, 'Person " + std::to_string(i) +
               "', 1980, 0, '', 160, 68, '', 1, 39000, 39100, 160, 150, '');";
    // Profiles alternate and the date advances every second entry, giving two entries a day over
    // 150 days.
    for (int i = 0; i < shape.journal; ++i)
        sql += "INSERT INTO Journal VALUES (NULL, " + std::to_string(i % shape.profiles + 1) + ", " +
               std::to_string(39000 + i / shape.profiles) + ", 160, 7, 60, 0, 0, '');";
    // Every tenth row is type 2 and refers to an exercise, the next is type 3 with reference 0,
    // and the rest are type 1 and refer to a food; e.g. i = 20 is type 2, exercise 21, dated
    // 39002.5, eight rows a day.
    for (int i = 0; i < shape.activities; ++i) {
        const int type = i % 10 == 0 ? 2 : (i % 10 == 1 ? 3 : 1);
        const int reference = type == 2 ? i % shape.exercises + 1 : (type == 1 ? i % shape.foods + 1 : 0);
        sql += "INSERT INTO Activity VALUES (NULL, " + std::to_string(i % shape.profiles + 1) + ", " +
               std::to_string(39000 + i / 8) + ".5, " + std::to_string(type) +
               ", 'Entry', 100, 3, 4, 12, 1, 1, 2, '', " + std::to_string(reference) + ");";
    }
    // COMMIT is appended to the same script so the transaction opened above closes in the same
    // call.
    Exec(db, sql + "COMMIT;");
    sqlite3_close(db);
}

// The one template connection serves every iteration; anything but eConnectOk stops the benchmark.
void ConnectTemplate(CTemplateDataLayer& templateDb)
{
    if (templateDb.Connect(kTemplate.wstring().c_str()) != CDataLayerBase::eConnectOk)
        throw std::runtime_error("cannot open the template " + kTemplate.string());
}

// Seconds the data layer takes to upgrade a copy of the file.
double TimeUpgrade(const fs::path& pristine, const fs::path& work, CTemplateDataLayer& templateDb)
{
    // Overwriting the work file each time means every run upgrades an untouched version 1 file.
    fs::copy_file(pristine, work, fs::copy_options::overwrite_existing);
    CDataLayer layer;
    layer.Connect(work.wstring().c_str());
    // Only UpdateDatabase is timed; the copy and the connection are outside the measured span.
    const auto start = Clock::now();
    const int ok = layer.UpdateDatabase(L"1.0", 2, templateDb, nullptr);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // Checked after the clock stops, so a failed upgrade never yields a figure.
    if (!ok)
        throw std::runtime_error("the upgrade failed: " + layer.GetLastErrorMessage());
    return seconds;
}

void BM_UpgradeVersion1Of2000Rows(benchmark::State& state)
{
    const Shape shape;
    const fs::path dir = fs::temp_directory_path() / "nutrilog-upgrade-bench";
    fs::create_directories(dir);
    const fs::path pristine = dir / "v1.dat";
    // The file is written anew, so the inserts never land on top of an earlier run's rows.
    fs::remove(pristine);
    MakeVersion1(pristine, shape);
    CTemplateDataLayer templateDb;
    ConnectTemplate(templateDb);

    double total = 0;
    for (auto _ : state) {
        const double seconds = TimeUpgrade(pristine, dir / "upgrade.dat", templateDb);
        // With manual time the reported iteration time is the upgrade alone.
        state.SetIterationTime(seconds);
        total += seconds;
    }
    // Mean of the three iterations; per_row_us spreads it over the rows, e.g. 0.5 s over 2,000
    // rows is 250 µs.
    const double perRun = total / static_cast<double>(state.iterations());
    state.counters["rows"] = shape.Rows();
    state.counters["total_s"] = perRun;
    state.counters["per_row_us"] = perRun / shape.Rows() * 1e6;
    fs::remove_all(dir);
}
BENCHMARK(BM_UpgradeVersion1Of2000Rows)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// ---- the ten-year history as a version 1 file ----

// The current history file with its references turned back into row numbers and without the columns
// that version 2 added.
void MakeVersion1History(const fs::path& current, const fs::path& path)
{
    // Started from an empty file so the version 1 tables can be created afresh.
    fs::remove(path);
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    Exec(db, "ATTACH DATABASE '" + current.string() + "' AS src");
    Exec(db, "BEGIN");
    Exec(db, schema::kVersion1TablesButFoods);
    Exec(db, schema::kVersion1Foods);
    // Each RefID reference is looked up in the source and replaced by that row's Id; a category
    // reference with no matching RefID is kept as it is, and activity types other than 1 and 2
    // keep ReferenceId unchanged.
    Exec(
        db,
        "INSERT INTO VersionInfo VALUES (1, 1, '1.0');"
        "INSERT INTO Categories SELECT Id, Description, FoodGroup, IsMenu FROM src.Categories;"
        "INSERT INTO Foods SELECT f.Id, f.Description, coalesce((SELECT c.Id FROM src.Categories c WHERE "
        "c.RefID=f.CategoryId), f.CategoryId), Calories, Protein, Fat, Carbs, Fiber, Unit1, Weight1, Unit2, "
        "Weight2, Points, IsFavorite, Unit3, Weight3 FROM src.Foods f;"
        "INSERT INTO Exercises SELECT Id, Description, CaloriesPerMinute FROM src.Exercises;"
        "INSERT INTO CustomMeals SELECT m.Id, (SELECT Id FROM src.Foods WHERE RefID=m.ParentFoodId), (SELECT "
        "Id FROM src.Foods WHERE RefID=m.ChildFoodId), NumUnits, ServingWeight FROM src.CustomMeals m;"
        "INSERT INTO Profiles SELECT Id, Description, BirthYear, Gender, BloodType, Weight, Height, Password, "
        "ActivityLevel, DietGoal_StartDate, DietGoal_TargetDate, DietGoal_StartWeight, DietGoal_TargetWeight, "
        "Notes FROM src.Profiles;"
        "INSERT INTO Journal SELECT j.Id, (SELECT Id FROM src.Profiles WHERE RefID=j.ProfileId), EntryDate, "
        "Weight, Parameter1, Parameter2, Parameter3, Parameter4, Parameter5 FROM src.Journal j;"
        "INSERT INTO Activity SELECT a.Id, (SELECT Id FROM src.Profiles WHERE RefID=a.ProfileId), "
        "ActivityDate, ActivityType, a.Description, a.Calories, a.Fat, a.Protein, a.Carbs, a.Fiber, NumUnits, "
        "a.Points, Notes, CASE ActivityType WHEN 2 THEN (SELECT Id FROM src.Exercises WHERE "
        "RefID=a.ReferenceId) WHEN 1 THEN (SELECT Id FROM src.Foods WHERE RefID=a.ReferenceId) ELSE "
        "ReferenceId END FROM src.Activity a;"
        "COMMIT;");
    // Detached after the commit, so the finished file no longer depends on the source.
    Exec(db, "DETACH DATABASE src");
    sqlite3_close(db);
}

// The tables in the order the upgrade rebuilds them.
const char* const kTables[] = {"Categories", "Foods",   "Exercises", "CustomMeals",
                               "Profiles",   "Journal", "Activity"};

// Skips the 13 characters of "CREATE TABLE " plus the table name in the current statement, e.g.
// "CREATE TABLE Foods (…" keeps " (…" and becomes "CREATE TABLE tmpFoods (…"; the statement must
// begin exactly that way.
std::string CreateTemporary(const char* table)
{
    return std::string("CREATE TABLE tmp") + table +
           (schema::FindCreateTable(table) + 13 + std::strlen(table));
}

// The column names of the table as it stands, comma-separated in declared order, e.g. "Id,
// Description, CaloriesPerMinute"; read before the table is dropped, so they are the version 1
// columns.
std::string OldColumns(sqlite3* db, const char* table)
{
    std::string columns;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, ("SELECT name FROM pragma_table_info('" + std::string(table) + "')").c_str(), -1,
                       &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        columns += std::string(columns.empty() ? "" : ", ") +
                   reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    return columns;
}

// Each table copied into its new layout, with the row number standing in for the RefID.
void CopyTable(sqlite3* db, const char* table)
{
    // The old columns are copied by name; RefID gets the negated row number and Created and
    // Modified a fixed date, to be overwritten by BareUpgrade but left in place by PlainCopy.
    Exec(db, CreateTemporary(table));
    const std::string columns = OldColumns(db, table);
    Exec(db, "INSERT INTO tmp" + std::string(table) + " (" + columns + ", RefID, Created, Modified) SELECT " +
                 columns + ", -Id, 46366.5, 46366.5 FROM " + table);
}

// The upgrade's steps in bare SQLite: rebuild, one prepared UPDATE per row, references, indexes.
void BareUpgrade(sqlite3* db)
{
    // IMMEDIATE takes the write lock at the start rather than at the first write.
    Exec(db, "BEGIN IMMEDIATE");
    // One counter for all tables, so every row gets a RefID unique across the file.
    uint32_t next = schema::kFactoryRefIDLimit;
    for (const char* table : kTables) {
        CopyTable(db, table);
        const std::string tmp = std::string("tmp") + table;
        // The ids are collected first and the UPDATE runs afterwards, so no query is stepping
        // through the table while its rows change.
        std::vector<int> ids;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, ("SELECT Id FROM " + tmp).c_str(), -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            ids.push_back(sqlite3_column_int(st, 0));
        sqlite3_finalize(st);
        // Prepared once per table, then reset and rebound for each row, as the data layer is
        // compared against.
        sqlite3_prepare_v2(db, ("UPDATE " + tmp + " SET RefID=?1 WHERE Id=?2").c_str(), -1, &st, nullptr);
        for (int id : ids) {
            sqlite3_reset(st);
            sqlite3_bind_int64(st, 1, next++);
            sqlite3_bind_int(st, 2, id);
            if (sqlite3_step(st) != SQLITE_DONE)
                throw std::runtime_error(sqlite3_errmsg(db));
        }
        sqlite3_finalize(st);
        // The version 1 table is replaced only after every row of its copy has a RefID.
        Exec(db, "DROP TABLE " + std::string(table));
        Exec(db, "ALTER TABLE " + tmp + " RENAME TO " + table);
        // The reference rewrites listed for this table run once it has its new RefIDs; each list
        // ends with a null pointer.
        for (int i = 0; i < schema::kVersion1ReferenceRewriteCount; ++i)
            if (std::strcmp(schema::kVersion1ReferenceRewrites[i].table, table) == 0)
                for (const char* const* rewrite = schema::kVersion1ReferenceRewrites[i].rewrites; *rewrite;
                     ++rewrite)
                    Exec(db, *rewrite);
    }
    Exec(db, "ALTER TABLE VersionInfo ADD COLUMN StoreID INTEGER NOT NULL DEFAULT 0");
    Exec(db, schema::kCreateDeletedItems);
    for (int i = 0; i < schema::kCreateIndexCount; ++i)
        Exec(db, schema::kCreateIndexes[i]);
    // The version 2 row and the COMMIT go in one call after the indexes exist.
    Exec(db, "INSERT INTO VersionInfo VALUES (NULL, 2, '1.0', 1); COMMIT");
}

// Only the copy into the new layouts: the temporary tables stay beside the originals and nothing
// is dropped, renamed or indexed.
void PlainCopy(sqlite3* db)
{
    Exec(db, "BEGIN IMMEDIATE");
    for (const char* table : kTables)
        CopyTable(db, table);
    Exec(db, "COMMIT");
}

// Like TimeUpgrade, it starts from a fresh copy and times the steps alone, without the open or the
// close.
double TimeBare(const fs::path& pristine, const fs::path& work, const std::function<void(sqlite3*)>& steps)
{
    fs::copy_file(pristine, work, fs::copy_options::overwrite_existing);
    sqlite3* db = nullptr;
    sqlite3_open(work.c_str(), &db);
    const auto start = Clock::now();
    steps(db);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    sqlite3_close(db);
    return seconds;
}

void BM_UpgradeTenYearHistory(benchmark::State& state)
{
    // Built once in the bench data folder and reused afterwards, so only a first run pays for the
    // ten years.
    const CTenYearDatabase history(NUTRILOG_BENCH_DATA_DIR, CTenYearDatabase::kTenYears, NUTRILOG_TEMPLATE_PATH);
    const fs::path dir = fs::temp_directory_path() / "nutrilog-upgrade-history-bench";
    fs::create_directories(dir);
    const fs::path pristine = dir / "v1.dat";
    MakeVersion1History(history.GetPath(), pristine);
    CTemplateDataLayer templateDb;
    ConnectTemplate(templateDb);

    // Each figure is the best of the rounds, the three taking turns so that a busy moment of the machine
    // does not fall on one of them only.
    double upgrade = 1e9, bare = 1e9, copy = 1e9;
    for (auto _ : state) {
        // All three write to the same work file in turn, each overwriting it with a fresh copy
        // first.
        const double seconds = TimeUpgrade(pristine, dir / "work.dat", templateDb);
        upgrade = std::min(upgrade, seconds);
        bare = std::min(bare, TimeBare(pristine, dir / "work.dat", BareUpgrade));
        copy = std::min(copy, TimeBare(pristine, dir / "work.dat", PlainCopy));
        // The reported iteration time is the data layer's upgrade alone; the other two appear only
        // in counters.
        state.SetIterationTime(seconds);
    }
    // Counted on the version 1 file: with two profiles logging twenty meals and two exercises a
    // day over 3,650 days, 160,600 activities and 7,300 journal entries.
    sqlite3* db = nullptr;
    sqlite3_open(pristine.c_str(), &db);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT (SELECT count(*) FROM Activity), (SELECT count(*) FROM Journal)", -1, &st,
                       nullptr);
    sqlite3_step(st);
    state.counters["activities"] = sqlite3_column_int(st, 0);
    state.counters["journal"] = sqlite3_column_int(st, 1);
    sqlite3_finalize(st);
    sqlite3_close(db);
    state.counters["upgrade_s"] = upgrade;
    state.counters["bare_s"] = bare;
    state.counters["copy_s"] = copy;
    // Ratios of the best times, e.g. an upgrade of 12 s against 4 s in bare SQLite gives vs_bare =
    // 3.
    state.counters["vs_bare"] = upgrade / bare;
    state.counters["vs_copy"] = upgrade / copy;
    fs::remove_all(dir);
}
// Three iterations, reported in seconds since one ten-year upgrade takes that long.
BENCHMARK(BM_UpgradeTenYearHistory)->UseManualTime()->Iterations(3)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
