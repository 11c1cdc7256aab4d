// The template database as the build made it: the file every new user database starts from.
#include "DataLayer.h"
#include "FixtureDatabase.h"
#include "OldDatabases.h"
#include "Schema.h"
#include "TemplateDataLayer.h"
#include "TestHome.h"

#include <gtest/gtest.h>

#include <string>

namespace fs = std::filesystem;
using fixture::QueryNumber;

namespace {

const fs::path kTemplate = NUTRILOG_TEMPLATE_PATH;

double Number(const std::string& sql)
{
    return QueryNumber(kTemplate, sql.c_str());
}

TEST(TemplateDatabaseTest, IsACurrentDatabaseWithoutAStoreIdentity)
{
    // A copy, so that connecting (which may add indexes) never touches the built file.
    const fs::path copy = testsupport::MakeScratchDir("template") / "copy.dat";
    fs::copy_file(kTemplate, copy);
    CDataLayer layer;
    ASSERT_EQ(layer.Connect(copy.wstring().c_str()), CDataLayerBase::eConnectOk);
    EXPECT_EQ(layer.GetDBVersion(), schema::kCurrentVersion);
    EXPECT_EQ(layer.GetStoreID(), 0u);
    EXPECT_EQ(Number("SELECT count(*) FROM VersionInfo"), 1);
    EXPECT_EQ(Number("SELECT count(*) FROM sqlite_master WHERE type='index' AND name LIKE 'IX_%'"),
              schema::kCreateIndexCount);
    for (const char* table : {"Profiles", "CustomMeals", "Journal", "Activity", "DeletedItems"})
        EXPECT_EQ(Number(std::string("SELECT count(*) FROM ") + table), 0) << table;
}

TEST(TemplateDatabaseTest, HoldsEnoughFactoryDataInEveryGroup)
{
    EXPECT_GE(Number("SELECT count(*) FROM Foods"), 500);
    EXPECT_GE(Number("SELECT count(*) FROM Exercises"), 60);
    EXPECT_GE(Number("SELECT count(*) FROM Categories WHERE IsMenu=1"), 5);
    for (int group = 1; group <= 7; ++group) {
        SCOPED_TRACE(group);
        EXPECT_GE(
            Number("SELECT count(*) FROM Categories WHERE IsMenu=0 AND FoodGroup=" + std::to_string(group)),
            1);
        EXPECT_GE(
            Number("SELECT count(*) FROM Foods JOIN Categories ON Foods.CategoryId=Categories.RefID WHERE "
                   "FoodGroup=" +
                   std::to_string(group)),
            20);
    }
    EXPECT_EQ(Number("SELECT count(*) FROM Foods WHERE CategoryId NOT IN (SELECT RefID FROM Categories)"), 0);
    EXPECT_EQ(Number("SELECT count(*) FROM Foods WHERE Weight1<=0 OR Calories<0"), 0);
    EXPECT_GE(Number("SELECT count(*) FROM Foods WHERE Unit3='250 ml' AND Weight3>0"), 10)
        << "metric servings derived from the household ones";
    EXPECT_EQ(Number("SELECT count(*) FROM Foods WHERE Unit3<>'' AND NOT Weight3>0"), 0);
}

TEST(TemplateDatabaseTest, ExercisesTheUpgradeCorrectsHaveTheirExactRates)
{
    const std::pair<const char*, double> rates[] = {
        {"Walking: 4mph", 0.04},       {"Walking: 3mph", 0.03}, {"Aerobics: Moderate", 0.04},
        {"Aerobics: Vigorous", 0.056}, {"Hiking", 0.05},
    };
    for (auto [name, rate] : rates)
        EXPECT_DOUBLE_EQ(
            Number(std::string("SELECT CaloriesPerMinute FROM Exercises WHERE Description='") + name + "'"),
            rate)
            << name;
    EXPECT_EQ(Number("SELECT count(*) FROM Exercises WHERE CaloriesPerMinute<0.01 OR CaloriesPerMinute>0.2"),
              0);
}

TEST(TemplateDatabaseTest, FactoryRowsAreOldAndTheirRefIDsUniqueAcrossTables)
{
    const std::string all = "SELECT RefID, Created, Modified FROM Categories UNION ALL "
                            "SELECT RefID, Created, Modified FROM Foods UNION ALL "
                            "SELECT RefID, Created, Modified FROM Exercises";
    EXPECT_EQ(Number("SELECT count(*) FROM (" + all + ")"),
              Number("SELECT count(DISTINCT RefID) FROM (" + all + ")"));
    EXPECT_EQ(Number("SELECT count(*) FROM (" + all + ") WHERE Created>39598 OR Modified>39598"), 0);
    EXPECT_EQ(Number("SELECT count(*) FROM (" + all + ") WHERE RefID<=0 OR RefID>=" +
                     std::to_string(schema::kFactoryRefIDLimit) + " OR RefID=30000"),
              0);
}

TEST(TemplateDatabaseTest, AnOldDatabaseTakesTheFactoryRefIDsOfTheShippedTemplate)
{
    const fs::path path = testsupport::MakeScratchDir("template-upgrade") / "old.dat";
    fixture::MakeVersion1Database(path);
    CTemplateDataLayer templateDb;
    ASSERT_EQ(templateDb.Connect(kTemplate.wstring().c_str()), CDataLayerBase::eConnectOk);
    CDataLayer layer;
    ASSERT_EQ(layer.Connect(path.wstring().c_str()), CDataLayerBase::eConnectOk);
    ASSERT_EQ(layer.UpdateDatabase(L"1.0", 2, templateDb, nullptr), 1);
    for (const char* table : {"Foods", "Exercises"}) {
        const std::string name = std::string(table) == "Foods" ? "Milk, whole" : "Hiking";
        EXPECT_EQ(
            QueryNumber(
                path,
                (std::string("SELECT RefID FROM ") + table + " WHERE Description='" + name + "'").c_str()),
            Number(std::string("SELECT RefID FROM ") + table + " WHERE Description='" + name + "'"))
            << name;
    }
}

} // namespace
