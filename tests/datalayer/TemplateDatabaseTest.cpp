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

// The built template file, whose path comes from a compile-time definition. Tests that only query
// read it in place through Number; a test that connects a CDataLayer works on a copy.
const fs::path kTemplate = NUTRILOG_TEMPLATE_PATH;

// Passes the query to fixture::QueryNumber against the template and returns its numeric result.
// Text columns can only be checked through counts of matching rows.
double Number(const std::string& sql)
{
    return QueryNumber(kTemplate, sql.c_str());
}

// The copy must connect, report the current schema version and store ID 0. The other counts are
// read from the untouched built file, so the template itself must already carry one VersionInfo
// row and exactly kCreateIndexCount IX_ indexes, without relying on Connect. The five per-user
// tables must be empty.
TEST(TemplateDatabaseTest, IsACurrentDatabaseWithoutAStoreIdentity)
{
    // A copy, so that connecting (which may add indexes) never touches the built file.
    const fs::path copy = testsupport::MakeScratchDir("template") / "copy.dat";
    fs::copy_file(kTemplate, copy);
    CDataLayer layer;
    ASSERT_EQ(layer.Connect(copy.wstring().c_str()), CDataLayerBase::eConnectOk);
    EXPECT_EQ(layer.GetDBVersion(), schema::kCurrentVersion);
    EXPECT_EQ(layer.GetStoreID(), 0u);
    // Stored as the data layer reads text, so that no read converts it first.
    EXPECT_EQ(Number("SELECT count(*) FROM pragma_encoding WHERE encoding='UTF-8'"), 1);
    EXPECT_EQ(Number("SELECT count(*) FROM VersionInfo"), 1);
    EXPECT_EQ(Number("SELECT count(*) FROM sqlite_master WHERE type='index' AND name LIKE 'IX_%'"),
              schema::kCreateIndexCount);
    for (const char* table : {"Profiles", "CustomMeals", "Journal", "Activity", "DeletedItems"})
        EXPECT_EQ(Number(std::string("SELECT count(*) FROM ") + table), 0) << table;
}

// Lower bounds rather than exact counts, so the source data may grow. Each of groups 1 to 7 needs
// at least 3 non-menu categories and 100 foods, reached through the CategoryId join.
TEST(TemplateDatabaseTest, HoldsEnoughFactoryDataInEveryGroup)
{
    EXPECT_GE(Number("SELECT count(*) FROM Foods"), 7500);
    EXPECT_GE(Number("SELECT count(*) FROM Exercises"), 100);
    EXPECT_GE(Number("SELECT count(*) FROM Categories WHERE IsMenu=1"), 5);
    for (int group = 1; group <= 7; ++group) {
        SCOPED_TRACE(group);
        EXPECT_GE(
            Number("SELECT count(*) FROM Categories WHERE IsMenu=0 AND FoodGroup=" + std::to_string(group)),
            3);
        EXPECT_GE(
            Number("SELECT count(*) FROM Foods JOIN Categories ON Foods.CategoryId=Categories.RefID WHERE "
                   "FoodGroup=" +
                   std::to_string(group)),
            100);
    }
    // No food may point at a missing category, weigh nothing in its first serving, or carry
    // negative calories.
    EXPECT_EQ(Number("SELECT count(*) FROM Foods WHERE CategoryId NOT IN (SELECT RefID FROM Categories)"), 0);
    EXPECT_EQ(Number("SELECT count(*) FROM Foods WHERE Weight1<=0 OR Calories<0"), 0);
    // A non-empty Unit2 or Unit3 names a further serving, which must have a positive weight. An
    // empty unit means there is no such serving, and its weight is not checked.
    EXPECT_EQ(Number("SELECT count(*) FROM Foods WHERE Unit2<>'' AND NOT Weight2>0"), 0);
    EXPECT_GE(Number("SELECT count(*) FROM Foods WHERE Unit3='250 ml' AND Weight3>0"), 1000)
        << "metric servings derived from the household ones";
    EXPECT_EQ(Number("SELECT count(*) FROM Foods WHERE Unit3<>'' AND NOT Weight3>0"), 0);
}

TEST(TemplateDatabaseTest, EveryCategoryIsShortEnoughToPickFrom)
{
    // Together with the maximum below, every category holds between 1 and 150 foods.
    EXPECT_EQ(Number("SELECT count(*) FROM Categories WHERE RefID NOT IN (SELECT CategoryId FROM Foods)"), 0)
        << "no empty category";
    EXPECT_LE(Number("SELECT max(n) FROM (SELECT count(*) AS n FROM Foods GROUP BY CategoryId)"), 150);
}

// Case-insensitive prefix test. With Unit1 "1 cup slices" and Unit2 "1 cup", the first substr
// gives "1 cup", equal to Unit2, so the row counts: stored text "1 cup" would select Unit1.
TEST(TemplateDatabaseTest, NoServingBeginsAnEarlierServingOfItsFood)
{
    // Meal entry selects the first serving that begins with the stored serving text.
    EXPECT_EQ(Number("SELECT count(*) FROM Foods WHERE "
                     "(Unit2<>'' AND lower(substr(Unit1,1,length(Unit2)))=lower(Unit2)) OR "
                     "(Unit3<>'' AND (lower(substr(Unit1,1,length(Unit3)))=lower(Unit3) OR "
                     "lower(substr(Unit2,1,length(Unit3)))=lower(Unit3)))"),
              0);
}

// Checks three foods against fixed figures and exact serving names. The butter Weight3 check
// traces 250 / 236.58824 × 227 ≈ 239.87 g, within 0.01.
TEST(TemplateDatabaseTest, FoodsCarryTheSourceFiguresPerHundredGrams)
{
    // Figures of the food composition data the factory foods come from: RefID 200000 + its number.
    struct Expected
    {
        const char* name;
        double refID, calories, fat, unit2Weight;
        const char* unit1;
        const char* unit2;
        const char* unit3;
    };
    const Expected foods[] = {
        {"Butter, salted", 201001, 717, 81.11, 14.2, "1 cup", "1 tbsp", "250 ml"},
        {"Milk, whole, 3.25% milkfat, with added vitamin D", 201077, 61, 3.25, 15, "1 cup", "1 tbsp",
         "250 ml"},
        {"Apples, raw, with skin", 209003, 52, 0.17, 109, "1 cup, quartered or chopped", "1 cup slices",
         "250 ml"},
    };
    for (const Expected& food : foods) {
        SCOPED_TRACE(food.name);
        const std::string where = std::string(" FROM Foods WHERE Description='") + food.name + "'";
        // EXPECT_EQ on doubles is exact here because RefIDs are whole numbers.
        EXPECT_EQ(Number("SELECT RefID" + where), food.refID);
        EXPECT_DOUBLE_EQ(Number("SELECT Calories" + where), food.calories);
        EXPECT_DOUBLE_EQ(Number("SELECT Fat" + where), food.fat);
        EXPECT_DOUBLE_EQ(Number("SELECT Weight2" + where), food.unit2Weight);
        // Counting rows that match the description and all three unit names checks the serving
        // texts exactly, which Number alone cannot return.
        EXPECT_EQ(Number("SELECT count(*)" + where + " AND Unit1='" + food.unit1 + "' AND Unit2='" +
                         food.unit2 + "' AND Unit3='" + food.unit3 + "'"),
                  1);
    }
    // 250 ml of butter at 227 g a cup.
    EXPECT_NEAR(Number("SELECT Weight3 FROM Foods WHERE RefID=201001"), 250.0 / 236.58824 * 227, 0.01);
    // A food without household measures is served by 100 g.
    EXPECT_GE(Number("SELECT count(*) FROM Foods WHERE Unit1='100 g' AND Weight1=100 AND Unit2=''"), 100);
    // Factory points are those of 100 g.
    EXPECT_GT(Number("SELECT Points FROM Foods WHERE RefID=201001"), 0);
}

// FoodGroup 0 means no group and 1 to 7 are the groups. Cheese, spices and butter pin one category
// each to its expected place.
TEST(TemplateDatabaseTest, CategoriesBelongToTheSevenFoodGroupsOrToNone)
{
    EXPECT_EQ(Number("SELECT count(*) FROM Categories WHERE FoodGroup<0 OR FoodGroup>7"), 0);
    EXPECT_EQ(Number("SELECT FoodGroup FROM Categories WHERE Description='Cheese'"), 2);
    EXPECT_EQ(Number("SELECT FoodGroup FROM Categories WHERE Description='Spices, herbs & vinegar'"), 0);
    EXPECT_EQ(Number("SELECT CategoryId FROM Foods WHERE RefID=201001"),
              Number("SELECT RefID FROM Categories WHERE Description='Butter & margarine'"));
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
    // UNION ALL keeps repeated rows, so a total equal to the distinct count means no RefID appears
    // twice across the three tables.
    EXPECT_EQ(Number("SELECT count(*) FROM (" + all + ")"),
              Number("SELECT count(DISTINCT RefID) FROM (" + all + ")"));
    // No factory row may have been created or modified after the serial 39598.
    EXPECT_EQ(Number("SELECT count(*) FROM (" + all + ") WHERE Created>39598 OR Modified>39598"), 0);
    // Factory RefIDs must lie from 1 to kFactoryRefIDLimit − 1 and must never be 30000.
    EXPECT_EQ(Number("SELECT count(*) FROM (" + all + ") WHERE RefID<=0 OR RefID>=" +
                     std::to_string(schema::kFactoryRefIDLimit) + " OR RefID=30000"),
              0);
}

TEST(TemplateDatabaseTest, AnOldDatabaseTakesTheFactoryRefIDsOfTheShippedTemplate)
{
    const fs::path path = testsupport::MakeScratchDir("template-upgrade") / "old.dat";
    fixture::MakeVersion1Database(path);
    fixture::Exec(path,
                  "INSERT INTO Foods VALUES (7, 'Butter, salted', 0, 717, 0.9, 81.1, 0.1, 0, '1 tbsp', 14.2, "
                  "'', 0, 17, 0, '15 ml', 15)");
    CTemplateDataLayer templateDb;
    // The template layer must be connected before it is passed to UpdateDatabase as the source.
    ASSERT_EQ(templateDb.Connect(kTemplate.wstring().c_str()), CDataLayerBase::eConnectOk);
    CDataLayer layer;
    ASSERT_EQ(layer.Connect(path.wstring().c_str()), CDataLayerBase::eConnectOk);
    // UpdateDatabase returning 1 is the success this test requires.
    ASSERT_EQ(layer.UpdateDatabase(L"1.0", 2, templateDb, nullptr), 1);
    for (const char* table : {"Foods", "Exercises"}) {
        // The same query runs on the upgraded file and on the template, and the two RefIDs must
        // match.
        const std::string name = std::string(table) == "Foods" ? "Butter, salted" : "Hiking";
        EXPECT_EQ(
            QueryNumber(
                path,
                (std::string("SELECT RefID FROM ") + table + " WHERE Description='" + name + "'").c_str()),
            Number(std::string("SELECT RefID FROM ") + table + " WHERE Description='" + name + "'"))
            << name;
    }
}

} // namespace
