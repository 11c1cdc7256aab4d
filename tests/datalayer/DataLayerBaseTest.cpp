/*
 * Tests CDataLayer through its base-class operations against small SQLite files made in a scratch
 * directory: connect status, locking between two connections, path limits, RefID generation and
 * checks, statement stepping, error mapping, SQL formatting, text round trips, transactions, and
 * the string-helper factory. Each test gets its own layer and directory from the fixture. Tests
 * that need a second connection open another CDataLayer on the same file and give one side a 50 ms
 * busy timeout, so lock conflicts fail quickly.
 */
#include "BulkRefIDGenerator.h"
#include "DataLayer.h"
#include "TestHome.h"

#include <Clock.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// A small database file with two record tables, made with the bare SQLite API.
fs::path MakeDatabase(const fs::path& dir, const char* name = "test.dat")
{
    const fs::path path = dir / name;
    sqlite3* db = nullptr;
    // Failures are recorded with EXPECT, so the path is still returned and the test goes on to
    // report its own failures.
    EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db,
                           "CREATE TABLE Foods (Id INTEGER PRIMARY KEY NOT NULL, Description TEXT,"
                           " RefID INTEGER NOT NULL UNIQUE, Created FLOAT NOT NULL, Modified FLOAT NOT NULL);"
                           "CREATE TABLE Exercises (Id INTEGER PRIMARY KEY NOT NULL, Description TEXT,"
                           " RefID INTEGER NOT NULL UNIQUE, Created FLOAT NOT NULL, Modified FLOAT NOT NULL);"
                           "INSERT INTO Foods VALUES (NULL, 'Apple', 1001, 1, 1);"
                           "INSERT INTO Exercises VALUES (NULL, 'Hiking', 2002, 1, 1);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    return path;
}

class DataLayerBaseTest : public ::testing::Test
{
protected:
    fs::path dir = testsupport::MakeScratchDir("datalayer");
    CDataLayer layer;

    void ConnectTo(const fs::path& path)
    {
        ASSERT_EQ(layer.Connect(path.wstring().c_str()), CDataLayerBase::eConnectOk);
    }

    // Expects the query to give one row and returns its first column as an int, such as a count.
    int Count(const char* sql)
    {
        CAutoPtr<sqlite3_stmt> st = layer.SqlitePrepare(sql);
        EXPECT_EQ(layer.SqliteStep(st.GetPtr()), 1);
        return sqlite3_column_int(st.GetPtr(), 0);
    }
};

TEST_F(DataLayerBaseTest, ConnectReportsEveryStatus)
{
    const fs::path good = MakeDatabase(dir);
    const fs::path readOnly = MakeDatabase(dir, "readonly.dat");
    // Clearing every write bit makes Connect report read-only rather than failing.
    fs::permissions(readOnly, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const fs::path garbage = dir / "garbage.dat";
    // The text is long enough that SQLite's header check rejects it, rather than treating the file
    // as too short to be a database.
    std::ofstream(garbage) << "this is a text file, not a database, and it is long enough to have a header";
    const auto garbageSize = fs::file_size(garbage);
    const fs::path subdir = dir / "folder";
    fs::create_directories(subdir);

    struct Case
    {
        std::wstring path;
        CDataLayerBase::ConnectStatus expected;
    };
    // An empty path counts as not found. Both a text file and a directory fail to open.
    const Case cases[] = {
        {L"", CDataLayerBase::eConnectFileNotFound},
        {(dir / "missing.dat").wstring(), CDataLayerBase::eConnectFileNotFound},
        {readOnly.wstring(), CDataLayerBase::eConnectReadOnly},
        {garbage.wstring(), CDataLayerBase::eConnectFailed},
        {subdir.wstring(), CDataLayerBase::eConnectFailed},
        {good.wstring(), CDataLayerBase::eConnectOk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fs::path(c.path).string());
        // Start each case connected, to see that a failed Connect drops the previous connection.
        ConnectTo(good);
        EXPECT_EQ(layer.Connect(c.path.c_str()), c.expected);
        const bool ok = c.expected == CDataLayerBase::eConnectOk;
        EXPECT_EQ(layer.IsConnected(), ok ? 1 : 0);
        EXPECT_EQ(layer.GetDB() != nullptr, ok);
        // On failure the stored path is emptied as well, so no earlier path remains after a failed
        // Connect.
        EXPECT_EQ(std::wstring(layer.GetDBPath()), ok ? c.path : L"");
    }
    // Nothing was created or changed for the failed cases.
    EXPECT_FALSE(fs::exists(dir / "missing.dat"));
    // The unchanged size shows that Connect did not write to or reset the garbage file.
    EXPECT_EQ(fs::file_size(garbage), garbageSize);
}

TEST_F(DataLayerBaseTest, ADatabaseLockedByAnotherConnectionStillConnects)
{
    // Telling a busy file from a broken one matters: start-up sets a file it cannot open aside.
    const fs::path path = MakeDatabase(dir);
    CDataLayer holder;
    ASSERT_EQ(holder.Connect(path.wstring().c_str()), CDataLayerBase::eConnectOk);
    // The other connection keeps an exclusive lock while this layer connects. Connect must still
    // report OK, so a busy file is not mistaken for a broken one.
    holder.SqliteExec("BEGIN EXCLUSIVE");
    layer.SetBusyTimeout(50);
    EXPECT_EQ(layer.Connect(path.wstring().c_str()), CDataLayerBase::eConnectOk);
    holder.SqliteExec("COMMIT");
    EXPECT_EQ(Count("SELECT count(*) FROM Foods"), 1);
}

TEST_F(DataLayerBaseTest, StateAfterConstructionAndDisconnect)
{
    EXPECT_EQ(layer.IsConnected(), 0);
    EXPECT_EQ(layer.GetStoreID(), 0u);
    EXPECT_EQ(layer.GetDBVersion(), 0);
    // With no connection, the transaction calls fail instead of throwing: Commit reports failed
    // and the other two return 0.
    EXPECT_EQ(layer.Commit(), CDataLayerBase::eCommitFailed);
    EXPECT_EQ(layer.BeginTransaction(), 0);
    EXPECT_EQ(layer.RollBack(), 0);

    ConnectTo(MakeDatabase(dir));
    layer.Disconnect();
    EXPECT_EQ(layer.IsConnected(), 0);
    EXPECT_EQ(layer.GetDB(), nullptr);
    EXPECT_EQ(layer.Commit(), CDataLayerBase::eCommitFailed);
}

TEST_F(DataLayerBaseTest, PathIsCutAt260Characters)
{
    const std::wstring longPath(300, L'x');
    layer.SetDBPath(longPath.c_str());
    // Example: a path of 300 characters is stored as its first 260.
    EXPECT_EQ(std::wstring(layer.GetDBPath()), longPath.substr(0, 260));
}

TEST_F(DataLayerBaseTest, GenerateRefIDGivesDistinctValuesAtLeast10msApart)
{
    const auto start = std::chrono::steady_clock::now();
    const uint32_t first = layer.GenerateRefID();
    const uint32_t second = layer.GenerateRefID();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_NE(first, second);
    // Two calls taking 20 ms or more together means each call waits about 10 ms.
    EXPECT_GE(elapsed, std::chrono::milliseconds(20));
}

TEST_F(DataLayerBaseTest, GeneratedRefIDsStayDistinctWithAPinnedClock)
{
    // Tests pin "now"; the random part and the tick count still tell identities apart.
    platform::PinNow(platform::OleDateToFileTime(46000.5));
    const uint32_t first = layer.GenerateRefID();
    const uint32_t second = layer.GenerateRefID();
    platform::UnpinNow();
    EXPECT_NE(first, second);
}

TEST_F(DataLayerBaseTest, RefIDInUseIsCheckedAcrossAllTables)
{
    ConnectTo(MakeDatabase(dir));
    EXPECT_TRUE(layer.IsRefIDInUse(1001)); // a food
    EXPECT_TRUE(layer.IsRefIDInUse(2002)); // an exercise
    EXPECT_FALSE(layer.IsRefIDInUse(3003));
    layer.SqliteExec("CREATE TABLE DeletedItems (delRecRefID NUMERIC, tableName TEXT, idColName TEXT,"
                     " RefID INTEGER NOT NULL UNIQUE, Created FLOAT NOT NULL)");
    // Once a RefID is recorded in DeletedItems it is in use, so a deleted record's identity is
    // never handed out again.
    layer.SqliteExec("INSERT INTO DeletedItems VALUES (1, 'Foods', 'RefID', 3003, 1)");
    EXPECT_TRUE(layer.IsRefIDInUse(3003));

    const uint32_t fresh = layer.GenerateUnusedRefID();
    EXPECT_NE(fresh, 0u);
    EXPECT_FALSE(layer.IsRefIDInUse(fresh));
}

TEST_F(DataLayerBaseTest, BulkIdentitiesAreDistinctAboveTheFloorAndSkipReservedAndStoredOnes)
{
    ConnectTo(MakeDatabase(dir));
    platform::PinNow(platform::OleDateToFileTime(46000.5)); // no wait and a still clock: only checks help
    // The floor is 1000000, so every generated value must be at least that, well above the stored
    // 1001 and 2002.
    CBulkRefIDGenerator generator(layer, 1000000);
    EXPECT_TRUE(generator.Reserve(1001)) << "a factory RefID not handed out yet";
    EXPECT_FALSE(generator.Reserve(1001)) << "a second row with it must take a new one";
    std::set<uint32_t> seen;
    for (int i = 0; i < 5000; ++i) {
        const uint32_t refID = generator.Next();
        ASSERT_GE(refID, 1000000u);
        ASSERT_TRUE(seen.insert(refID).second) << "repeated after " << i;
        // Reserve is false for a value Next just returned, which shows that Next records its own
        // output. A later Reserve of that value would then ask the caller to pick another.
        ASSERT_FALSE(generator.Reserve(refID));
    }
    platform::UnpinNow();
    for (uint32_t refID : {1001u, 2002u})
        EXPECT_EQ(seen.count(refID), 0u);
}

TEST_F(DataLayerBaseTest, StepReportsRowsDoneAndErrors)
{
    ConnectTo(MakeDatabase(dir));

    CAutoPtr<sqlite3_stmt> select = layer.SqlitePrepare("SELECT Description FROM Foods");
    EXPECT_EQ(layer.SqliteStep(select.GetPtr()), 1);
    EXPECT_EQ(layer.SqliteStep(select.GetPtr()), 0);
    // SqliteStep returns 1 for a row and 0 when done. Once done it stays 0 and does not reset the
    // statement.
    EXPECT_EQ(layer.SqliteStep(select.GetPtr()), 0) << "a finished statement must not start over";

    CAutoPtr<sqlite3_stmt> insert =
        layer.SqlitePrepare("INSERT INTO Foods VALUES (NULL, 'Pear', 1003, 1, 1)");
    EXPECT_EQ(layer.SqliteStep(insert.GetPtr()), 0);
    EXPECT_EQ(layer.SqliteStep(insert.GetPtr()), 0) << "stepping again must not insert again";
    EXPECT_EQ(Count("SELECT count(*) FROM Foods WHERE RefID=1003"), 1);

    CAutoPtr<sqlite3_stmt> duplicate =
        layer.SqlitePrepare("INSERT INTO Foods VALUES (NULL, 'Another apple', 1001, 1, 1)");
    try {
        layer.SqliteStep(duplicate.GetPtr());
        FAIL() << "a constraint violation must throw";
    } catch (const CDataLayerException& e) {
        // 19 is SQLite's SQLITE_CONSTRAINT, raised here by the UNIQUE RefID 1001 already held by
        // Apple.
        EXPECT_EQ(e.GetErrorCode(), 19);
    }

    EXPECT_THROW(layer.SqlitePrepare("SELECT * FROM NoSuchTable"), CDataLayerException);
    EXPECT_THROW(layer.SqliteExec("this is not SQL"), CDataLayerException);
}

TEST_F(DataLayerBaseTest, ThrowIfErrorMapsResultCodes)
{
    EXPECT_NO_THROW(CDataLayerBase::ThrowIfError(SQLITE_OK));
    EXPECT_NO_THROW(CDataLayerBase::ThrowIfError(SQLITE_DONE));
    EXPECT_THROW(CDataLayerBase::ThrowIfError(SQLITE_NOMEM), std::bad_alloc);
    // The last code is passed through unchanged, which shows the exception keeps the full value
    // and not only its low byte.
    for (int code : {SQLITE_ERROR, SQLITE_BUSY, SQLITE_CONSTRAINT, 0x20000001}) {
        try {
            CDataLayerBase::ThrowIfError(code);
            ADD_FAILURE() << code;
        } catch (const CDataLayerException& e) {
            EXPECT_EQ(e.GetErrorCode(), code);
        }
    }
}

TEST_F(DataLayerBaseTest, PrintFQuotesTextAndFormatsNumbers)
{
    const auto sql = CDataLayerBase::SqlitePrintF("'%q' %s %f %u %d", "it's", "raw", 1.5, 4294967295u, -3);
    // %q doubles the single quote and %s inserts text as it is. The numbers use printf formats, so
    // 4294967295 prints as unsigned.
    EXPECT_STREQ(sql, "'it''s' raw 1.500000 4294967295 -3");

    CDataLayerBase::CDlString copy = sql;
    copy.Append(" more");
    // The copy is separate from the original, so appending to one leaves the other unchanged.
    EXPECT_STREQ(sql, "'it''s' raw 1.500000 4294967295 -3")
        << "appending to a copy must not change the original";
    EXPECT_STREQ(("SELECT " + CDataLayerBase::CDlString("1")).c_str(), "SELECT 1");
    EXPECT_TRUE(CDataLayerBase::CDlString().IsEmpty());
    EXPECT_TRUE(CDataLayerBase::CDlString("").IsEmpty());
}

TEST_F(DataLayerBaseTest, SqlTextRoundTripsUnicodeAndReportsNull)
{
    ConnectTo(MakeDatabase(dir));
    const std::wstring name = L"Crème brûlée \U0001F370 'quoted'";
    auto helper = layer.CreateStringHelper();
    // The helper encodes the wide string, %q escapes its quotes, and SqlText gives back the same
    // text, including the character outside the Basic Multilingual Plane.
    layer.SqliteExec(CDataLayerBase::SqlitePrintF("INSERT INTO Foods VALUES (NULL, '%q', 5, 1, 1)",
                                                  helper->Encode(name.c_str())));
    layer.SqliteExec("INSERT INTO Foods VALUES (NULL, NULL, 6, 1, 1)");

    CAutoPtr<sqlite3_stmt> st =
        layer.SqlitePrepare("SELECT Description, RefID FROM Foods WHERE RefID IN (5, 6) ORDER BY RefID");
    ASSERT_EQ(layer.SqliteStep(st.GetPtr()), 1);
    EXPECT_EQ(std::wstring(CDataLayerBase::SqlText(st.GetPtr(), 0)), name);
    ASSERT_EQ(layer.SqliteStep(st.GetPtr()), 1);
    // SqlText returns a null pointer for NULL, not an empty string, so callers can tell the two
    // apart.
    EXPECT_EQ(CDataLayerBase::SqlText(st.GetPtr(), 0), nullptr);
}

TEST_F(DataLayerBaseTest, RollBackUndoesAndCommitKeeps)
{
    ConnectTo(MakeDatabase(dir));
    ASSERT_EQ(layer.BeginTransaction(), 1);
    layer.SqliteExec("DELETE FROM Foods");
    ASSERT_EQ(layer.RollBack(), 1);
    EXPECT_EQ(Count("SELECT count(*) FROM Foods"), 1);

    ASSERT_EQ(layer.BeginTransaction(), 1);
    layer.SqliteExec("DELETE FROM Foods");
    ASSERT_EQ(layer.Commit(), CDataLayerBase::eCommitOk);
    EXPECT_EQ(Count("SELECT count(*) FROM Foods"), 0);
    // After a successful commit no transaction is open, so a second Commit reports failed.
    EXPECT_EQ(layer.Commit(), CDataLayerBase::eCommitFailed) << "no transaction is open";
}

TEST_F(DataLayerBaseTest, CommitReportsBusyWhileAnotherConnectionReadsAndKeepsTheTransaction)
{
    const fs::path path = MakeDatabase(dir);
    ConnectTo(path);
    layer.SetBusyTimeout(50);

    CDataLayer reader;
    ASSERT_EQ(reader.Connect(path.wstring().c_str()), CDataLayerBase::eConnectOk);
    CAutoPtr<sqlite3_stmt> pending = reader.SqlitePrepare("SELECT * FROM Foods");
    // While the reader's stepped statement stays open, it keeps a shared lock that blocks the
    // writer's commit.
    ASSERT_EQ(reader.SqliteStep(pending.GetPtr()), 1); // holds a shared lock while the statement is open

    ASSERT_EQ(layer.BeginTransaction(), 1);
    layer.SqliteExec("INSERT INTO Foods VALUES (NULL, 'Pear', 1003, 1, 1)");
    // The commit waits 50 ms and then reports busy instead of throwing. The transaction stays
    // open, so the same Commit can be tried again.
    EXPECT_EQ(layer.Commit(), CDataLayerBase::eCommitBusy);

    pending.Release();
    EXPECT_EQ(layer.Commit(), CDataLayerBase::eCommitOk) << "the transaction stays open after a busy commit";
    EXPECT_EQ(Count("SELECT count(*) FROM Foods"), 2);
}

TEST_F(DataLayerBaseTest, WriterWaitsForTheOtherConnectionsLock)
{
    const fs::path path = MakeDatabase(dir);
    ConnectTo(path);
    CDataLayer other;
    ASSERT_EQ(other.Connect(path.wstring().c_str()), CDataLayerBase::eConnectOk);
    other.SetBusyTimeout(50);

    ASSERT_EQ(layer.BeginTransaction(), 1);
    // With the first layer inside a transaction, the second one cannot begin its own, and
    // BeginTransaction returns 0.
    EXPECT_EQ(other.BeginTransaction(), 0) << "the write lock is taken";
    try {
        other.SqliteExec("INSERT INTO Foods VALUES (NULL, 'Pear', 1003, 1, 1)");
        FAIL() << "a write during another writer's transaction must fail once the wait is over";
    } catch (const CDataLayerException& e) {
        // The write fails with SQLITE_BUSY after the 50 ms wait. Once the first layer commits, the
        // same insert succeeds.
        EXPECT_EQ(e.GetErrorCode(), SQLITE_BUSY);
    }
    ASSERT_EQ(layer.Commit(), CDataLayerBase::eCommitOk);
    EXPECT_NO_THROW(other.SqliteExec("INSERT INTO Foods VALUES (NULL, 'Pear', 1003, 1, 1)"));
}

class CountingFactory : public CStringHelperFactory
{
public:
    int created = 0;
    // Counts each helper it makes, so a test can see that the layer asked the factory.
    CAutoPtr<CStringHelper> Create() override
    {
        ++created;
        return CAutoPtr<CStringHelper>(new CDefaultStringHelper());
    }
};

TEST_F(DataLayerBaseTest, StringHelpersComeFromTheFactoryWhenOneIsSet)
{
    EXPECT_NE(layer.CreateStringHelper().GetPtr(), nullptr);
    auto* factory = new CountingFactory();
    // The layer takes the factory through CAutoPtr. The raw pointer is read afterwards, which
    // depends on the layer, alive for the whole test, keeping the factory.
    layer.SetStringHelperFactory(CAutoPtr<CStringHelperFactory>(factory));
    layer.CreateStringHelper();
    EXPECT_EQ(factory->created, 1);
}

} // namespace
