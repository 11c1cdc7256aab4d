// Writes of several statements are whole or not at all: a failure of any statement (made to fail with a
// trigger) leaves the file byte for byte as it was, and a guard inside a caller's transaction undoes
// only its own part.
#include "DataLayerTransaction.h"
#include "DataLayer.h"
#include "FixtureDatabase.h"
#include "TestHome.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <string>

namespace fs = std::filesystem;
using namespace fixture;

namespace {

class DataLayerTransactionTest : public ::testing::Test
{
protected:
    fs::path path = testsupport::MakeScratchDir("tx") / "nutrilog.dat";
    CDataLayer layer;

    void SetUp() override
    {
        // The file must exist before Connect opens it; a failed ASSERT here stops gtest from
        // running the test body on a broken fixture.
        MakeDatabase(path);
        ASSERT_EQ(layer.Connect(path.wstring().c_str()), CDataLayerBase::eConnectOk);
    }

    // The query goes by file path rather than through layer, so the checks read what the file
    // holds once a write has been committed.
    double Number(const std::string& sql) { return QueryNumber(path, sql.c_str()); }
    // Makes every statement that the trigger watches fail, as a full disk or a lock would.
    void Refuse(const std::string& when)
    {
        // RAISE(ABORT) fails the statement with SQLITE_CONSTRAINT and the text 'refused', which
        // the first test checks. The clause is pasted into the SQL, so "BEFORE DELETE ON Activity"
        // gives "CREATE TRIGGER refuse BEFORE DELETE ON Activity BEGIN ... END". The fixed name
        // lets a test drop the old trigger before making another.
        Exec(path, ("CREATE TRIGGER refuse " + when + " BEGIN SELECT RAISE(ABORT, 'refused'); END").c_str());
    }
};

// Only the RefID is set before Delete; the tests expect 1 when the delete goes through and 0 when
// it fails.
int DeleteProfile(CDataLayer& db, uint32_t refID)
{
    CProfile profile;
    profile.SetRefID(refID);
    return db.Delete(&profile);
}

int DeleteFood(CDataLayer& db, uint32_t refID)
{
    CFood food;
    food.SetRefID(refID);
    // Unlike the other two helpers, this one loads the stored food first, so Delete gets the whole
    // record and not only its RefID.
    db.Load(&food);
    return db.Delete(&food);
}

int DeleteActivity(CDataLayer& db, uint32_t refID)
{
    CActivity activity;
    activity.SetRefID(refID);
    return db.Delete(&activity);
}

// One row of the table-driven test: name labels the SCOPED_TRACE, trigger is the clause given to
// Refuse, and write runs the operation that must fail.
struct FailureCase
{
    const char* name;
    const char* trigger; // the statement that fails
    std::function<int(CDataLayer&)> write;
};

// The WHEN clauses narrow the DeletedItems trigger to the log rows of one table or one column, so
// only that log insert fails and the other log inserts of the same write go through.
const FailureCase kFailures[] = {
    {"ProfileWhenItsActivitiesCannotGo", "BEFORE DELETE ON Activity",
     [](CDataLayer& db) { return DeleteProfile(db, kProfileAnna); }},
    {"ProfileWhenTheLastLogRowIsLost", "BEFORE INSERT ON DeletedItems WHEN NEW.tableName='Journal'",
     [](CDataLayer& db) { return DeleteProfile(db, kProfileAnna); }},
    {"CustomMealWhenItsComponentsCannotGo", "BEFORE DELETE ON CustomMeals",
     [](CDataLayer& db) { return DeleteFood(db, kFoodLunchMeal); }},
    {"CustomMealWhenTheUsesLogRowIsLost", "BEFORE INSERT ON DeletedItems WHEN NEW.idColName='ChildFoodId'",
     [](CDataLayer& db) { return DeleteFood(db, kFoodLunchMeal); }},
    {"RecordWhenItsLogRowIsLost", "BEFORE INSERT ON DeletedItems",
     [](CDataLayer& db) { return DeleteActivity(db, kActivityAnnaHike); }},
    {"OldDataWhenTheJournalCannotGo", "BEFORE DELETE ON Journal",
     [](CDataLayer& db) { return db.DeleteOldData(kProfileAnna, kDay1, kDay2 + 1); }},
    {"AllDataWhenTheProfilesCannotGo", "BEFORE DELETE ON Profiles",
     [](CDataLayer& db) { return db.DeleteAllData(); }},
};

TEST_F(DataLayerTransactionTest, AFailedStatementLeavesTheWholeFileAsItWas)
{
    // All cases share one connection and one file. Each case drops the previous trigger first, and
    // since every write must fail, the file is the same at the start of each case.
    for (const FailureCase& failure : kFailures) {
        SCOPED_TRACE(failure.name);
        Exec(path, "DROP TRIGGER IF EXISTS refuse");
        Refuse(failure.trigger);
        // Comparing raw bytes catches any change that reached the file, not only changes to rows
        // the test thinks to query. The non-empty check keeps two failed reads from comparing
        // equal.
        const std::string before = testsupport::ReadWholeFile(path);
        ASSERT_FALSE(before.empty());

        EXPECT_EQ(failure.write(layer), 0);
        EXPECT_EQ(testsupport::ReadWholeFile(path), before);
        // SQLITE_CONSTRAINT plus the 'refused' text show the failure came from the trigger, not
        // from some other error.
        EXPECT_EQ(layer.GetLastErrorCode(), SQLITE_CONSTRAINT);
        EXPECT_NE(layer.GetLastErrorMessage().find("refused"), std::string::npos)
            << layer.GetLastErrorMessage();

        // The connection is left usable: no transaction is still open.
        EXPECT_NE(sqlite3_get_autocommit(layer.GetDB()), 0);
    }
}

TEST_F(DataLayerTransactionTest, AFailedOperationInsideACallersTransactionUndoesOnlyItsOwnPart)
{
    // Only the Journal delete is refused, so deleting Ben's lunch activity succeeds while deleting
    // Anna's profile fails.
    Refuse("BEFORE DELETE ON Journal");
    ASSERT_EQ(layer.BeginTransaction(), 1);
    EXPECT_EQ(DeleteActivity(layer, kActivityBenLunch), 1);
    EXPECT_EQ(DeleteProfile(layer, kProfileAnna), 0);
    // The Commit still succeeds after the failed delete, so that failure rolled back only its own
    // work and left the caller's transaction open. The literal RefIDs 703 and 100 below must match
    // kActivityBenLunch and kProfileAnna.
    ASSERT_EQ(layer.Commit(), CDataLayerBase::eCommitOk);

    EXPECT_EQ(Number("SELECT count(*) FROM Activity WHERE RefID=703"), 0) << "the caller's delete stands";
    EXPECT_EQ(Number("SELECT count(*) FROM DeletedItems WHERE delRecRefID=703"), 1);
    EXPECT_EQ(Number("SELECT count(*) FROM Profiles WHERE RefID=100"), 1) << "the failed one left nothing";
    // Anna keeps all three activities and has no log row, so the partial profile delete was fully
    // undone.
    EXPECT_EQ(Number("SELECT count(*) FROM Activity WHERE ProfileId=100"), 3);
    EXPECT_EQ(Number("SELECT count(*) FROM DeletedItems WHERE delRecRefID=100"), 0);
}

TEST_F(DataLayerTransactionTest, GuardsCommitOnlyWhenAskedAndNestAsSavepoints)
{
    {
        CDataLayerTransaction outer(layer);
        // The first guard opens the transaction; a guard made while one is open reports IsNested
        // and acts as a savepoint inside it.
        EXPECT_FALSE(outer.IsNested());
        EXPECT_EQ(DeleteActivity(layer, kActivityAnnaHike), 1);
        {
            CDataLayerTransaction inner(layer);
            EXPECT_TRUE(inner.IsNested());
            layer.SqliteExec("DELETE FROM Journal");
            // no commit: the inner part is undone
        }
        {
            CDataLayerTransaction inner(layer);
            layer.SqliteExec("DELETE FROM Exercises WHERE RefID=401");
            // The inner commit keeps this delete, but it reaches the file only when outer commits.
            inner.Commit();
        }
        outer.Commit();
    }
    EXPECT_EQ(Number("SELECT count(*) FROM Activity WHERE RefID=701"), 0);
    // Journal still has its 3 rows: the uncommitted inner guard was undone without undoing the
    // hike delete made by outer.
    EXPECT_EQ(Number("SELECT count(*) FROM Journal"), 3);
    EXPECT_EQ(Number("SELECT count(*) FROM Exercises WHERE RefID=401"), 0);

    {
        // A guard destroyed without Commit rolls back, and afterwards the connection is back in
        // autocommit mode.
        CDataLayerTransaction abandoned(layer);
        EXPECT_EQ(DeleteActivity(layer, kActivityAnnaGarden), 1);
    }
    EXPECT_EQ(Number("SELECT count(*) FROM Activity WHERE RefID=702"), 1) << "never committed, so undone";
    EXPECT_NE(sqlite3_get_autocommit(layer.GetDB()), 0);
}

TEST_F(DataLayerTransactionTest, AGuardOnABusyFileThrowsAndWritesNothing)
{
    CDataLayer other;
    ASSERT_EQ(other.Connect(path.wstring().c_str()), CDataLayerBase::eConnectOk);
    // A second connection holds a transaction on the same file, so layer cannot get the write
    // access the guard needs.
    ASSERT_EQ(other.BeginTransaction(), 1);
    // With a 50 ms busy timeout, layer gives up almost at once instead of waiting for other.
    layer.SetBusyTimeout(50);

    // The guard reports the busy file by throwing from its constructor, and the SQLite code is
    // still readable through layer afterwards.
    EXPECT_THROW(CDataLayerTransaction guard(layer), CDataLayerException);
    EXPECT_EQ(layer.GetLastErrorCode(), SQLITE_BUSY);
    // A plain write fails too while other holds the file; after other rolls back, Ben's profile
    // row 101 is still there.
    EXPECT_EQ(DeleteProfile(layer, kProfileBen), 0);
    other.RollBack();
    EXPECT_EQ(Number("SELECT count(*) FROM Profiles WHERE RefID=101"), 1);
}

} // namespace
