/*
 * Tests the write and load paths of CDataLayer for each record kind. Typed tests run every kind
 * through Fill, SaveAny, Load and Expect to check round trips, updates, RefID clashes and
 * disconnected calls. Further tests cover how loads find a record, the rules on each kind, how
 * activities are saved (reference lookup, duplicate check, six-decimal values, points), journal
 * and meal-item checks, deletes and their log rows, version reading on connect, and two
 * connections writing at once. SetUp pins the platform clock to kNow after connecting, so every
 * saved time stamp is known in advance, and TearDown unpins it.
 */
#include "DataLayer.h"
#include "FixtureDatabase.h"
#include "IDataLayerEventHandler.h"
#include "TestHome.h"

#include <Clock.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace fixture;

namespace {

// 2026-12-10 12:00 UTC.
constexpr double kNow = 46366.5;

// Counts OnLoadProfile calls and overwrites the daily calorie goal, so a test can see that a
// loaded profile passes through the handler before Load returns.
class CountingHandler : public IDataLayerEventHandler
{
public:
    int calls = 0;
    void OnLoadProfile(CProfile* profile) override
    {
        ++calls;
        profile->SetDietGoalDailyCalories(-500);
    }
};

class DataLayerTest : public ::testing::Test
{
protected:
    fs::path path = testsupport::MakeScratchDir("dl") / "nutrilog.dat";
    CountingHandler handler;
    // Members are built in declaration order, so the handler exists before the layer receives its
    // address.
    CDataLayer layer{&handler};

    void SetUp() override
    {
        MakeDatabase(path);
        ASSERT_EQ(layer.Connect(path.wstring().c_str()), CDataLayerBase::eConnectOk);
        // The clock is pinned after Connect and released in TearDown, so no other test sees the
        // pinned time.
        platform::PinNow(platform::OleDateToFileTime(kNow));
    }
    void TearDown() override { platform::UnpinNow(); }

    double Number(const std::string& sql) { return QueryNumber(path, sql.c_str()); }
    int Rows(const std::string& table) { return static_cast<int>(Number("SELECT count(*) FROM " + table)); }
};

// ---- round trips of every record kind ----

// Each kind: fill every field with values that catch a swapped column, check them after a reload.
void Fill(CProfile& r)
{
    // The strings mix both quote kinds, non-ASCII letters, a newline and a character beyond the
    // Basic Multilingual Plane, so quoting and text encoding are both checked.
    r.SetDescription(L"Zoë 'Z' \"the runner\"");
    r.SetBirthYear(1990);
    r.SetGender(CProfile::eGenderFemale);
    r.SetBloodType(L"0-");
    r.SetProfileWeight(61.25f);
    r.SetHeight(66.5f);
    r.SetPassword(L"pa'ss");
    r.SetActivityLevel(CProfile::eActivityLevelHeavy);
    r.SetDietGoalStartDate(46300.0);
    r.SetDietGoalTargetDate(46400.0);
    r.SetDietGoalStartWeight(62);
    r.SetDietGoalTargetWeight(58);
    r.SetNotes(L"line one\nline two \U0001F3C3");
}
void Expect(const CProfile& r)
{
    EXPECT_STREQ(r.GetDescription(), L"Zoë 'Z' \"the runner\"");
    EXPECT_EQ(r.GetBirthYear(), 1990);
    EXPECT_EQ(r.GetGender(), CProfile::eGenderFemale);
    EXPECT_STREQ(r.GetBloodType(), L"0-");
    EXPECT_FLOAT_EQ(r.GetProfileWeight(), 61.25f);
    EXPECT_FLOAT_EQ(r.GetHeight(), 66.5f);
    EXPECT_STREQ(r.GetPassword(), L"pa'ss");
    EXPECT_EQ(r.GetActivityLevel(), CProfile::eActivityLevelHeavy);
    EXPECT_DOUBLE_EQ(r.GetDietGoalStartDate(), 46300.0);
    EXPECT_DOUBLE_EQ(r.GetDietGoalTargetDate(), 46400.0);
    EXPECT_EQ(r.GetDietGoalStartWeight(), 62);
    EXPECT_EQ(r.GetDietGoalTargetWeight(), 58);
    EXPECT_STREQ(r.GetNotes(), L"line one\nline two \U0001F3C3");
}

// Each nutrient gets a different value, so a swap of any two nutrient columns fails
// ExpectNutrients.
void FillNutrients(CNutrientData& nd)
{
    nd.SetCalories(101);
    nd.SetProtein(2);
    nd.SetFat(3);
    nd.SetCarbs(4);
    nd.SetFiber(5);
    nd.SetPoints(6);
}
void ExpectNutrients(const CNutrientData& nd)
{
    EXPECT_FLOAT_EQ(nd.GetCalories(), 101);
    EXPECT_FLOAT_EQ(nd.GetProtein(), 2);
    EXPECT_FLOAT_EQ(nd.GetFat(), 3);
    EXPECT_FLOAT_EQ(nd.GetCarbs(), 4);
    EXPECT_FLOAT_EQ(nd.GetFiber(), 5);
    EXPECT_FLOAT_EQ(nd.GetPoints(), 6);
}

void Fill(CFood& r)
{
    r.SetDescription(L"Käse \"Gouda\" d'or");
    r.SetCategoryId(kCategoryFruit);
    FillNutrients(r.GetNutrientData());
    r.SetUnit1(L"1 slice");
    r.SetWeight1(21);
    r.SetUnit2(L"1 oz");
    // 28.35 is not exact in a float, and EXPECT_FLOAT_EQ's tolerance of four ULPs absorbs the
    // difference.
    r.SetWeight2(28.35f);
    r.SetUnit3(L"25 g");
    r.SetWeight3(25);
    r.SetIsFavorite(1);
}
void Expect(const CFood& r)
{
    EXPECT_STREQ(r.GetDescription(), L"Käse \"Gouda\" d'or");
    EXPECT_EQ(r.GetCategoryId(), static_cast<uint32_t>(kCategoryFruit));
    ExpectNutrients(r.GetNutrientData());
    EXPECT_STREQ(r.GetUnit1(), L"1 slice");
    EXPECT_FLOAT_EQ(r.GetWeight1(), 21);
    EXPECT_STREQ(r.GetUnit2(), L"1 oz");
    EXPECT_FLOAT_EQ(r.GetWeight2(), 28.35f);
    EXPECT_STREQ(r.GetUnit3(), L"25 g");
    EXPECT_FLOAT_EQ(r.GetWeight3(), 25);
    EXPECT_EQ(r.GetIsFavorite(), 1);
}

void Fill(CActivity& r)
{
    r.SetProfileID(kProfileAnna);
    // The 0.25 fraction checks that the time of day survives storage.
    r.SetDate(46366.25);
    r.SetType(CActivity::eActivityMeal);
    r.SetDescription(L"Tea 'n' toast");
    FillNutrients(r.GetNutrientData());
    r.SetNumUnits(1.5f);
    r.SetNotes(L"with honey");
    // The reference points to an existing food and is read back unchanged.
    r.SetReferenceID(kFoodBread);
}
void Expect(const CActivity& r)
{
    EXPECT_EQ(r.GetProfileID(), static_cast<uint32_t>(kProfileAnna));
    EXPECT_DOUBLE_EQ(r.GetDate(), 46366.25);
    EXPECT_EQ(r.GetType(), CActivity::eActivityMeal);
    EXPECT_STREQ(r.GetDescription(), L"Tea 'n' toast");
    ExpectNutrients(r.GetNutrientData());
    EXPECT_FLOAT_EQ(r.GetNumUnits(), 1.5f);
    EXPECT_STREQ(r.GetNotes(), L"with honey");
    EXPECT_EQ(r.GetReferenceID(), static_cast<uint32_t>(kFoodBread));
}

void Fill(CCategory& r)
{
    r.SetDescription(L"Soups & stews");
    r.SetFoodGroup(5);
    r.SetIsMenu(1);
}
void Expect(const CCategory& r)
{
    EXPECT_STREQ(r.GetDescription(), L"Soups & stews");
    EXPECT_EQ(r.GetFoodGroup(), 5);
    EXPECT_EQ(r.GetIsMenu(), 1);
}

void Fill(CJournalEntry& r)
{
    r.SetProfileId(kProfileBen);
    r.SetEntryDate(46366);
    r.SetWeight(180.5f);
    r.SetSleep(6.5f);
    r.SetPulse(58);
    r.SetInsulin(4);
    r.SetGlucose(5.5f);
    r.SetBp(L"130/85");
}
void Expect(const CJournalEntry& r)
{
    EXPECT_EQ(r.GetProfileId(), static_cast<uint32_t>(kProfileBen));
    EXPECT_DOUBLE_EQ(r.GetEntryDate(), 46366);
    EXPECT_FLOAT_EQ(r.GetWeight(), 180.5f);
    EXPECT_FLOAT_EQ(r.GetSleep(), 6.5f);
    EXPECT_FLOAT_EQ(r.GetPulse(), 58);
    EXPECT_FLOAT_EQ(r.GetInsulin(), 4);
    EXPECT_FLOAT_EQ(r.GetGlucose(), 5.5f);
    EXPECT_STREQ(r.GetBp(), L"130/85");
}

void Fill(CExercise& r)
{
    r.SetDescription(L"Rowing");
    r.SetCaloriesPerMinute(0.045f);
}
void Expect(const CExercise& r)
{
    EXPECT_STREQ(r.GetDescription(), L"Rowing");
    EXPECT_FLOAT_EQ(r.GetCaloriesPerMinute(), 0.045f);
}

void Fill(CCustomMealItem& r)
{
    r.SetParentFoodID(kFoodLunchMeal);
    r.SetChildFoodID(kFoodOwnSoup);
    r.SetNumUnits(0.5f);
    r.SetServingWeight(250);
}
void Expect(const CCustomMealItem& r)
{
    EXPECT_EQ(r.GetParentFoodID(), static_cast<uint32_t>(kFoodLunchMeal));
    EXPECT_EQ(r.GetChildFoodID(), static_cast<uint32_t>(kFoodOwnSoup));
    EXPECT_FLOAT_EQ(r.GetNumUnits(), 0.5f);
    EXPECT_FLOAT_EQ(r.GetServingWeight(), 250);
}

void Fill(CDeletionInfo& r)
{
    r.SetTableName(L"Foods");
    r.SetColName(L"RefID");
    // The value is above the largest 32-bit signed integer, so it checks that the RefID is stored
    // and read back as unsigned.
    r.SetDelRowRefID(4000000000u);
}
void Expect(const CDeletionInfo& r)
{
    EXPECT_STREQ(r.GetTableName(), L"Foods");
    EXPECT_STREQ(r.GetColName(), L"RefID");
    EXPECT_EQ(r.GetDelRowRefID(), 4000000000u);
}

// Non-template overloads beat the template for an exact match, so activities and journal entries
// get the Save that takes their extra flags, all set to 0 here.
int SaveAny(CDataLayer& layer, CActivity* r)
{
    return layer.Save(r, 0, 0, 0);
}
int SaveAny(CDataLayer& layer, CJournalEntry* r)
{
    return layer.Save(r, 0, 0);
}
template <class T> int SaveAny(CDataLayer& layer, T* r)
{
    return layer.Save(r, 0);
}

// An empty typed fixture that reuses DataLayerTest's setup once for each kind in RecordKinds.
template <class T> class RecordRoundTrip : public DataLayerTest
{
};
using RecordKinds = ::testing::Types<CProfile, CFood, CActivity, CCategory, CJournalEntry, CExercise,
                                     CCustomMealItem, CDeletionInfo>;
TYPED_TEST_SUITE(RecordRoundTrip, RecordKinds);

TYPED_TEST(RecordRoundTrip, NewRecordIsStoredAndReadBackField_by_field)
{
    TypeParam record;
    Fill(record);
    // A new record gets a positive Id and a non-zero RefID, and its created date comes from the
    // pinned clock.
    ASSERT_EQ(SaveAny(this->layer, &record), 1);
    EXPECT_GT(record.GetID(), 0);
    EXPECT_NE(record.GetRefID(), 0u);
    // Single precision is how some kinds keep their dates, so compare at that precision.
    EXPECT_FLOAT_EQ(static_cast<float>(record.GetDateCreated()), static_cast<float>(kNow));

    TypeParam loaded;
    loaded.SetRefID(record.GetRefID());
    // The reload looks the record up by RefID alone, into a fresh object.
    ASSERT_EQ(this->layer.Load(&loaded), 1);
    Expect(loaded);
    EXPECT_EQ(loaded.GetRefID(), record.GetRefID());
    EXPECT_FLOAT_EQ(static_cast<float>(loaded.GetDateCreated()), static_cast<float>(kNow));
    EXPECT_FLOAT_EQ(static_cast<float>(loaded.GetDateModified()), static_cast<float>(kNow));
}

TYPED_TEST(RecordRoundTrip, SavingAgainUpdatesModifiedAndKeepsCreatedAndIdentity)
{
    TypeParam record;
    Fill(record);
    ASSERT_EQ(SaveAny(this->layer, &record), 1);
    const int id = record.GetID();
    const uint32_t refID = record.GetRefID();

    // Moving the clock one day on shows that the second save updates Modified but keeps Created.
    platform::PinNow(platform::OleDateToFileTime(kNow + 1));
    ASSERT_EQ(SaveAny(this->layer, &record), 1);
    EXPECT_EQ(record.GetID(), id);
    EXPECT_EQ(record.GetRefID(), refID);

    TypeParam loaded;
    loaded.SetRefID(refID);
    ASSERT_EQ(this->layer.Load(&loaded), 1);
    constexpr bool isDeletion = std::is_same_v<TypeParam, CDeletionInfo>;
    // A deletion record reads its ID back as its RefID, so that kind is compared against the
    // RefID.
    EXPECT_EQ(loaded.GetID(), isDeletion ? static_cast<int>(refID) : id);
    EXPECT_FLOAT_EQ(static_cast<float>(loaded.GetDateCreated()), static_cast<float>(kNow));
    if (!isDeletion) { // a deletion record has one date only
        EXPECT_FLOAT_EQ(static_cast<float>(loaded.GetDateModified()), static_cast<float>(kNow + 1));
    }
}

TYPED_TEST(RecordRoundTrip, GivenRefIDIsKeptAndAClashFailsLeavingTheRecordAsItWas)
{
    TypeParam record;
    Fill(record);
    // A RefID set before the first save is kept. A second record with the same RefID fails, and
    // the failed save changes nothing on the object: Id stays 0, Created keeps the value set, and
    // Modified stays 0.
    record.SetRefID(123456789u);
    ASSERT_EQ(SaveAny(this->layer, &record), 1);
    EXPECT_EQ(record.GetRefID(), 123456789u);

    TypeParam clash;
    Fill(clash);
    clash.SetRefID(123456789u);
    clash.SetDateCreated(1.0);
    EXPECT_EQ(SaveAny(this->layer, &clash), 0);
    EXPECT_EQ(clash.GetID(), 0);
    EXPECT_EQ(clash.GetRefID(), 123456789u);
    EXPECT_DOUBLE_EQ(clash.GetDateCreated(), 1.0);
    EXPECT_DOUBLE_EQ(clash.GetDateModified(), 0.0);
}

TYPED_TEST(RecordRoundTrip, NothingWorksWithoutAConnection)
{
    // After Disconnect, Save, Load and Delete all return 0, and Save leaves the Id at 0.
    this->layer.Disconnect();
    TypeParam record;
    Fill(record);
    record.SetRefID(kFoodApple);
    EXPECT_EQ(SaveAny(this->layer, &record), 0);
    EXPECT_EQ(record.GetID(), 0);
    EXPECT_EQ(this->layer.Load(&record), 0);
    EXPECT_EQ(this->layer.Delete(&record), 0);
}

// ---- loading ----

TEST_F(DataLayerTest, LoadFindsByRefIDThenByIDAndFailsWithNeither)
{
    CFood byId;
    // Id 2 is bread in the fixture. With no RefID set, Load falls back to the Id.
    byId.SetID(2);
    ASSERT_EQ(layer.Load(&byId), 1);
    EXPECT_EQ(byId.GetRefID(), static_cast<uint32_t>(kFoodBread));

    CFood byRef;
    byRef.SetRefID(kFoodApple);
    // When both are set, the RefID wins: the apple is loaded and its Id of 1 replaces the 2.
    byRef.SetID(2); // RefID wins
    ASSERT_EQ(layer.Load(&byRef), 1);
    EXPECT_STREQ(byRef.GetDescription(), L"Apple");
    EXPECT_EQ(byRef.GetID(), 1);

    CFood neither;
    EXPECT_EQ(layer.Load(&neither), 0);
    CFood missing;
    missing.SetRefID(999999);
    EXPECT_EQ(layer.Load(&missing), 0);
}

TEST_F(DataLayerTest, JournalEntryIsFoundByProfileAndDateWhenItHasNoRefID)
{
    CJournalEntry entry;
    // With no RefID or Id, a journal entry is found by profile and date. Another day finds nothing
    // and returns 0.
    entry.SetProfileId(kProfileAnna);
    entry.SetEntryDate(kDay1);
    ASSERT_EQ(layer.Load(&entry), 1);
    EXPECT_EQ(entry.GetRefID(), static_cast<uint32_t>(kJournalAnnaDay1));
    EXPECT_STREQ(entry.GetBp(), L"120/80");

    CJournalEntry otherDay;
    otherDay.SetProfileId(kProfileAnna);
    otherDay.SetEntryDate(kDay1 + 5);
    EXPECT_EQ(layer.Load(&otherDay), 0);
}

TEST_F(DataLayerTest, ReadersApplyTheirParticulars)
{
    // A favourite is exactly 1; any other stored value is not.
    Exec(path, "UPDATE Foods SET IsFavorite=2 WHERE RefID=301");
    CFood food;
    food.SetRefID(kFoodBread);
    ASSERT_EQ(layer.Load(&food), 1);
    EXPECT_EQ(food.GetIsFavorite(), 0);

    // Exercise dates come back at single precision.
    Exec(path, "UPDATE Exercises SET Created=46366.123456789 WHERE RefID=400");
    CExercise exercise;
    exercise.SetRefID(kExerciseHiking);
    ASSERT_EQ(layer.Load(&exercise), 1);
    // An exact compare works because the expected value is narrowed to a float and widened again,
    // just as the reader does.
    EXPECT_EQ(exercise.GetDateCreated(), static_cast<double>(static_cast<float>(46366.123456789)));

    // A deletion record's ID and Modified mirror its RefID and Created.
    CDeletionInfo deletion;
    // The Id is set to the RefID value, and the record comes back with ID equal to that RefID and
    // its logged RefID of 12345.
    deletion.SetID(kDeletionOld);
    ASSERT_EQ(layer.Load(&deletion), 1);
    EXPECT_EQ(deletion.GetID(), static_cast<int>(kDeletionOld));
    EXPECT_EQ(deletion.GetDelRowRefID(), 12345u);
    EXPECT_EQ(deletion.GetDateModified(), deletion.GetDateCreated());

    // Every profile read reaches the event handler.
    CProfile profile;
    profile.SetRefID(kProfileBen);
    ASSERT_EQ(layer.Load(&profile), 1);
    // One load means one handler call, and the handler's change is visible on the loaded object.
    EXPECT_EQ(handler.calls, 1);
    EXPECT_EQ(profile.GetDietGoalDailyCalories(), -500);
}

TEST_F(DataLayerTest, KeepDatesStoresTheRecordsOwnTimeStamps)
{
    CCategory category;
    Fill(category);
    category.SetDateCreated(40000.25);
    category.SetDateModified(41000.75);
    // With the second argument at 1, the record's own Created and Modified are stored instead of
    // the pinned time. Both values are exact in a double, so the compare can be exact.
    ASSERT_EQ(layer.Save(&category, 1), 1);
    EXPECT_EQ(Number("SELECT Created FROM Categories WHERE RefID=" + std::to_string(category.GetRefID())),
              40000.25);
    EXPECT_EQ(Number("SELECT Modified FROM Categories WHERE RefID=" + std::to_string(category.GetRefID())),
              41000.75);
}

// ---- activities ----

TEST_F(DataLayerTest, UnknownReferenceIsResolvedByNameWhateverQuotesItHolds)
{
    // Adds a food with RefID 777 whose name contains both quote kinds, stored with doubled single
    // quotes.
    Exec(path, "INSERT INTO Foods VALUES (NULL, 'Mom''s \"best\" pie', 0, 300, 3, 12, 40, 2, '1 piece', 0,"
               " '', 0, 8, 0, '', 0, 777, 46350, 46350)");
    struct Case
    {
        CActivity::ActivityType type;
        const wchar_t* description;
        uint32_t expected;
    };
    const Case cases[] = {
        {CActivity::eActivityMeal, L"Mom's \"best\" pie", 777},
        {CActivity::eActivityMeal, L"Apple", kFoodApple},
        {CActivity::eActivityMeal, L"apple", 0}, // names compare case-sensitively
        {CActivity::eActivityExercise, L"Hiking", kExerciseHiking},
        {CActivity::eActivityExercise, L"Apple", 0}, // exercises are looked up among exercises
        {CActivity::eActivityMeal, L"\" OR 1=1 OR \"", 0},
        {CActivity::eActivityMeal, L"' OR 1=1 --", 0},
    };
    for (const Case& c : cases) {
        CActivity activity;
        activity.SetProfileID(kProfileAnna);
        activity.SetDate(kNow);
        activity.SetType(c.type);
        activity.SetDescription(c.description);
        // 0xFFFFFFFF marks the reference as unknown. The save then looks the description up
        // exactly and case-sensitively among foods for a meal, or among exercises for an exercise.
        // With no match it stores 0, and the result is written to both the object and the row.
        activity.SetReferenceID(0xFFFFFFFFu);
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.description)));
        ASSERT_EQ(layer.Save(&activity, 0, 0, 0), 1);
        EXPECT_EQ(activity.GetReferenceID(), c.expected);
        EXPECT_EQ(
            Number("SELECT ReferenceId FROM Activity WHERE RefID=" + std::to_string(activity.GetRefID())),
            c.expected);
    }
}

TEST_F(DataLayerTest, DuplicateActivityIsSkippedWhenAsked)
{
    // Each pass saves one plain description and one quoted description with the second flag set.
    // The first copy is stored, and an identical second save returns 1 but writes nothing.
    for (const wchar_t* description : {L"Plain", L"It's \"quoted\""}) {
        CActivity first;
        Fill(first);
        first.SetDescription(description);
        ASSERT_EQ(layer.Save(&first, 0, 1, 0), 1);
        const int rows = Rows("Activity");

        CActivity again;
        Fill(again);
        again.SetDescription(description);
        EXPECT_EQ(layer.Save(&again, 0, 1, 0), 1);
        EXPECT_EQ(again.GetID(), 0) << "nothing was stored";
        EXPECT_EQ(Rows("Activity"), rows);

        // Without the flag, or with one value different, it is stored.
        again.GetNutrientData().SetFat(3.5f);
        EXPECT_EQ(layer.Save(&again, 0, 1, 0), 1);
        EXPECT_GT(again.GetID(), 0);
        EXPECT_EQ(Rows("Activity"), rows + 1);
    }
}

// A duplicate is judged on the values as a save writes them, with six decimals: a row holding the
// rounded values matches, a row holding a value to more places (another program's) does not.
TEST_F(DataLayerTest, DuplicateCheckComparesValuesRoundedToSixDecimals)
{
    struct Case
    {
        const char* storedDate;
        const char* storedUnits;
        double date;
        float units;
        bool duplicate;
    };
    // sixth = 46366.1666…, which six-decimal text renders as 46366.166667.
    const double sixth = 46366.0 + 1.0 / 6;
    // A stored value equal to the candidate's six-decimal text is a duplicate. A stored value with
    // more places, such as 46366.1666666667, is not. A candidate that rounds differently,
    // 46366.166668, is not. A whole number written as 2 still matches 2.000000 numerically.
    const Case cases[] = {
        {"46366.166667", "1.666667", sixth, 1.6666667f, true},
        {"46366.166667", "1.666667", 46366.1666671, 1.6666671f, true}, // differ past the sixth decimal
        {"46366.1666666667", "1.666667", sixth, 1.6666667f, false},
        {"46366.166667", "1.6666667461395264", sixth, 1.6666667f, false},
        {"46366.166667", "1.666667", 46366.166668, 1.6666667f, false},
        {"46366.5", "2", 46366.5, 2.0f, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::wstring description = L"Rounding " + std::to_wstring(++n);
        CActivity stored;
        Fill(stored);
        stored.SetDescription(description.c_str());
        ASSERT_EQ(layer.Save(&stored, 0, 0, 0), 1);
        // Writes the stored row's date and units exactly as the case text gives them, standing in
        // for values written by another program.
        Exec(path, ("UPDATE Activity SET ActivityDate=" + std::string(c.storedDate) +
                    ", NumUnits=" + c.storedUnits + " WHERE Id=" + std::to_string(stored.GetID()))
                       .c_str());
        const int rows = Rows("Activity");

        CActivity candidate;
        Fill(candidate);
        candidate.SetDescription(description.c_str());
        candidate.SetDate(c.date);
        candidate.SetNumUnits(c.units);
        ASSERT_EQ(layer.Save(&candidate, 0, 1, 0), 1);
        EXPECT_EQ(Rows("Activity"), c.duplicate ? rows : rows + 1) << "case " << n;
        // Id stays 0 exactly when the save was skipped as a duplicate.
        EXPECT_EQ(candidate.GetID() == 0, c.duplicate) << "case " << n;
    }
}

// The insert is bound, yet each column holds what the SQL text with six decimals stored: the same
// storage class (a whole number as an integer) and the same value.
TEST_F(DataLayerTest, ActivityColumnsHoldTheValuesWrittenWithSixDecimals)
{
    CActivity bound;
    Fill(bound);
    bound.SetDate(46366.0 + 1.0 / 3);
    bound.SetNumUnits(1.6666667f);
    bound.GetNutrientData().SetFat(2.5f);
    // The same values are inserted twice: once by the layer's bound insert, and once as a literal
    // built with %f (six decimals) and %q (quotes doubled) using RefID 4242. Their columns are
    // then compared.
    ASSERT_EQ(layer.Save(&bound, 0, 0, 1), 1);

    const CNutrientData& nd = bound.GetNutrientData();
    // sqlite3_mprintf returns heap memory, which is released with sqlite3_free once Exec has run.
    char* literal = sqlite3_mprintf(
        "INSERT INTO Activity VALUES (NULL,%u,%f,%d,'%q',%f,%f,%f,%f,%f,%f,%f,'%q',%u,%u,%f,%f)",
        bound.GetProfileID(), bound.GetDate(), static_cast<int>(bound.GetType()), "Tea 'n' toast",
        nd.GetCalories(), nd.GetFat(), nd.GetProtein(), nd.GetCarbs(), nd.GetFiber(), bound.GetNumUnits(),
        nd.GetPoints(), "with honey", bound.GetReferenceID(), 4242u, bound.GetDateCreated(),
        bound.GetDateModified());
    Exec(path, literal);
    sqlite3_free(literal);

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.string().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    // ORDER BY RefID=4242 sorts the false value (0) first, so the layer's row comes before the
    // literal row.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT * FROM Activity WHERE RefID IN (?1, 4242) ORDER BY RefID=4242",
                                 -1, &st, nullptr),
              SQLITE_OK);
    // bind_int64 keeps a RefID above the 32-bit signed range positive.
    sqlite3_bind_int64(st, 1, bound.GetRefID());
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    std::vector<std::pair<int, std::string>> first;
    const int columns = sqlite3_column_count(st);
    for (int i = 0; i < columns; ++i)
        first.emplace_back(sqlite3_column_type(st, i),
                           reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    for (int i = 0; i < columns; ++i) {
        const std::string name = sqlite3_column_name(st, i);
        if (name == "Id" || name == "RefID")
            continue;
        // Every column except Id and RefID must match in storage class and text, so a whole number
        // has to be stored as an integer by both inserts.
        EXPECT_EQ(sqlite3_column_type(st, i), first[i].first) << name;
        EXPECT_EQ(reinterpret_cast<const char*>(sqlite3_column_text(st, i)), first[i].second) << name;
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST_F(DataLayerTest, PointsAreRecalculatedForNewMealsOnly)
{
    CActivity meal;
    Fill(meal); // 101 kcal, 3 g fat, 5 g fibre
    meal.GetNutrientData().SetPoints(99);
    ASSERT_EQ(layer.Save(&meal, 1, 0, 0), 1);
    // The recalculated points work out to 2.02 + 0.25 − 0.8 = 1.47, replacing the 99 that was set.
    const float recalculated = 101.f / 50 + 3.f / 12 - 4.f / 5;
    EXPECT_NEAR(meal.GetNutrientData().GetPoints(), recalculated, 1e-4);

    meal.GetNutrientData().SetPoints(42);
    // Saving the same object again is an update, so the 42 set by the user is stored unchanged.
    ASSERT_EQ(layer.Save(&meal, 1, 0, 0), 1); // an update keeps what the user set
    EXPECT_FLOAT_EQ(meal.GetNutrientData().GetPoints(), 42);

    CActivity exercise;
    Fill(exercise);
    exercise.SetType(CActivity::eActivityExercise);
    ASSERT_EQ(layer.Save(&exercise, 1, 0, 0), 1);
    // An exercise keeps its own points of 6.
    EXPECT_FLOAT_EQ(exercise.GetNutrientData().GetPoints(), 6);
}

// ---- journal entries and custom meal items ----

TEST_F(DataLayerTest, JournalEntriesWithoutProfileDateOrReadingsAreRefused)
{
    const int rows = Rows("Journal");
    CJournalEntry noProfile;
    Fill(noProfile);
    noProfile.SetProfileId(0);
    CJournalEntry noDate;
    Fill(noDate);
    noDate.SetEntryDate(0);
    CJournalEntry blank;
    blank.SetProfileId(kProfileBen);
    blank.SetEntryDate(46366);
    // A journal entry with profile 0, date 0, or no readings at all is refused with 0, keeps Id 0,
    // and adds no row.
    for (CJournalEntry* entry : {&noProfile, &noDate, &blank}) {
        EXPECT_EQ(layer.Save(entry, 0, 0), 0);
        EXPECT_EQ(entry->GetID(), 0);
    }
    EXPECT_EQ(Rows("Journal"), rows);

    // Any entry of the same profile and day counts as a duplicate, whatever its readings.
    CJournalEntry sameDay;
    Fill(sameDay);
    sameDay.SetProfileId(kProfileAnna);
    sameDay.SetEntryDate(kDay1);
    // With the first flag set, an entry on a day that already has one returns 1 but stores
    // nothing.
    EXPECT_EQ(layer.Save(&sameDay, 1, 0), 1);
    EXPECT_EQ(sameDay.GetID(), 0);
    EXPECT_EQ(Rows("Journal"), rows);
}

TEST_F(DataLayerTest, CustomMealItemNeedsBothFoods)
{
    // A parent or child of 0 is refused with 0, and the table keeps its two fixture rows.
    for (auto [parent, child] : {std::pair<uint32_t, uint32_t>{0, kFoodApple}, {kFoodLunchMeal, 0}}) {
        CCustomMealItem item;
        item.SetParentFoodID(parent);
        item.SetChildFoodID(child);
        EXPECT_EQ(layer.Save(&item, 0), 0);
    }
    EXPECT_EQ(Rows("CustomMeals"), 2);
}

// ---- deleting ----

TEST_F(DataLayerTest, DeletingACustomMealRemovesItsComponentsAndItsUsesAndLogsThreeRows)
{
    // The lunch meal is also a component of a bigger meal.
    Exec(
        path,
        "INSERT INTO Foods VALUES (5, 'Big day', 30000, 0, 0, 0, 0, 0, '', 0, '', 0, 0, 0, '', 0, 304, 1, 1);"
        "INSERT INTO CustomMeals VALUES (3, 304, 303, 1, 100, 502, 1, 1);");
    const int logged = Rows("DeletedItems");
    CFood lunch;
    lunch.SetRefID(kFoodLunchMeal);
    ASSERT_EQ(layer.Load(&lunch), 1);
    // Deleting the lunch meal (303) removes its food row and every CustomMeals row that names it
    // as parent or child, including its use inside Big day (304).
    ASSERT_EQ(layer.Delete(&lunch), 1);

    EXPECT_EQ(Number("SELECT count(*) FROM Foods WHERE RefID=303"), 0);
    EXPECT_EQ(Number("SELECT count(*) FROM CustomMeals WHERE ParentFoodId=303 OR ChildFoodId=303"), 0);
    // One log row is written for each table and column pair, three in all.
    EXPECT_EQ(Rows("DeletedItems"), logged + 3);
    EXPECT_EQ(Number("SELECT count(*) FROM DeletedItems WHERE delRecRefID=303 AND ("
                     "(tableName='Foods' AND idColName='RefID') OR "
                     "(tableName='CustomMeals' AND idColName='ParentFoodId') OR "
                     "(tableName='CustomMeals' AND idColName='ChildFoodId'))"),
              3);
    // std::to_string prints a double with six decimals, "46366.500000", which SQLite compares
    // numerically with Created, so all three rows carry the pinned time.
    EXPECT_EQ(Number("SELECT count(*) FROM DeletedItems WHERE Created=" + std::to_string(kNow)), 3);
    EXPECT_EQ(Rows("Activity"), 4) << "logged meals are kept";
}

TEST_F(DataLayerTest, DeletingAProfileTakesItsActivitiesAndJournal)
{
    CProfile anna;
    anna.SetRefID(kProfileAnna);
    // Deleting Anna removes her activities and journal entries, and writes three log rows for
    // RefID 100.
    ASSERT_EQ(layer.Delete(&anna), 1);
    EXPECT_EQ(Number("SELECT count(*) FROM Activity WHERE ProfileId=100"), 0);
    EXPECT_EQ(Number("SELECT count(*) FROM Journal WHERE ProfileId=100"), 0);
    EXPECT_EQ(Number("SELECT count(*) FROM Activity WHERE ProfileId=101"), 1)
        << "the other profile keeps its log";
    EXPECT_EQ(Number("SELECT count(*) FROM DeletedItems WHERE delRecRefID=100"), 3);

    CProfile gone;
    gone.SetRefID(kProfileAnna);
    // Delete loads the profile first. A profile that is already gone returns 0 and logs nothing
    // more.
    EXPECT_EQ(layer.Delete(&gone), 0) << "a profile that can't be loaded is not deleted";
}

TEST_F(DataLayerTest, DeletingAMissingRowSucceedsAndIsLoggedLikeAnyOther)
{
    CExercise missing;
    missing.SetRefID(424242);
    // A RefID with no row still returns 1 and is logged like any other delete.
    EXPECT_EQ(layer.Delete(&missing), 1);
    EXPECT_EQ(Number("SELECT count(*) FROM DeletedItems WHERE delRecRefID=424242 AND tableName='Exercises'"),
              1);

    CDeletionInfo deletion;
    deletion.SetRefID(kDeletionOld);
    // Deleting a deletion record removes it from the log and then logs that deletion under the
    // table name DeletedItems.
    EXPECT_EQ(layer.Delete(&deletion), 1);
    EXPECT_EQ(Number("SELECT count(*) FROM DeletedItems WHERE RefID=800"), 0);
    EXPECT_EQ(Number("SELECT count(*) FROM DeletedItems WHERE delRecRefID=800 AND tableName='DeletedItems'"),
              1);
}

TEST_F(DataLayerTest, TheDeletionLogIsCreatedWhenMissing)
{
    Exec(path, "DROP TABLE DeletedItems");
    CCategory fruit;
    fruit.SetRefID(kCategoryFruit);
    // The delete recreates the log table before writing its row.
    EXPECT_EQ(layer.Delete(&fruit), 1);
    EXPECT_EQ(Number("SELECT count(*) FROM DeletedItems WHERE delRecRefID=200"), 1);
}

// ---- version ----

TEST_F(DataLayerTest, VersionAndStoreIdentityAreReadWhenConnecting)
{
    // Connect reads DbVersion and StoreID from VersionInfo. After connecting, the activity index
    // exists in the file.
    EXPECT_EQ(layer.GetDBVersion(), 2);
    EXPECT_EQ(layer.GetStoreID(), static_cast<uint32_t>(kStoreID));
    EXPECT_EQ(layer.PrvGetUserDatabaseVersion(), 2);
    EXPECT_GT(
        Number("SELECT count(*) FROM sqlite_master WHERE type='index' AND name='IX_Activity_ProfileDate'"),
        0);
}

TEST_F(DataLayerTest, ACopyOfTheTemplateGetsAStoreIdentityOfItsOwn)
{
    // Sets StoreID to 0 and connects again, so the layer reads the zero identity from the file.
    Exec(path, "UPDATE VersionInfo SET StoreID=0");
    ASSERT_EQ(layer.Connect(path.wstring().c_str()), CDataLayerBase::eConnectOk);
    ASSERT_EQ(layer.GetStoreID(), 0u);
    // A new non-zero identity is written to VersionInfo, and DbVersion is left at 2. After
    // Disconnect the call returns 0.
    ASSERT_EQ(layer.AssignNewStoreID(), 1);
    EXPECT_NE(layer.GetStoreID(), 0u);
    EXPECT_EQ(Number("SELECT StoreID FROM VersionInfo"), layer.GetStoreID());
    EXPECT_EQ(Number("SELECT DbVersion FROM VersionInfo"), 2);
    layer.Disconnect();
    EXPECT_EQ(layer.AssignNewStoreID(), 0);
}

TEST_F(DataLayerTest, OlderFilesReportTheirVersionAndNoStoreIdentity)
{
    const fs::path dir = testsupport::MakeScratchDir("versions");
    const fs::path v1 = dir / "v1.dat";
    // The v1 file has version rows for IDs 0 and 1 and no StoreID column, so it reports version 1
    // and store identity 0.
    Exec(v1, "CREATE TABLE VersionInfo (ID INTEGER PRIMARY KEY, DbVersion NUMERIC, AppVersion TEXT);"
             "INSERT INTO VersionInfo VALUES (0, 0, ''); INSERT INTO VersionInfo VALUES (1, 1, '1.0');");
    // An early version 0 file has the seven record tables and no version rows; another program's file
    // has neither, and is not written to.
    const fs::path none = dir / "none.dat";
    for (const char* table :
         {"Profiles", "Categories", "Foods", "Exercises", "CustomMeals", "Journal", "Activity"})
        Exec(none,
             ("CREATE TABLE " + std::string(table) + " (Id INTEGER PRIMARY KEY, Description TEXT)").c_str());
    const fs::path foreign = dir / "foreign.dat";
    Exec(foreign, "CREATE TABLE Foods (Id INTEGER PRIMARY KEY, Description TEXT)");
    // A byte snapshot taken before connecting proves later that connecting wrote nothing.
    const std::string foreignBytes = testsupport::ReadWholeFile(foreign);

    // This layer has no event handler and is reused for three files, with each Connect replacing
    // the previous connection.
    CDataLayer old;
    ASSERT_EQ(old.Connect(v1.wstring().c_str()), CDataLayerBase::eConnectOk);
    EXPECT_EQ(old.GetDBVersion(), 1);
    EXPECT_EQ(old.GetStoreID(), 0u);

    const std::string earlyBytes = testsupport::ReadWholeFile(none);
    ASSERT_EQ(old.Connect(none.wstring().c_str()), CDataLayerBase::eConnectOk);
    EXPECT_EQ(old.GetDBVersion(), 0);
    old.Disconnect();
    EXPECT_EQ(testsupport::ReadWholeFile(none), earlyBytes) << "its version rows come with the upgrade";

    // A file without the record tables reports version -1 and the foreign kind, and its bytes stay
    // the same.
    ASSERT_EQ(old.Connect(foreign.wstring().c_str()), CDataLayerBase::eConnectOk);
    EXPECT_EQ(old.GetDBVersion(), -1);
    EXPECT_EQ(old.GetDatabaseFacts().kind, CDatabaseCheck::eForeign);
    old.Disconnect();
    EXPECT_EQ(testsupport::ReadWholeFile(foreign), foreignBytes);
}

// ---- two writers ----

TEST_F(DataLayerTest, ASaveDuringAnotherConnectionsWriteWaitsForIt)
{
    CDataLayer other;
    ASSERT_EQ(other.Connect(path.wstring().c_str()), CDataLayerBase::eConnectOk);
    // The second connection opens a transaction and holds it. The thread commits it after 300 ms.
    ASSERT_EQ(other.BeginTransaction(), 1);
    std::thread releaser([&other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.Commit();
    });
    CCategory category;
    Fill(category);
    // Under the default busy timeout, the save waits for that commit and then succeeds.
    EXPECT_EQ(layer.Save(&category, 0), 1) << "the save waits for the lock instead of failing";
    // The join comes before the second BeginTransaction, so the other layer is never used from two
    // threads at once.
    releaser.join();

    layer.SetBusyTimeout(50);
    ASSERT_EQ(other.BeginTransaction(), 1);
    CCategory late;
    Fill(late);
    // After 50 ms waiting on a transaction that is never committed, the save gives up, returns 0
    // and leaves Id 0. RollBack then releases the lock.
    EXPECT_EQ(layer.Save(&late, 0), 0) << "after the wait, the save fails and stores nothing";
    EXPECT_EQ(late.GetID(), 0);
    other.RollBack();
}

} // namespace
