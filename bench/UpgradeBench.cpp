// The upgrade of a version 1 database of 2,000 rows against the shipped template. Every row that is not
// a factory item waits 10 ms for its new identity, so the figure to read is the split: the identity
// waits (new identities times the cost of one, measured in the same run) against the rest of the work,
// which must stay small and linear.
#include "DataLayer.h"
#include "Schema.h"
#include "TemplateDataLayer.h"
#include "TextConvert.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

const fs::path kTemplate = NUTRILOG_TEMPLATE_PATH;

void Exec(sqlite3* db, const std::string& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "?";
        sqlite3_free(error);
        throw std::runtime_error(message);
    }
}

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
    int categories = 20, factoryCategories = 5;
    int foods = 400, factoryFoods = 100;
    int exercises = 30, factoryExercises = 10;
    int mealItems = 50, profiles = 2, journal = 300, activities = 1198;

    int Rows() const { return categories + foods + exercises + mealItems + profiles + journal + activities; }
    int Factory() const { return factoryCategories + factoryFoods + factoryExercises; }
};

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
    const auto name = [](const std::vector<std::string>& factory, int i, const char* kind) {
        return i < static_cast<int>(factory.size()) ? factory[i]
                                                    : std::string(kind) + " " + std::to_string(i);
    };
    const auto quoted = [](const std::string& text) {
        char* q = sqlite3_mprintf("'%q'", text.c_str());
        std::string result = q;
        sqlite3_free(q);
        return result;
    };
    std::string sql;
    for (int i = 0; i < shape.categories; ++i)
        sql += "INSERT INTO Categories VALUES (NULL, " + quoted(name(factoryCategories, i, "My category")) +
               ", " + std::to_string(i % 7 + 1) + ", 0);";
    for (int i = 0; i < shape.foods; ++i)
        sql += "INSERT INTO Foods VALUES (NULL, " + quoted(name(factoryFoods, i, "My food")) + ", " +
               std::to_string(i % shape.categories + 1) +
               ", 120, 5, 4, 15, 2, '1 cup', 240, '1 oz', 28, 3, 0, '', 0);";
    for (int i = 0; i < shape.exercises; ++i)
        sql += "INSERT INTO Exercises VALUES (NULL, " + quoted(name(factoryExercises, i, "My exercise")) +
               ", 0.04);";
    for (int i = 0; i < shape.mealItems; ++i)
        sql += "INSERT INTO CustomMeals VALUES (NULL, " + std::to_string(shape.foods - i % 5) + ", " +
               std::to_string(i + 1) + ", 1, 100);";
    for (int i = 0; i < shape.profiles; ++i)
        sql += "INSERT INTO Profiles VALUES (NULL, 'Person " + std::to_string(i) +
               "', 1980, 0, '', 160, 68, '', 1, 39000, 39100, 160, 150, '');";
    for (int i = 0; i < shape.journal; ++i)
        sql += "INSERT INTO Journal VALUES (NULL, " + std::to_string(i % shape.profiles + 1) + ", " +
               std::to_string(39000 + i / shape.profiles) + ", 160, 7, 60, 0, 0, '');";
    for (int i = 0; i < shape.activities; ++i) {
        const int type = i % 10 == 0 ? 2 : (i % 10 == 1 ? 3 : 1);
        const int reference = type == 2 ? i % shape.exercises + 1 : (type == 1 ? i % shape.foods + 1 : 0);
        sql += "INSERT INTO Activity VALUES (NULL, " + std::to_string(i % shape.profiles + 1) + ", " +
               std::to_string(39000 + i / 8) + ".5, " + std::to_string(type) +
               ", 'Entry', 100, 3, 4, 12, 1, 1, 2, '', " + std::to_string(reference) + ");";
    }
    Exec(db, sql + "COMMIT;");
    sqlite3_close(db);
}

void BM_UpgradeVersion1Of2000Rows(benchmark::State& state)
{
    const Shape shape;
    const fs::path dir = fs::temp_directory_path() / "nutrilog-upgrade-bench";
    fs::create_directories(dir);
    const fs::path pristine = dir / "v1.dat";
    fs::remove(pristine);
    MakeVersion1(pristine, shape);

    CTemplateDataLayer templateDb;
    if (templateDb.Connect(kTemplate.wstring().c_str()) != CDataLayerBase::eConnectOk)
        throw std::runtime_error("cannot open the template " + kTemplate.string());

    // The cost of one new identity, measured now, beside the upgrade.
    CDataLayerBase generator;
    const int samples = 100;
    const auto idStart = Clock::now();
    for (int i = 0; i < samples; ++i)
        benchmark::DoNotOptimize(generator.GenerateRefID());
    const double perIdentity = std::chrono::duration<double>(Clock::now() - idStart).count() / samples;

    double total = 0;
    for (auto _ : state) {
        const fs::path path = dir / "upgrade.dat";
        fs::copy_file(pristine, path, fs::copy_options::overwrite_existing);
        CDataLayer layer;
        layer.Connect(path.wstring().c_str());
        const auto start = Clock::now();
        const int ok = layer.UpdateDatabase(L"1.0", 2, templateDb, nullptr);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
        if (!ok)
            state.SkipWithError("the upgrade failed");
    }
    // Rows that are not factory items get a new identity; the store identity is one more.
    const int identities = shape.Rows() - shape.Factory() + 1;
    const double perRun = total / static_cast<double>(state.iterations());
    const double waits = identities * perIdentity;
    state.counters["rows"] = shape.Rows();
    state.counters["identities"] = identities;
    state.counters["identity_ms"] = perIdentity * 1000;
    state.counters["total_s"] = perRun;
    state.counters["identity_waits_s"] = waits;
    state.counters["rest_s"] = perRun - waits;
    state.counters["rest_share"] = (perRun - waits) / perRun;
    fs::remove_all(dir);
}
BENCHMARK(BM_UpgradeVersion1Of2000Rows)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
