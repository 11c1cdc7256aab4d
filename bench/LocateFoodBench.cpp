// Step 2 of locating a food, filled with every food of a 20,000-food database (a search text that
// matches them all), beside the data layer's load of the same rows in the same run. The fill is the load
// plus the rows of the list, so the ratio of the two is the figure to read: it should stay under 2.
//
// Both sides run in every iteration, taking turns at going first.
#include <DataLayer.h>
#include <DialogContext.h>
#include <DlgFindFood.h>
#include <DlgPickFood.h>
#include <Food.h>
#include <ObjectListT.h>
#include <Schema.h>
#include <TextConvert.h>

#include <FoodListModel.h>
#include <QApplication>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

constexpr int kFoods = 20000;
const wchar_t* const kMatchesAll = L"Food";

void Exec(sqlite3* db, const std::string& sql)
{
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string(sqlite3_errmsg(db)) + " in: " + sql);
}

// A current database with 20,000 foods of three servings each, written with bare statements in one
// transaction.
std::filesystem::path MakeFoodDatabase()
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "nutrilog-locate-bench";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / "foods.dat";
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK)
        throw std::runtime_error("cannot make " + path.string());
    Exec(db, "BEGIN");
    for (int i = 0; i < schema::kCreateTableCount; ++i)
        Exec(db, schema::kCreateTables[i]);
    Exec(db, "INSERT INTO VersionInfo VALUES (1, 2, '1.0', 1)");
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO Foods VALUES (?1, ?2, 1, 52, 0.3, 0.2, 13.8, 2.4, '1 medium', 182, "
                       "'1 cup, sliced', 109, 1.1, 0, '1 ounce', 28, ?1, 39598, 39598)",
                       -1, &insert, nullptr);
    for (int i = 1; i <= kFoods; ++i) {
        const std::string description = "Food number " + std::to_string(i) + ", raw, with skin";
        sqlite3_bind_int(insert, 1, i);
        sqlite3_bind_text(insert, 2, description.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    Exec(db, "COMMIT");
    sqlite3_close(db);
    return path;
}

class CBench
{
public:
    CBench() : m_path(MakeFoodDatabase()), m_context(m_dataLayer, m_settings, m_font, m_font)
    {
        if (m_dataLayer.Connect(textconv::WideFromUtf8(m_path.string()).c_str()) != CDataLayer::eConnectOk)
            throw std::runtime_error("cannot connect to " + m_path.string());
        m_pick = std::make_unique<CDlgPickFood>(m_context, CDlgFindFood::eSearch, 0,
                                                QString::fromWCharArray(kMatchesAll));
        m_pick->resize(480, 560);
    }

    double Load()
    {
        const auto start = std::chrono::steady_clock::now();
        CObjectListT<CFood> foods;
        m_dataLayer.Load(&foods, kMatchesAll, 0, 0, eAllRecords);
        const auto end = std::chrono::steady_clock::now();
        if (foods.GetCount() != kFoods)
            throw std::runtime_error("the load missed foods");
        return std::chrono::duration<double, std::micro>(end - start).count();
    }

    double Fill()
    {
        const auto start = std::chrono::steady_clock::now();
        m_pick->FillFoods(QString::fromWCharArray(kMatchesAll), 0);
        const auto end = std::chrono::steady_clock::now();
        if (m_pick->GetFoods().rowCount() != kFoods)
            throw std::runtime_error("the list missed foods");
        return std::chrono::duration<double, std::micro>(end - start).count();
    }

private:
    std::filesystem::path m_path;
    CDataLayer m_dataLayer;
    CAppSettings m_settings;
    QFont m_font;
    CDialogContext m_context;
    std::unique_ptr<CDlgPickFood> m_pick;
};

void FillFoodList(benchmark::State& state)
{
    static CBench bench;
    double loadUs = 0;
    double fillUs = 0;
    int turn = 0;
    for (auto _ : state) {
        if (turn++ % 2 == 0) {
            loadUs += bench.Load();
            fillUs += bench.Fill();
        } else {
            fillUs += bench.Fill();
            loadUs += bench.Load();
        }
    }
    state.counters["load_us"] = loadUs / turn;
    state.counters["fill_us"] = fillUs / turn;
    state.counters["ratio"] = fillUs / loadUs;
}
BENCHMARK(FillFoodList)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    // Never the user's own settings: the settings object saves them when it goes.
    const std::filesystem::path home = std::filesystem::temp_directory_path() / "nutrilog-locate-bench-home";
    std::filesystem::create_directories(home);
    setenv("NUTRILOG_HOME", home.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
