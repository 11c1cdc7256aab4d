/*
 * Checks the query side of CDataLayer against a fixture database: filtered list loads, SQL date
 * conditions, period and report loads, the last journal readings, meal totals, the profile name
 * check, counts and type lookups, and the bulk and logged deletes. SetUp rebuilds the database
 * file with MakeDatabase and connects one layer to it for every test. Exec and QueryNumber open
 * the same file directly, so a test can change rows under the connected layer and then check what
 * was really stored. Most list loads return 1 on success and refill the list passed in, and the
 * helpers turn that list into ordered RefIDs or names for comparison.
 */
#include "DataLayer.h"
#include "FixtureDatabase.h"
#include "TestHome.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace fixture;

namespace {

// Every test gets its own scratch file and a layer connected to it. The helpers keep list order,
// so comparing with a vector also checks the order in which the query returned the rows.
class DataLayerQueriesTest : public ::testing::Test
{
protected:
    // Default member initialisers run before SetUp, so the directory exists by the time
    // MakeDatabase writes the file into it.
    fs::path path = testsupport::MakeScratchDir("queries") / "nutrilog.dat";
    CDataLayer layer;

    void SetUp() override
    {
        MakeDatabase(path);
        // An ASSERT in SetUp stops the test body from running against a layer that failed to
        // connect.
        ASSERT_EQ(layer.Connect(path.wstring().c_str()), CDataLayerBase::eConnectOk);
    }

    // Runs its own query on the file, apart from the layer, so checks see the stored value and not
    // the layer's view of it.
    double Number(const std::string& sql) { return QueryNumber(path, sql.c_str()); }

    // Walks the list by index, so an empty list gives an empty vector.
    template <class T> static std::vector<uint32_t> RefIDs(const CObjectListT<T>& list)
    {
        std::vector<uint32_t> ids;
        for (int i = 0; i < list.GetCount(); ++i)
            ids.push_back(list.Get(i)->GetRefID());
        return ids;
    }
    template <class T> static std::vector<std::wstring> Names(const CObjectListT<T>& list)
    {
        std::vector<std::wstring> names;
        for (int i = 0; i < list.GetCount(); ++i)
            names.emplace_back(list.Get(i)->GetDescription());
        return names;
    }
};

using Ids = std::vector<uint32_t>;

TEST_F(DataLayerQueriesTest, WholeTableLoadsAndTheModifiedFilter)
{
    // Factory rows (dated 39598) drop out of the filtered loads.
    CObjectListT<CFood> foods;
    ASSERT_EQ(layer.Load(&foods, eAllRecords), 1);
    EXPECT_EQ(RefIDs(foods), (Ids{kFoodApple, kFoodBread, kFoodOwnSoup, kFoodLunchMeal}));
    ASSERT_EQ(layer.Load(&foods, eModifiedRecords), 1);
    EXPECT_EQ(RefIDs(foods), (Ids{kFoodOwnSoup, kFoodLunchMeal}));

    CObjectListT<CExercise> exercises;
    ASSERT_EQ(layer.Load(&exercises, eAllRecords), 1);
    EXPECT_EQ(exercises.GetCount(), 2);
    ASSERT_EQ(layer.Load(&exercises, eModifiedRecords), 1);
    EXPECT_EQ(exercises.GetCount(), 0);

    CObjectListT<CProfile> profiles;
    ASSERT_EQ(layer.Load(&profiles, eModifiedRecords), 1);
    EXPECT_EQ(RefIDs(profiles), (Ids{kProfileAnna, kProfileBen}));
    CObjectListT<CJournalEntry> journal;
    ASSERT_EQ(layer.Load(&journal, eModifiedRecords), 1);
    EXPECT_EQ(journal.GetCount(), 3);
    CObjectListT<CActivity> activities;
    ASSERT_EQ(layer.Load(&activities, eModifiedRecords), 1);
    EXPECT_EQ(activities.GetCount(), 4);
    CObjectListT<CCustomMealItem> items;
    ASSERT_EQ(layer.Load(&items, eModifiedRecords), 1);
    EXPECT_EQ(items.GetCount(), 2);
    CObjectListT<CDeletionInfo> deletions;
    // Deletion records take no filter argument. This overload loads the whole log, which holds one
    // row in the fixture.
    ASSERT_EQ(layer.Load(&deletions), 1);
    EXPECT_EQ(RefIDs(deletions), (Ids{kDeletionOld}));

    // A list is emptied first, also when the load fails.
    layer.Disconnect();
    EXPECT_EQ(layer.Load(&foods, eAllRecords), 0);
    EXPECT_EQ(foods.GetCount(), 0);
}

TEST_F(DataLayerQueriesTest, FoodChoices)
{
    // Exec writes to the file while the layer stays connected, and the layer's next query sees the
    // change. This marks foods 300 and 302 as favourites, which the expected results below show to
    // be the apple and the own soup.
    Exec(path, "UPDATE Foods SET IsFavorite=1 WHERE RefID IN (300, 302)");
    CObjectListT<CFood> foods;

    // The arguments are search text, category, favourites flag and record filter. With the flag at
    // 1, text and category are not applied, so the soup is returned even though it matches
    // neither.
    ASSERT_EQ(layer.Load(&foods, L"bread", kCategoryFruit, 1, eAllRecords), 1)
        << "favourites ignore the rest";
    EXPECT_EQ(RefIDs(foods), (Ids{kFoodApple, kFoodOwnSoup}));
    // Favourites combine with the modified filter, and the apple drops out as a factory row.
    ASSERT_EQ(layer.Load(&foods, nullptr, 0, 1, eModifiedRecords), 1);
    EXPECT_EQ(RefIDs(foods), (Ids{kFoodOwnSoup}));

    // With the flag off, text and category must both match. Bread is not in the fruit category, so
    // nothing matches and the call returns 0.
    EXPECT_EQ(layer.Load(&foods, L"bread", kCategoryFruit, 0, eAllRecords), 0)
        << "text and category together";
    // After a load that finds nothing, this overload leaves the previous contents in the list.
    // Callers should check the return value before reading the list.
    EXPECT_EQ(RefIDs(foods), (Ids{kFoodOwnSoup})) << "the list is not touched";

    ASSERT_EQ(layer.Load(&foods, L"BREAD", 0, 0, eAllRecords), 1);
    EXPECT_EQ(RefIDs(foods), (Ids{kFoodBread})) << "LIKE ignores the case of ASCII letters";
    // An empty string puts no limit on the text, the same as passing nullptr below.
    ASSERT_EQ(layer.Load(&foods, L"", 0, 0, eAllRecords), 1);
    EXPECT_EQ(foods.GetCount(), 4) << "an empty text finds every food";
    // Quotes and a percent sign in the text reach the query without breaking the statement: the
    // call still returns 1 and simply finds no food.
    ASSERT_EQ(layer.Load(&foods, L"it's 100% \"odd\"", 0, 0, eAllRecords), 1);
    EXPECT_EQ(foods.GetCount(), 0) << "quotes in the search text are safe";

    // The category alone limits the result to the one fruit.
    ASSERT_EQ(layer.Load(&foods, nullptr, kCategoryFruit, 0, eAllRecords), 1);
    EXPECT_EQ(RefIDs(foods), (Ids{kFoodApple}));
    ASSERT_EQ(layer.Load(&foods, nullptr, 0, 0, eAllRecords), 1);
    EXPECT_EQ(foods.GetCount(), 4);
}

TEST_F(DataLayerQueriesTest, CategoryChoicesAreSortedByName)
{
    // Adds two categories whose names sort before the fixture's two. Their third and fourth values
    // act as food group and menu flag in the loads below, and their Modified value of 46350 lets
    // them pass the modified filter.
    Exec(path, "INSERT INTO Categories VALUES (3, 'Berries', 3, 0, 202, 46350, 46350);"
               "INSERT INTO Categories VALUES (4, 'Burger bar', 7, 1, 203, 46350, 46350);");
    CObjectListT<CCategory> categories;
    // Group 0 and menu flag 0 put no limit on the result, which is sorted by description rather
    // than by insertion order.
    ASSERT_EQ(layer.Load(&categories, 0, 0, eAllRecords), 1);
    EXPECT_EQ(Names(categories),
              (std::vector<std::wstring>{L"Berries", L"Burger bar", L"Fruit", L"Pizzeria"}));
    // Group 3 returns the new Berries and the fixture's Fruit, so Fruit belongs to group 3.
    ASSERT_EQ(layer.Load(&categories, 3, 0, eAllRecords), 1);
    EXPECT_EQ(Names(categories), (std::vector<std::wstring>{L"Berries", L"Fruit"}));
    ASSERT_EQ(layer.Load(&categories, 3, 1, eAllRecords), 1) << "menus win over the group";
    EXPECT_EQ(Names(categories), (std::vector<std::wstring>{L"Burger bar", L"Pizzeria"}));
    ASSERT_EQ(layer.Load(&categories, 0, 1, eModifiedRecords), 1);
    EXPECT_EQ(Names(categories), (std::vector<std::wstring>{L"Burger bar"}));
    // The fixture categories carry the factory date, so only the two inserted rows remain.
    ASSERT_EQ(layer.Load(&categories, 0, 0, eModifiedRecords), 1);
    EXPECT_EQ(Names(categories), (std::vector<std::wstring>{L"Berries", L"Burger bar"}));
}

TEST_F(DataLayerQueriesTest, ComponentsOfACustomMeal)
{
    CObjectListT<CCustomMealItem> items;
    // The uint32_t cast selects the overload keyed by parent food. The apple is not a meal, so it
    // has no components and the list comes back empty rather than failing.
    ASSERT_EQ(layer.Load(&items, static_cast<uint32_t>(kFoodLunchMeal), eAllRecords), 1);
    EXPECT_EQ(RefIDs(items), (Ids{kMealItemApple, kMealItemBread}));
    ASSERT_EQ(layer.Load(&items, static_cast<uint32_t>(kFoodApple), eAllRecords), 1);
    EXPECT_EQ(items.GetCount(), 0);
    // Gives component 500 the factory date so that it drops out of the modified load.
    Exec(path, "UPDATE CustomMeals SET Modified=39598 WHERE RefID=500");
    // Parent 0 places no limit on the parent. Only the bread component keeps a modified date.
    ASSERT_EQ(layer.Load(&items, 0u, eModifiedRecords), 1);
    EXPECT_EQ(RefIDs(items), (Ids{kMealItemBread}));
}

TEST_F(DataLayerQueriesTest, DateRestrictionTexts)
{
    struct Case
    {
        double from, to;
        const char* expected;
    };
    // Each start is floored to its day, for example 46362.7 → D >= 46362. An end is floored and
    // then moved one day on, so 46364.2 → D < 46365 and the whole end day is included. A start
    // with no end covers that one day. An end with no start stops at the start of the end day.
    // Values print with six decimals.
    const Case cases[] = {
        {46362.7, 0, "D >= 46362.000000 AND D < 46363.000000"},       // the start day alone
        {46362.7, 46364.2, "D >= 46362.000000 AND D < 46365.000000"}, // whole days, end day included
        {0, 46364.2, "D < 46364.000000"},                             // before the end day
        {0, 0, ""},                                                   // everything
        {46362, -1, "D >= 46362.000000"},                             // a negative end: no upper bound
    };
    // The returned C string is compared with STREQ, and the streamed inputs label any failing
    // case.
    for (const Case& c : cases)
        EXPECT_STREQ(CDataLayer::GetDateRestriction("D", c.from, c.to), c.expected) << c.from << " " << c.to;
}

TEST_F(DataLayerQueriesTest, PeriodLoadsOfActivitiesAndJournal)
{
    struct Case
    {
        uint32_t profile;
        double from, to;
        Ids activities, journal;
    };
    // Dates follow the rules tested above. kDay1 + 0.9 is floored, so it covers all of day 1. An
    // end alone (kDay2) excludes day 2. Profile 0 means every profile.
    const Case cases[] = {
        {kProfileAnna, kDay1 + 0.9, 0, {kActivityAnnaBreakfast, kActivityAnnaHike}, {kJournalAnnaDay1}},
        {kProfileAnna,
         kDay1,
         kDay2,
         {kActivityAnnaBreakfast, kActivityAnnaHike, kActivityAnnaGarden},
         {kJournalAnnaDay1, kJournalAnnaDay2}},
        {kProfileAnna, 0, kDay2, {kActivityAnnaBreakfast, kActivityAnnaHike}, {kJournalAnnaDay1}},
        {0,
         kDay1,
         0,
         {kActivityAnnaBreakfast, kActivityBenLunch, kActivityAnnaHike},
         {kJournalAnnaDay1, kJournalBenDay1}},
        {kProfileBen, kDay2, 0, {}, {}},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE adds the case inputs to every failure inside this iteration.
        SCOPED_TRACE(testing::Message() << c.profile << " " << c.from << " " << c.to);
        CObjectListT<CActivity> activities;
        ASSERT_EQ(layer.Load(&activities, c.profile, c.from, c.to, eAllRecords), 1);
        // Activities are compared in order, so they must arrive sorted by date. Journal entries
        // are compared as sets, so their order is not checked.
        EXPECT_EQ(RefIDs(activities), c.activities) << "in date order";
        CObjectListT<CJournalEntry> journal;
        ASSERT_EQ(layer.Load(&journal, c.profile, c.from, c.to, eAllRecords), 1);
        const Ids journalIds = RefIDs(journal);
        EXPECT_EQ(std::set<uint32_t>(journalIds.begin(), journalIds.end()),
                  std::set<uint32_t>(c.journal.begin(), c.journal.end()));
    }

    // The modified filter, with and without other conditions.
    Exec(
        path,
        "UPDATE Activity SET Modified=39598 WHERE RefID=700; UPDATE Journal SET Modified=39598 WHERE RefID=600");
    // After 700 and 600 take the factory date, Anna's day-1 breakfast and journal entry drop out
    // of modified loads. Dates and profile still restrict the result on top of that filter.
    CObjectListT<CActivity> activities;
    ASSERT_EQ(layer.Load(&activities, kProfileAnna, kDay1, 0, eModifiedRecords), 1);
    EXPECT_EQ(RefIDs(activities), (Ids{kActivityAnnaHike}));
    // With profile 0 and no dates, only the modified filter applies: three of the four activities
    // and two of the three journal entries remain.
    ASSERT_EQ(layer.Load(&activities, 0, 0, 0, eModifiedRecords), 1);
    EXPECT_EQ(activities.GetCount(), 3);
    CObjectListT<CJournalEntry> journal;
    ASSERT_EQ(layer.Load(&journal, 0, 0, 0, eModifiedRecords), 1);
    EXPECT_EQ(journal.GetCount(), 2);
    ASSERT_EQ(layer.Load(&journal, kProfileAnna, 0, 0, eModifiedRecords), 1);
    EXPECT_EQ(RefIDs(journal), (Ids{kJournalAnnaDay2}));
}

TEST_F(DataLayerQueriesTest, ReportLoadsSplitMealsFromTheRest)
{
    CObjectListT<CActivity> list;
    // The last argument picks meals (1) or every other activity type (0). The range kDay1 to kDay2
    // includes both days.
    ASSERT_EQ(layer.LoadActivityForReport(&list, kProfileAnna, kDay1, kDay2, 1), 1);
    EXPECT_EQ(RefIDs(list), (Ids{kActivityAnnaBreakfast}));
    ASSERT_EQ(layer.LoadActivityForReport(&list, kProfileAnna, kDay1, kDay2, 0), 1);
    EXPECT_EQ(RefIDs(list), (Ids{kActivityAnnaHike, kActivityAnnaGarden}));
    // A start equal to the end covers just that day.
    ASSERT_EQ(layer.LoadActivityForReport(&list, kProfileAnna, kDay1, kDay1, 0), 1);
    EXPECT_EQ(RefIDs(list), (Ids{kActivityAnnaHike}));
    // Zero dates remove the date limit, but the profile still restricts the result.
    ASSERT_EQ(layer.LoadActivityForReport(&list, kProfileAnna, 0, 0, 0), 1);
    EXPECT_EQ(list.GetCount(), 2);
    // Unlike the period loads, profile 0 is refused here with 0.
    EXPECT_EQ(layer.LoadActivityForReport(&list, 0, kDay1, kDay2, 1), 0);
}

TEST_F(DataLayerQueriesTest, LastJournalValuesSkipEmptyReadingsAndLaterDays)
{
    // The value starts at -1, so each check proves that the call wrote it.
    float value = -1;
    // Each GetLast call takes the latest of the profile's entries dated strictly before the given
    // day whose reading is non-zero. Day 2 has no weight, so the weight comes from day 1.
    ASSERT_EQ(layer.GetLastWeight(kProfileAnna, kDay2 + 10, &value), 1);
    EXPECT_FLOAT_EQ(value, 141.5f) << "day 2 has no weight";
    ASSERT_EQ(layer.GetLastSleep(kProfileAnna, kDay2 + 10, &value), 1);
    EXPECT_FLOAT_EQ(value, 8);
    ASSERT_EQ(layer.GetLastSleep(kProfileAnna, kDay2, &value), 1);
    EXPECT_FLOAT_EQ(value, 7.5f) << "an entry on the day itself doesn't count";
    ASSERT_EQ(layer.GetLastPulseRate(kProfileAnna, kDay2 + 10, &value), 1);
    EXPECT_FLOAT_EQ(value, 62);
    // With no earlier entry the call still returns 1 and reports 0.
    ASSERT_EQ(layer.GetLastWeight(kProfileAnna, kDay1, &value), 1);
    EXPECT_FLOAT_EQ(value, 0) << "nothing earlier";
    layer.Disconnect();
    // Without a connection the call returns 0 and still sets the value to 0.
    EXPECT_EQ(layer.GetLastWeight(kProfileAnna, kDay2, &value), 0);
    EXPECT_FLOAT_EQ(value, 0);
}

TEST_F(DataLayerQueriesTest, CustomMealTotalsSumTheComponentsThatStillExist)
{
    // Apple 52 kcal/100 g: one 182 g serving; bread 247 kcal/100 g: two 28 g slices.
    CNutrientData total;
    // Each component's food values per 100 g are scaled by serving weight × units / 100. Calories:
    // 52 × 1.82 = 94.64 plus 247 × 0.56 = 138.32, giving 232.96.
    layer.GetCustomMealCumulativeNutrientData(kFoodLunchMeal, &total);
    EXPECT_NEAR(total.GetCalories(), 52 * 1.82 + 247 * 0.28 * 2, 1e-3);
    EXPECT_NEAR(total.GetProtein(), 0.3 * 1.82 + 13 * 0.28 * 2, 1e-4);
    EXPECT_NEAR(total.GetFat(), 0.2 * 1.82 + 3.4 * 0.28 * 2, 1e-4);
    EXPECT_NEAR(total.GetCarbs(), 13.8 * 1.82 + 41 * 0.28 * 2, 1e-3);
    EXPECT_NEAR(total.GetFiber(), 2.4 * 1.82 + 7 * 0.28 * 2, 1e-4);
    EXPECT_NEAR(total.GetPoints(), 1.1 * 1.82 + 5 * 0.28 * 2, 1e-4);

    // Removes bread's food row but leaves its CustomMeals row in place. A component whose food no
    // longer exists adds nothing to the total.
    Exec(path, "DELETE FROM Foods WHERE RefID=301");
    layer.GetCustomMealCumulativeNutrientData(kFoodLunchMeal, &total);
    EXPECT_NEAR(total.GetCalories(), 52 * 1.82, 1e-3);

    // The same object is reused, and the result of 0 shows the total is reset on each call rather
    // than added to.
    layer.GetCustomMealCumulativeNutrientData(kFoodApple, &total);
    EXPECT_FLOAT_EQ(total.GetCalories(), 0) << "a food without components totals nothing";
}

TEST_F(DataLayerQueriesTest, ProfileNameCheck)
{
    // The match is on the whole name and ignores case. With 1 as the second argument, Anna's own
    // row is not counted.
    EXPECT_EQ(layer.DoesNameExist("anna", 0), 1) << "case-insensitive";
    EXPECT_EQ(layer.DoesNameExist("ANNA", 1), 0) << "the profile itself doesn't count";
    EXPECT_EQ(layer.DoesNameExist("Ann", 0), 0);
    EXPECT_EQ(layer.DoesNameExist("O'Brien", 0), 0) << "a quote in the name is safe";
    // The doubled quote stores Ben's name as O'Brien, so the name check has to match a name that
    // contains a quote.
    Exec(path, "UPDATE Profiles SET Description='O''Brien' WHERE RefID=101");
    EXPECT_EQ(layer.DoesNameExist("o'brien", 0), 1);
    // Text shaped like SQL is treated as a plain name and matches nothing.
    EXPECT_EQ(layer.DoesNameExist("x') OR 1=1 --", 0), 0);
}

TEST_F(DataLayerQueriesTest, CountsIdsAndRecordTypes)
{
    // GetId maps a RefID to the Id column and returns 0 for an unknown RefID. An unknown table
    // throws instead of returning 0, while a disconnected layer returns 0 without throwing.
    EXPECT_EQ(layer.GetCountObjects("Foods"), 4u);
    EXPECT_EQ(layer.GetId("Foods", kFoodOwnSoup), 3);
    EXPECT_EQ(layer.GetId("Foods", 999), 0);
    EXPECT_THROW(layer.GetCountObjects("NoSuchTable"), CDataLayerException);

    const std::pair<uint32_t, eNLItemType> cases[] = {
        {kProfileBen, eItemProfile},
        {kCategoryPizzeria, eItemCategory},
        {kFoodBread, eItemFood},
        {kExerciseWalking, eItemExercise},
        {kMealItemApple, eItemCustomMealItem},
        {kJournalBenDay1, eItemJournalEntry},
        {kActivityAnnaHike, eItemActivity},
        {kDeletionOld, eItemDeletion},
        {0, eItemUnknown},
        {987654, eItemUnknown},
    };
    // The lookup finds which table holds the RefID. RefID 0 and unused values give eItemUnknown,
    // and so does any lookup after Disconnect.
    for (auto [refID, type] : cases)
        EXPECT_EQ(layer.GetItemTypeFromRefID(refID), type) << refID;

    layer.Disconnect();
    EXPECT_EQ(layer.GetCountObjects("Foods"), 0u);
    EXPECT_EQ(layer.GetId("Foods", kFoodOwnSoup), 0);
    EXPECT_EQ(layer.GetItemTypeFromRefID(kFoodBread), eItemUnknown);
}

TEST_F(DataLayerQueriesTest, ProfileWeightUpdateLeavesModifiedAlone)
{
    // A zero weight or profile 0 is refused with 0.
    EXPECT_EQ(layer.UpdateProfileWeight(kProfileAnna, 0), 0);
    EXPECT_EQ(layer.UpdateProfileWeight(0, 150), 0);
    EXPECT_EQ(layer.UpdateProfileWeight(kProfileAnna, 139.5f), 1);
    // The check can be exact because 139.5 is exact in a float.
    EXPECT_EQ(Number("SELECT Weight FROM Profiles WHERE RefID=100"), 139.5);
    // Modified keeps the fixture's 46300, so a weight update never shows up in modified-record
    // loads.
    EXPECT_EQ(Number("SELECT Modified FROM Profiles WHERE RefID=100"), 46300);
    EXPECT_EQ(layer.UpdateProfileWeight(424242, 150), 1) << "no such profile is not an error";
}

TEST_F(DataLayerQueriesTest, DeletingOldDataOfOneProfileAndPeriod)
{
    // A start after the end, or profile 0, is refused. A start equal to the end returns 1 and
    // deletes nothing.
    EXPECT_EQ(layer.DeleteOldData(kProfileAnna, kDay2, kDay1), 0);
    EXPECT_EQ(layer.DeleteOldData(0, kDay1, kDay2), 0);
    EXPECT_EQ(layer.DeleteOldData(kProfileAnna, kDay1, kDay1), 1);
    EXPECT_EQ(Number("SELECT count(*) FROM Activity"), 4) << "an empty period deletes nothing";

    // The period runs from the start day up to, but not including, the end day. Anna keeps her
    // day-2 activity and journal entry, Ben keeps his rows, and nothing is added to the log.
    ASSERT_EQ(layer.DeleteOldData(kProfileAnna, kDay1, kDay2), 1); // day 2 itself is kept
    EXPECT_EQ(Number("SELECT count(*) FROM Activity WHERE ProfileId=100"), 1);
    EXPECT_EQ(Number("SELECT count(*) FROM Journal WHERE ProfileId=100"), 1);
    EXPECT_EQ(Number("SELECT count(*) FROM Activity WHERE ProfileId=101"), 1);
    EXPECT_EQ(Number("SELECT count(*) FROM DeletedItems"), 1) << "not logged";
}

TEST_F(DataLayerQueriesTest, DeletingAllDataKeepsTheLogAndTheVersion)
{
    // The seven record tables are emptied, but the log row and the version row stay.
    ASSERT_EQ(layer.DeleteAllData(), 1);
    for (const char* table :
         {"Activity", "Categories", "CustomMeals", "Exercises", "Foods", "Journal", "Profiles"})
        EXPECT_EQ(Number(std::string("SELECT count(*) FROM ") + table), 0) << table;
    EXPECT_EQ(Number("SELECT count(*) FROM DeletedItems"), 1);
    EXPECT_EQ(Number("SELECT count(*) FROM VersionInfo"), 1);
}

TEST_F(DataLayerQueriesTest, RecordedDeletionsAreAppliedOnlyForTablesAndColumnsTheProgramLogs)
{
    // What a desktop partner might send: real deletions, and rows naming things that must never run.
    Exec(path, "DELETE FROM DeletedItems;"
               "INSERT INTO DeletedItems VALUES (300, 'Foods', 'RefID', 1, 46360);"
               "INSERT INTO DeletedItems VALUES (101, 'activity', 'profileid', 2, 46360);"
               "INSERT INTO DeletedItems VALUES (1, 'VersionInfo', 'ID', 3, 46360);"
               "INSERT INTO DeletedItems VALUES (0, 'Profiles', 'RefID OR 1=1 OR RefID', 4, 46360);"
               "INSERT INTO DeletedItems VALUES (0, 'Journal; DROP TABLE Foods; --', 'RefID', 5, 46360);"
               "INSERT INTO DeletedItems VALUES (2, 'Categories', 'FoodGroup', 6, 46360);"
               "INSERT INTO DeletedItems VALUES (401, 'NoSuchTable', 'RefID', 7, 46360);"
               "INSERT INTO DeletedItems VALUES (400, 'Exercises', 'RefID', 8, 46360);");
    // A row is applied only when its table and column form a pair the layer itself logs, and names
    // match regardless of case (activity/profileid removes Ben's activities). The VersionInfo row,
    // the column expression, the table name with extra statements, Categories/FoodGroup and the
    // unknown table are all skipped. A skipped row does not stop the rows after it, and applied
    // rows are not logged again.
    ASSERT_EQ(layer.ApplyRecordsDeletion(), 1);

    EXPECT_EQ(Number("SELECT count(*) FROM Foods WHERE RefID=300"), 0);
    EXPECT_EQ(Number("SELECT count(*) FROM Activity WHERE ProfileId=101"), 0);
    EXPECT_EQ(Number("SELECT count(*) FROM Exercises WHERE RefID=400"), 0)
        << "rows after a skipped one still run";
    EXPECT_EQ(Number("SELECT count(*) FROM VersionInfo"), 1);
    EXPECT_EQ(Number("SELECT count(*) FROM Profiles"), 2);
    EXPECT_EQ(Number("SELECT count(*) FROM Foods"), 3);
    EXPECT_EQ(Number("SELECT count(*) FROM Journal"), 3);
    EXPECT_EQ(Number("SELECT count(*) FROM Categories"), 2);
    EXPECT_EQ(Number("SELECT count(*) FROM DeletedItems"), 8) << "the log stays and is not logged again";
}

TEST_F(DataLayerQueriesTest, DeletionRecordsWithHostileNamesAreStoredQuoted)
{
    CDeletionInfo deletion;
    deletion.SetTableName(L"Foods'); DELETE FROM Profiles; --");
    deletion.SetColName(L"Ref'ID");
    deletion.SetDelRowRefID(300);
    // Both names are stored as plain text. No statement runs from them, so the profile count is
    // unchanged.
    ASSERT_EQ(layer.Save(&deletion, 0), 1);
    EXPECT_EQ(Number("SELECT count(*) FROM Profiles"), 2);

    CDeletionInfo loaded;
    // Save assigned the RefID, and Load finds the record by it.
    loaded.SetRefID(deletion.GetRefID());
    ASSERT_EQ(layer.Load(&loaded), 1);
    EXPECT_STREQ(loaded.GetTableName(), L"Foods'); DELETE FROM Profiles; --");
    EXPECT_STREQ(loaded.GetColName(), L"Ref'ID");
    // The stored pair is not one the layer applies, so food 300 is left in place.
    ASSERT_EQ(layer.ApplyRecordsDeletion(), 1);
    EXPECT_EQ(Number("SELECT count(*) FROM Foods WHERE RefID=300"), 1) << "never run";
}

} // namespace
