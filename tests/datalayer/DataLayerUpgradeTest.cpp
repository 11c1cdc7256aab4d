/*
 * Upgrades of old database files are checked against a small template file. Each test builds an
 * old file, connects layer, runs UpdateDatabase with the template and a ProgressRecorder, then
 * reads the result straight from the file with SQL. Dump and Layout turn a whole file into text,
 * so "nothing changed" and "same layout as a new file" become string comparisons. The clock is
 * pinned to kNow in SetUp and released in TearDown, so the Created and Modified stamps written
 * during an upgrade are a known number. The last test checks the template's name matching on its
 * own, with no upgrade.
 */
#include "DataLayer.h"
#include "FixtureDatabase.h"
#include "IDlgDBUpdateProgress.h"
#include "OldDatabases.h"
#include "Schema.h"
#include "TemplateDataLayer.h"
#include "TestHome.h"

#include <Clock.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace fixture;

namespace {

// The value is an OLE date, a count of days as a double. The tests compare Created and Modified
// with the literal 46366.5, so the two must stay equal.
constexpr double kNow = 46366.5;

// Each name passed to SetTableName is kept in order, and each percent is filed under the table
// named last, so the upgrade must name a table before it reports progress for that table.
class ProgressRecorder : public IDlgDBUpdateProgress
{
public:
    std::vector<std::wstring> tables;
    std::map<std::wstring, std::vector<int>> steps;

    void SetTableName(const wchar_t* table) override { tables.emplace_back(table); }
    void SetProgress(int percent) override { steps[tables.back()].push_back(percent); }
};

// Everything a file holds, as text: the schema and every row of every table.
std::string Dump(const fs::path& path)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    std::string dump;
    std::vector<std::string> tables;
    sqlite3_stmt* st = nullptr;
    // Schema rows come in name order as type|name|sql|; a NULL sql is printed as "NULL", so
    // entries without SQL text still show in the dump.
    sqlite3_prepare_v2(db, "SELECT type, name, sql FROM sqlite_master ORDER BY name", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < 3; ++c) {
            const unsigned char* text = sqlite3_column_text(st, c);
            dump += text ? reinterpret_cast<const char*>(text) : "NULL";
            dump += '|';
        }
        dump += '\n';
        // Names of type 'table' are collected for the row pass; indexes and triggers appear only
        // in the schema lines.
        if (std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "table")
            tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    }
    sqlite3_finalize(st);
    for (const std::string& table : tables) {
        // ORDER BY 1 sorts by the first column, so the same rows always print in the same order
        // and two dumps compare as strings.
        sqlite3_prepare_v2(db, ("SELECT * FROM " + table + " ORDER BY 1").c_str(), -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                const unsigned char* text = sqlite3_column_text(st, c);
                dump += text ? reinterpret_cast<const char*>(text) : "NULL";
                dump += '|';
            }
            dump += '\n';
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return dump;
}

class DataLayerUpgradeTest : public ::testing::Test
{
protected:
    fs::path dir = testsupport::MakeScratchDir("upgrade");
    fs::path path = dir / "old.dat";
    fs::path templatePath = dir / "template.ENU";
    CDataLayer layer;
    // Connected once in SetUp; every upgrade in a test matches factory names against this one
    // template.
    CTemplateDataLayer templateDb;
    ProgressRecorder progress;

    void SetUp() override
    {
        MakeSmallTemplate(templatePath);
        ASSERT_EQ(templateDb.Connect(templatePath.wstring().c_str()), CDataLayerBase::eConnectOk);
        platform::PinNow(platform::OleDateToFileTime(kNow));
    }
    void TearDown() override { platform::UnpinNow(); }

    void Connect() { ASSERT_EQ(layer.Connect(path.wstring().c_str()), CDataLayerBase::eConnectOk); }
    // Every upgrade asks for step 2 with app version "2.1"; the tests expect 1 for success and 0
    // for failure.
    int Upgrade() { return layer.UpdateDatabase(L"2.1", 2, templateDb, &progress); }
    double Number(const std::string& sql) { return QueryNumber(path, sql.c_str()); }
    // The query is wrapped as a scalar subquery: "SELECT (SELECT CategoryId FROM Foods WHERE ...)
    // IS NULL" gives 1 when the value is NULL. It also gives 1 when no row matches, because an
    // empty subquery is NULL.
    bool IsNull(const std::string& sql) { return Number("SELECT (" + sql + ") IS NULL") == 1; }
};

TEST_F(DataLayerUpgradeTest, Version1BecomesVersion2WithRefIDsAndRewrittenReferences)
{
    MakeVersion1Database(path);
    Connect();
    ASSERT_EQ(layer.GetDBVersion(), 1);
    ASSERT_EQ(Upgrade(), 1);
    // The version is read at connection time, so this connection still reports 1 and the next
    // Connect reads the new one.
    EXPECT_EQ(layer.GetDBVersion(), 1) << "read again at the next connection";

    // The version row, with a store identity of its own.
    Connect();
    EXPECT_EQ(layer.GetDBVersion(), 2);
    EXPECT_NE(layer.GetStoreID(), 0u);
    EXPECT_EQ(Number("SELECT count(*) FROM VersionInfo"), 3);
    // The new version row carries the store identity that layer reports after reconnecting.
    EXPECT_EQ(Number("SELECT StoreID FROM VersionInfo WHERE DbVersion=2 AND AppVersion='2.1'"),
              layer.GetStoreID());

    // Factory items take the template's RefIDs, by kind and exact name.
    EXPECT_EQ(Number("SELECT RefID FROM Categories WHERE Description='Fruit'"), kTemplateFruit);
    EXPECT_EQ(Number("SELECT RefID FROM Foods WHERE Description='Apple'"), kTemplateApple);
    EXPECT_EQ(Number("SELECT RefID FROM Foods WHERE Description='Milk, whole'"), kTemplateMilk);
    EXPECT_EQ(Number("SELECT RefID FROM Exercises WHERE Description='Hiking'"), kTemplateHiking);
    // "Walking: 4mph (brisk)" is not exactly the factory name.
    EXPECT_GE(Number("SELECT RefID FROM Exercises WHERE Description LIKE 'Walking%'"),
              schema::kFactoryRefIDLimit);

    // Every row has a RefID of its own, unique across all tables, and user rows are dated now.
    std::multiset<double> refIDs;
    // Each table is read on its own connection. Comparing the multiset's size with the set built
    // from it proves that no RefID repeats, across tables as well as within one.
    for (const char* table :
         {"Categories", "Foods", "Exercises", "CustomMeals", "Profiles", "Journal", "Activity"}) {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, (std::string("SELECT RefID FROM ") + table).c_str(), -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            refIDs.insert(sqlite3_column_int64(st, 0));
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    EXPECT_EQ(refIDs.size(), std::set<double>(refIDs.begin(), refIDs.end()).size());
    // 24 rows in all, counted per table in the order of the list above: 2+6+3+3+2+3+5.
    EXPECT_EQ(refIDs.size(), 2u + 6 + 3 + 3 + 2 + 3 + 5);
    EXPECT_EQ(Number("SELECT count(*) FROM Activity WHERE Created=46366.5 AND Modified=46366.5"), 5);
    EXPECT_EQ(Number("SELECT count(*) FROM Categories WHERE Description='My snacks' AND Created=46366.5"), 1);

    // References now hold RefIDs; dangling ones are NULL; the special categories stay.
    const std::string anna = "(SELECT RefID FROM Profiles WHERE Description='Anna')";
    EXPECT_EQ(Number("SELECT CategoryId FROM Foods WHERE Description='Apple'"), kTemplateFruit);
    EXPECT_EQ(Number("SELECT CategoryId FROM Foods WHERE Description='Granola bar'"),
              Number("SELECT RefID FROM Categories WHERE Description='My snacks'"));
    // These category values are kept as they were and not mapped through the old row numbers.
    EXPECT_EQ(Number("SELECT CategoryId FROM Foods WHERE Description='Lunch box'"), 30000);
    EXPECT_EQ(Number("SELECT CategoryId FROM Foods WHERE Description='Water'"), 0);
    EXPECT_TRUE(IsNull("SELECT CategoryId FROM Foods WHERE Description='Orphan cookie'"));
    const std::string lunch = "(SELECT RefID FROM Foods WHERE Description='Lunch box')";
    EXPECT_EQ(Number("SELECT count(*) FROM CustomMeals WHERE ParentFoodId=" + lunch), 3);
    EXPECT_EQ(Number("SELECT count(*) FROM CustomMeals WHERE ChildFoodId=100001 AND NumUnits=1"), 1);
    EXPECT_TRUE(IsNull("SELECT ChildFoodId FROM CustomMeals WHERE ServingWeight=10"));
    EXPECT_EQ(Number("SELECT count(*) FROM Journal WHERE ProfileId=" + anna), 1);
    EXPECT_TRUE(IsNull("SELECT ProfileId FROM Journal WHERE Weight=150"));
    EXPECT_EQ(Number("SELECT ReferenceId FROM Activity WHERE Description='Apple'"), kTemplateApple);
    EXPECT_EQ(Number("SELECT ReferenceId FROM Activity WHERE Description='Hiking'"), kTemplateHiking);
    EXPECT_EQ(Number("SELECT ReferenceId FROM Activity WHERE Description='Trampoline'"),
              Number("SELECT RefID FROM Exercises WHERE Description='Trampoline'"));
    EXPECT_EQ(Number("SELECT ReferenceId FROM Activity WHERE Description='Gardening'"), 42);
    EXPECT_TRUE(IsNull("SELECT ReferenceId FROM Activity WHERE Description='Cookie'"));
    EXPECT_EQ(Number("SELECT count(*) FROM Activity WHERE ProfileId=" + anna), 3);

    // Nothing else changed, and the data layer reads the new file.
    CProfile profile;
    // Loading through layer by the new RefID shows that the data layer reads the upgraded file and
    // that the profile's other fields survived.
    profile.SetRefID(static_cast<uint32_t>(Number("SELECT RefID FROM Profiles WHERE Description='Anna'")));
    ASSERT_EQ(layer.Load(&profile), 1);
    EXPECT_STREQ(profile.GetNotes(), L"notes");
    EXPECT_EQ(profile.GetDietGoalTargetWeight(), 130);
    // No tmp tables are left behind, and the index on Activity is present after the rebuild.
    EXPECT_EQ(Number("SELECT count(*) FROM sqlite_master WHERE name LIKE 'tmp%'"), 0);
    EXPECT_EQ(Number("SELECT count(*) FROM sqlite_master WHERE name='IX_Activity_ProfileDate'"), 1);
}

TEST_F(DataLayerUpgradeTest, ASecondRowOfAFactoryNameGetsANewIdentityNotItsRowNumber)
{
    MakeVersion1Database(path);
    // Row 4 of two tables: a second "Fruit" category and a second "Hiking" exercise, and a food that
    // names that category by its row number.
    Exec(
        path,
        "INSERT INTO Categories VALUES (4, 'Fruit', 5, 0);"
        "INSERT INTO Exercises VALUES (4, 'Hiking', 0.05);"
        "INSERT INTO Foods VALUES (40, 'Plum', 4, 46, 0.7, 0.3, 11, 1.4, '1 fruit', 66, '', 0, 1, 0, '', 0)");
    Connect();
    ASSERT_EQ(Upgrade(), 1);

    for (const char* kind :
         {"Categories WHERE Description='Fruit'", "Exercises WHERE Description='Hiking'"}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(Number(std::string("SELECT count(*) FROM ") + kind), 2);
        // Of two rows with the same factory name, one takes the template RefID, and the other gets
        // one at or above 1000000.
        EXPECT_EQ(Number(std::string("SELECT count(*) FROM ") + kind + " AND RefID<1000000"), 1)
            << "one takes the factory RefID";
        EXPECT_EQ(Number(std::string("SELECT count(*) FROM ") + kind + " AND RefID>=1000000"), 1)
            << "the other a new one";
    }
    // The outer query returns a row only for a RefID that occurs more than once in the eight
    // tables, DeletedItems included, each with a count of at least 2.
    EXPECT_EQ(
        Number("SELECT count(*) FROM (SELECT RefID FROM Categories UNION ALL SELECT RefID FROM Foods UNION "
               "ALL SELECT RefID FROM Exercises UNION ALL SELECT RefID FROM CustomMeals UNION ALL SELECT "
               "RefID FROM Profiles UNION ALL SELECT RefID FROM Journal UNION ALL SELECT RefID FROM Activity "
               "UNION ALL SELECT RefID FROM DeletedItems) GROUP BY RefID HAVING count(*) > 1"),
        0);
    // Plum named category row 4 by its row number, so after the upgrade it must hold that row's
    // new RefID and not the factory Fruit's.
    EXPECT_EQ(Number("SELECT CategoryId FROM Foods WHERE Description='Plum'"),
              Number("SELECT RefID FROM Categories WHERE Id=4"));
}

// The layout of a file as SQLite reports it: per table its columns (PRAGMA table_info) and its indexes
// with their columns.
std::string Layout(const fs::path& path)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    const auto rows = [db](const std::string& sql) {
        std::string text;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                const unsigned char* value = sqlite3_column_text(st, c);
                text += value ? reinterpret_cast<const char*>(value) : "NULL";
                text += '|';
            }
            text += '\n';
        }
        sqlite3_finalize(st);
        return text;
    };
    std::string layout;
    std::string tables = rows("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name");
    // Each name comes back from rows as "name|\n", so splitting on "|\n" walks them:
    // "Foods|\nJournal|\n" gives "Foods", then "Journal".
    for (size_t start = 0, end; (end = tables.find("|\n", start)) != std::string::npos; start = end + 2) {
        const std::string table = tables.substr(start, end - start);
        layout += "table " + table + "\n" + rows("SELECT * FROM pragma_table_info('" + table + "')");
        layout += rows("SELECT il.name, il.[unique], il.origin, il.partial, group_concat(ii.name) FROM "
                       "pragma_index_list('" +
                       table +
                       "') il, pragma_index_info(il.name) ii GROUP BY il.name "
                       "ORDER BY il.name");
    }
    sqlite3_close(db);
    return layout;
}

TEST_F(DataLayerUpgradeTest, AnUpgradedFileHasTheLayoutOfANewOne)
{
    const fs::path fresh = dir / "new.dat";
    MakeEmptyDatabase(fresh, 1);
    CDataLayer freshLayer; // connecting adds what every connection adds
    ASSERT_EQ(freshLayer.Connect(fresh.wstring().c_str()), CDataLayerBase::eConnectOk);
    const std::string expected = Layout(fresh);
    ASSERT_NE(expected.find("table DeletedItems"), std::string::npos);

    // Each old format is built from scratch after the previous file is removed, and each must end
    // with exactly the layout of the fresh file.
    for (const auto make : {&MakeVersion0Database, &MakeVersion1Database}) {
        fs::remove(path);
        make(path);
        Connect();
        ASSERT_EQ(Upgrade(), 1);
        // Layout opens the file on a connection of its own, so layer lets go of the file first.
        layer.Disconnect();
        EXPECT_EQ(Layout(path), expected);
    }
}

TEST_F(DataLayerUpgradeTest, ProgressNamesEveryTableInOrderAndReachesAHundred)
{
    MakeVersion1Database(path);
    Connect();
    ASSERT_EQ(Upgrade(), 1);
    EXPECT_EQ(progress.tables,
              (std::vector<std::wstring>{L"Categories", L"Foods", L"Exercises", L"CustomMeals", L"Profiles",
                                         L"Journal", L"Activity"}));
    // Every table reports at least a start and an end: 0 first, 100 last, and never going down in
    // between.
    for (const auto& [table, steps] : progress.steps) {
        SCOPED_TRACE(std::string(table.begin(), table.end()));
        ASSERT_GE(steps.size(), 2u);
        EXPECT_EQ(steps.front(), 0);
        EXPECT_EQ(steps.back(), 100);
        EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()));
    }
    // Foods: six rows, integer steps.
    EXPECT_EQ(progress.steps[L"Foods"], (std::vector<int>{0, 16, 33, 50, 66, 83, 100}));
}

TEST_F(DataLayerUpgradeTest, AnEmptyTableIsReportedComplete)
{
    MakeVersion1Database(path);
    Exec(path, "DELETE FROM CustomMeals");
    Connect();
    ASSERT_EQ(Upgrade(), 1);
    // An empty table has no per-row steps, so only the start 0 and the end 100 are reported.
    EXPECT_EQ(progress.steps[L"CustomMeals"], (std::vector<int>{0, 100}));
}

TEST_F(DataLayerUpgradeTest, Version0GetsCorrectedRatesMetricServingsAndTwoVersionRows)
{
    MakeVersion0Database(path);
    Connect();
    ASSERT_EQ(layer.GetDBVersion(), 0);
    ASSERT_EQ(Upgrade(), 1);
    Connect();
    // A version 0 file goes through both steps in one call and gets a version row for 1 and
    // another for 2.
    EXPECT_EQ(layer.GetDBVersion(), 2);
    EXPECT_EQ(Number("SELECT count(*) FROM VersionInfo WHERE DbVersion=1 AND AppVersion='2.1'"), 1);
    EXPECT_EQ(Number("SELECT count(*) FROM VersionInfo WHERE DbVersion=2 AND AppVersion='2.1'"), 1);

    EXPECT_DOUBLE_EQ(Number("SELECT CaloriesPerMinute FROM Exercises WHERE Description='Hiking'"), 0.05);
    EXPECT_DOUBLE_EQ(
        Number("SELECT CaloriesPerMinute FROM Exercises WHERE Description LIKE 'Walking: 4mph%'"), 0.04);
    EXPECT_DOUBLE_EQ(Number("SELECT CaloriesPerMinute FROM Exercises WHERE Description='Trampoline'"), 0.03);

    struct Case
    {
        const char* food;
        const char* unit3;
        double weight3;
    };
    // Each Weight3 is scaled from a weight the food already has. For example, 240 g per cup of
    // 236.58824 ml gives 250*240/236.58824, about 253.6 g for "250 ml".
    const Case cases[] = {
        {"Yogurt, plain", "250 ml", 250.0 * 240 / 236.58824}, // about 253.6 g
        {"Orange juice", "50 ml", 50.0 * 31 / 29.57353},      {"Olive oil", "15 ml", 15.0 * 13.5 / 14.786765},
        {"Ground beef", "1 kg", 1.0 * 454 / 0.45359236},      {"Cheddar", "25 g", 25.0 * 28 / 28.349523},
        {"Peas", "250 ml", 250.0 * 320 / (2 * 236.58824)}, // "2 cup, frozen": two cups weigh 320 g
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.food);
        const std::string where = std::string(" FROM Foods WHERE Description='") + c.food + "'";
        EXPECT_EQ(Number("SELECT Unit3='" + std::string(c.unit3) + "'" + where), 1);
        EXPECT_NEAR(Number("SELECT Weight3" + where), c.weight3, 0.01);
    }
    EXPECT_NEAR(Number("SELECT Weight3 FROM Foods WHERE Description='Yogurt, plain'"), 253.6, 0.05);
    // Cake gets no metric serving, so its Unit3 stays NULL.
    EXPECT_TRUE(IsNull("SELECT Unit3 FROM Foods WHERE Description='Cake'"));
}

TEST_F(DataLayerUpgradeTest, AFailurePartWayLeavesTheFileAsItWas)
{
    MakeVersion1Database(path);
    // The last table's rebuild will fail: its temporary table exists already.
    Exec(path, "CREATE TABLE tmpActivity (x)");
    const std::string before = Dump(path);
    Connect();
    EXPECT_EQ(Dump(path), before) << "connecting an old file writes nothing";
    EXPECT_EQ(layer.GetLastErrorCode(), SQLITE_OK);
    // The upgrade fails on the last table, and the matching dump shows that the tables already
    // rebuilt were rolled back too.
    EXPECT_EQ(Upgrade(), 0);
    EXPECT_EQ(Dump(path), before);
    EXPECT_EQ(layer.GetLastErrorCode(), SQLITE_ERROR);
    EXPECT_NE(layer.GetLastErrorMessage().find("tmpActivity"), std::string::npos)
        << layer.GetLastErrorMessage();
    layer.Disconnect();
    // The dump holds row data as well as the schema, so the equal dumps above prove the rows were
    // untouched.
    EXPECT_NE(before.find("Orphan cookie"), std::string::npos);
    Connect();
    EXPECT_EQ(layer.GetDBVersion(), 1);
    // BeginTransaction succeeding on a new connection shows that the failed upgrade left no
    // transaction open.
    EXPECT_EQ(layer.BeginTransaction(), 1) << "no transaction was left open";
    layer.RollBack();
}

TEST_F(DataLayerUpgradeTest, CurrentFileCommitsAnEmptyTransaction)
{
    MakeDatabase(path);
    Connect();
    const std::string before = Dump(path);
    // A file already at the current version returns 1, changes nothing and names no table in the
    // progress.
    EXPECT_EQ(Upgrade(), 1);
    EXPECT_EQ(Dump(path), before);
    EXPECT_TRUE(progress.tables.empty());
}

TEST_F(DataLayerUpgradeTest, UnknownStepsAndMissingConnectionsFail)
{
    MakeDatabase(path);
    // This adds a version row that makes the file report version 3.
    Exec(path, "INSERT INTO VersionInfo VALUES (2, 3, '9.0', 1)");
    Connect();
    ASSERT_EQ(layer.GetDBVersion(), 3);
    const std::string before = Dump(path);
    // Step 4 is one the data layer has no upgrade for: the call returns 0 and the file stays the
    // same.
    EXPECT_EQ(layer.UpdateDatabase(L"2.1", 4, templateDb, nullptr), 0);
    EXPECT_EQ(Dump(path), before);

    CDataLayer unconnected;
    // Without a connection the upgrade fails at once with 0.
    EXPECT_EQ(unconnected.UpdateDatabase(L"2.1", 2, templateDb, nullptr), 0);
}

TEST(TemplateDataLayerTest, MatchesByKindAndExactName)
{
    const fs::path path = testsupport::MakeScratchDir("template") / "template.ENU";
    MakeSmallTemplate(path);
    CTemplateDataLayer templateDb;

    CFood notConnected;
    notConnected.SetDescription(L"Apple");
    // A template that is not connected matches nothing and returns 0.
    EXPECT_EQ(templateDb.CheckRefID(&notConnected), 0);

    ASSERT_EQ(templateDb.Connect(path.wstring().c_str()), CDataLayerBase::eConnectOk);
    // Food checks are made between PrepareFoodRefIDCheck and FinishFoodRefIDCheck; the category
    // check is made only after Finish.
    templateDb.PrepareFoodRefIDCheck();
    struct Case
    {
        const wchar_t* name;
        uint32_t food, exercise;
    };
    // Only exact spelling matches, so a change of case or a trailing space finds nothing. "Hiking"
    // names both a food and an exercise, and each kind gets its own RefID.
    const Case cases[] = {
        {L"Apple", kTemplateApple, 0},
        {L"apple", 0, 0},
        {L"Apple ", 0, 0},
        {L"Hiking", 100003, kTemplateHiking},
    };
    for (const Case& c : cases) {
        CFood food;
        food.SetDescription(c.name);
        food.SetRefID(77);
        EXPECT_EQ(templateDb.CheckRefID(&food), c.food != 0);
        // A food that matches nothing keeps the 77 set above; an exercise that matches nothing
        // still reads 0.
        EXPECT_EQ(food.GetRefID(), c.food ? c.food : 77u) << "a non-match keeps its RefID";
        CExercise exercise;
        exercise.SetDescription(c.name);
        EXPECT_EQ(templateDb.CheckRefID(&exercise), c.exercise != 0);
        EXPECT_EQ(exercise.GetRefID(), c.exercise);
    }
    templateDb.FinishFoodRefIDCheck();
    CCategory fruit;
    fruit.SetDescription(L"Fruit");
    EXPECT_EQ(templateDb.CheckRefID(&fruit), 1);
    EXPECT_EQ(fruit.GetRefID(), kTemplateFruit);
}

} // namespace
