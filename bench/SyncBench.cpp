// A full synchronisation as the service runs it (FindObjects, then GetPacket of every object) through
// the provider loaded with dlopen, on databases of 2,000 and 20,000 changed records, and a single
// GetPacket beside the bare SQLite look-up of the same row by RefID. Both members of a pair run in every
// iteration, taking turns at going first; the ratios are the figures to read:
//   FullSync: "ratio" is the large database's time over the small one's (linear would be 10).
//   GetPacket: "ratio" is GetPacket's time over the bare look-up's.
#include "ProviderLibrary.h"
#include "Schema.h"
#include "SyncSession.h"

#include <Registry.h>
#include <Utf16.h>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kProgramKey = "Software\\Orrimo Software\\Nutrilog";
constexpr uint32_t kFirstRefID = 1'000'001;
constexpr double kChangedDate = 46000.5; // after the template cut-off and before any partner's last sync

// ---- the databases ----

class CConnection
{
public:
    explicit CConnection(const fs::path& path)
    {
        if (sqlite3_open(path.c_str(), &m_db) != SQLITE_OK)
            throw std::runtime_error("cannot open " + path.string());
    }
    ~CConnection() { sqlite3_close(m_db); }
    CConnection(const CConnection&) = delete;
    CConnection& operator=(const CConnection&) = delete;

    sqlite3* Get() const { return m_db; }

    void Exec(const std::string& sql)
    {
        if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string(sqlite3_errmsg(m_db)) + " in: " + sql);
    }

private:
    sqlite3* m_db = nullptr;
};

// The row of record number i: of twenty records, twelve are logged meals and exercises, three foods,
// two journal entries, two custom meal items and one an exercise type. Two profiles own the log.
std::string RecordRow(uint32_t i)
{
    const uint32_t refID = kFirstRefID + i;
    const double day = 45000 + i / 20;
    char sql[512];
    const char* profile = i % 2 ? "1000001" : "1000002";
    switch (i % 20) {
    case 12:
    case 13:
    case 14:
        sqlite3_snprintf(
            sizeof sql, sql,
            "INSERT INTO Foods VALUES (NULL,'Food number %u',0,250,8,9,30,2.5,'1 cup',240,'1 slice',30,"
            "5,0,'100 g',100,%u,%f,%f)",
            i, refID, kChangedDate, kChangedDate);
        break;
    case 15:
    case 16:
        sqlite3_snprintf(sizeof sql, sql,
                         "INSERT INTO Journal VALUES (NULL,%s,%f,150.5,7.5,62,0,0,'120/80',%u,%f,%f)",
                         profile, day + i % 2, refID, kChangedDate, kChangedDate);
        break;
    case 17:
    case 18:
        sqlite3_snprintf(sizeof sql, sql, "INSERT INTO CustomMeals VALUES (NULL,%u,%u,1.5,100,%u,%f,%f)",
                         refID - 5, refID - 4, refID, kChangedDate, kChangedDate);
        break;
    case 19:
        sqlite3_snprintf(sizeof sql, sql,
                         "INSERT INTO Exercises VALUES (NULL,'Exercise number %u',0.05,%u,%f,%f)", i, refID,
                         kChangedDate, kChangedDate);
        break;
    default:
        sqlite3_snprintf(sizeof sql, sql,
                         "INSERT INTO Activity VALUES (NULL,%s,%f,%d,'Logged item %u',180,8,6,20,3,1.5,4,"
                         "'after the walk',%u,%u,%f,%f)",
                         profile, day + 0.5, 1 + static_cast<int>(i % 3), i, refID - 1, refID, kChangedDate,
                         kChangedDate);
        break;
    }
    return sql;
}

// A database of `records` changed records, kept beside the binary and built only when missing.
fs::path SyncDatabase(uint32_t records)
{
    const fs::path path = fs::path(NUTRILOG_BENCH_DATA_DIR) / ("sync-" + std::to_string(records) + ".dat");
    if (fs::exists(path))
        return path;
    const fs::path partial = path.string() + ".partial";
    fs::remove(partial);
    {
        CConnection db(partial);
        db.Exec("BEGIN");
        for (int i = 0; i < schema::kCreateTableCount; ++i)
            db.Exec(schema::kCreateTables[i]);
        for (int i = 0; i < schema::kCreateIndexCount; ++i)
            db.Exec(schema::kCreateIndexes[i]);
        db.Exec("INSERT INTO VersionInfo VALUES (1, 2, '1.0', 4242)");
        db.Exec(
            "INSERT INTO Profiles VALUES (NULL,'Anna',1980,1,'A+',140,65,'',2,46300,46390,140,130,'',1000001,"
            "46000.5,46000.5)");
        db.Exec(
            "INSERT INTO Profiles VALUES (NULL,'Ben',1975,0,'',180,70,'',1,0,0,0,0,'',1000002,46000.5,46000.5)");
        for (uint32_t i = 2; i < records; ++i)
            db.Exec(RecordRow(i));
        db.Exec("COMMIT");
    }
    fs::rename(partial, path);
    return path;
}

// ---- the service's side ----

// The library, with a home of its own for the registry, so that the benchmark never touches the user's.
CProviderLibrary& Provider()
{
    static CProviderLibrary* library = [] {
        const fs::path home = fs::path(NUTRILOG_BENCH_DATA_DIR) / "sync-home";
        fs::create_directories(home / "run");
        setenv("NUTRILOG_HOME", home.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (home / "run").c_str(), 1);
        return new CProviderLibrary(NLGSYNCDEV_PATH);
    }();
    return *library;
}

// Points the program's DBPath at a database and hands out the provider.
CProviderLibrary& ProviderOn(const fs::path& database)
{
    CProviderLibrary& library = Provider();
    platform::Registry::CreateKey(platform::RegRoot::CurrentUser, kProgramKey);
    platform::Registry::SetString(platform::RegRoot::CurrentUser, kProgramKey, "DBPath",
                                  *platform::Utf16FromUtf8(database.string()));
    return library;
}

// The provider initialised on one database, as the service (nlgsync's session) starts a synchronisation.
class CSession
{
public:
    explicit CSession(const fs::path& database) : m_session(ProviderOn(database), 1) {}
    // The database is let go as the service lets it go between synchronisations.
    ~CSession() { Provider().ReportStatus(kNlgObjectType, 3, 0); }
    CSession(const CSession&) = delete;
    CSession& operator=(const CSession&) = delete;

    std::vector<OBJID> FindObjects()
    {
        CDeviceObjects objects = m_session.FindObjects();
        objects.unchanged.insert(objects.unchanged.end(), objects.changed.begin(), objects.changed.end());
        return objects.unchanged;
    }

    uint32_t GetPacket(OBJID oid)
    {
        if (m_session.GetPacket(oid, m_packet) != S_LAST_PACKET)
            throw std::runtime_error("GetPacket failed for " + std::to_string(oid));
        benchmark::DoNotOptimize(m_packet.data());
        return static_cast<uint32_t>(m_packet.size());
    }

private:
    CSyncSession m_session;
    std::vector<uint8_t> m_packet; // its room is kept from one object to the next
};

// ---- measuring ----

template <class Work> double Seconds(Work work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Every object listed, every one read: the objects read.
size_t FullSync(const fs::path& database)
{
    CSession session(database);
    const std::vector<OBJID> ids = session.FindObjects();
    uint64_t bytes = 0;
    for (OBJID oid : ids)
        bytes += session.GetPacket(oid);
    benchmark::DoNotOptimize(bytes);
    return ids.size();
}

void BM_FullSync(benchmark::State& state)
{
    const fs::path small = SyncDatabase(2000);
    const fs::path large = SyncDatabase(20000);
    double smallSeconds = 0;
    double largeSeconds = 0;
    size_t objects = 0;
    bool smallFirst = true;
    for (auto _ : state) {
        const double s1 = smallFirst ? Seconds([&] { objects = FullSync(small); }) : 0;
        const double l = Seconds([&] { objects = FullSync(large); });
        const double s2 = smallFirst ? 0 : Seconds([&] { FullSync(small); });
        smallSeconds += s1 + s2;
        largeSeconds += l;
        smallFirst = !smallFirst;
        state.SetIterationTime(l);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["small_ms"] = smallSeconds / n * 1e3;
    state.counters["large_ms"] = largeSeconds / n * 1e3;
    state.counters["ratio"] = smallSeconds > 0 ? largeSeconds / smallSeconds : 0;
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_FullSync)->UseManualTime()->Iterations(6)->Unit(benchmark::kMillisecond);

// ---- one object ----

struct CSample
{
    OBJID oid;
    std::string table;
};

// Objects of every table of the large database, in a shuffled order.
std::vector<CSample> Samples(const fs::path& database)
{
    CConnection db(database);
    std::vector<CSample> samples;
    for (const char* table : {"Profiles", "Foods", "Journal", "CustomMeals", "Exercises", "Activity"}) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(
            db.Get(), (std::string("SELECT RefID FROM ") + table + " ORDER BY random() LIMIT 200").c_str(),
            -1, &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW)
            samples.push_back({static_cast<OBJID>(sqlite3_column_int64(statement, 0)), table});
        sqlite3_finalize(statement);
    }
    std::shuffle(samples.begin(), samples.end(), std::mt19937(7));
    return samples;
}

// The row by RefID as bare SQLite reads it: prepare, step, read every column, finalize.
void BareLookup(sqlite3* db, const CSample& sample)
{
    char sql[128];
    sqlite3_snprintf(sizeof sql, sql, "SELECT * FROM %s WHERE RefID=%u", sample.table.c_str(), sample.oid);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    int64_t sink = 0;
    if (sqlite3_step(statement) != SQLITE_ROW)
        throw std::runtime_error(std::string("no row for ") + sql);
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
        switch (sqlite3_column_type(statement, column)) {
        case SQLITE_TEXT:
            sink += sqlite3_column_bytes16(statement, column);
            break;
        case SQLITE_FLOAT:
            sink += static_cast<int64_t>(sqlite3_column_double(statement, column));
            break;
        default:
            sink += sqlite3_column_int64(statement, column);
            break;
        }
    }
    sqlite3_finalize(statement);
    benchmark::DoNotOptimize(sink);
}

void BM_GetPacket(benchmark::State& state)
{
    const fs::path large = SyncDatabase(20000);
    const std::vector<CSample> samples = Samples(large);
    CSession session(large);
    CConnection bare(large);
    session.GetPacket(samples.front().oid); // the provider's connection is open from here on
    double packetSeconds = 0;
    double bareSeconds = 0;
    size_t next = 0;
    for (auto _ : state) {
        const CSample& sample = samples[next++ % samples.size()];
        const bool packetFirst = next % 2 == 0;
        const double b1 = packetFirst ? 0 : Seconds([&] { BareLookup(bare.Get(), sample); });
        const double p = Seconds([&] { session.GetPacket(sample.oid); });
        const double b2 = packetFirst ? Seconds([&] { BareLookup(bare.Get(), sample); }) : 0;
        packetSeconds += p;
        bareSeconds += b1 + b2;
        state.SetIterationTime(p);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["getpacket_us"] = packetSeconds / n * 1e6;
    state.counters["bare_us"] = bareSeconds / n * 1e6;
    state.counters["ratio"] = bareSeconds > 0 ? packetSeconds / bareSeconds : 0;
}
BENCHMARK(BM_GetPacket)->UseManualTime()->Iterations(20000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
