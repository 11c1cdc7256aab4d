/*
 * Checks behaviour shared by every record class. Compile-time assertions pin the 32-bit layout of
 * identities and references. Typed tests cover type codes, default state, the saved test and
 * copying of base fields. A parameterised suite runs the same text checks over each text accessor
 * through type-erased callables. Two more tests cover nutrient data copied by value and the
 * defaults of a deletion record.
 */
#include "Activity.h"
#include "Category.h"
#include "CustomMealItem.h"
#include "DeletionInfo.h"
#include "Exercise.h"
#include "Food.h"
#include "JournalEntry.h"
#include "Profile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

namespace {

// The stored and synchronised layout: identities and references are 32-bit whatever the platform.
static_assert(sizeof(eNLItemType) == 4 && std::is_signed_v<std::underlying_type_t<eNLItemType>>);
static_assert(std::is_same_v<decltype(std::declval<CBaseObject>().GetRefID()), uint32_t>);
static_assert(std::is_same_v<decltype(std::declval<CFood>().GetCategoryId()), uint32_t>);
static_assert(std::is_same_v<decltype(std::declval<CActivity>().GetProfileID()), uint32_t>);
static_assert(std::is_same_v<decltype(std::declval<CActivity>().GetReferenceID()), uint32_t>);
static_assert(std::is_same_v<decltype(std::declval<CJournalEntry>().GetProfileId()), uint32_t>);
static_assert(std::is_same_v<decltype(std::declval<CCustomMealItem>().GetParentFoodID()), uint32_t>);
static_assert(std::is_same_v<decltype(std::declval<CCustomMealItem>().GetChildFoodID()), uint32_t>);
static_assert(std::is_same_v<decltype(std::declval<CDeletionInfo>().GetDelRowRefID()), uint32_t>);
// CNutrientData must be exactly six floats, with no other members or padding.
static_assert(sizeof(CNutrientData) == 6 * sizeof(float));
static_assert(sizeof(CProfile::Gender) == 4 && sizeof(CProfile::ActivityLevel) == 4);

// Maps each record class to the type code it must report. Because the primary template gives
// eItemUnknown, a class added to RecordTypes without a specialisation here fails
// ReportsItsTypeCode.
template <class T> constexpr eNLItemType kExpectedType = eItemUnknown;
template <> constexpr eNLItemType kExpectedType<CCategory> = eItemCategory;
template <> constexpr eNLItemType kExpectedType<CFood> = eItemFood;
template <> constexpr eNLItemType kExpectedType<CExercise> = eItemExercise;
template <> constexpr eNLItemType kExpectedType<CCustomMealItem> = eItemCustomMealItem;
template <> constexpr eNLItemType kExpectedType<CProfile> = eItemProfile;
template <> constexpr eNLItemType kExpectedType<CJournalEntry> = eItemJournalEntry;
template <> constexpr eNLItemType kExpectedType<CActivity> = eItemActivity;
template <> constexpr eNLItemType kExpectedType<CDeletionInfo> = eItemDeletion;

template <class T> class RecordTest : public ::testing::Test
{
};

using RecordTypes = ::testing::Types<CCategory, CFood, CExercise, CCustomMealItem, CProfile, CJournalEntry,
                                     CActivity, CDeletionInfo>;
TYPED_TEST_SUITE(RecordTest, RecordTypes);

TYPED_TEST(RecordTest, ReportsItsTypeCode)
{
    // Calling through a base pointer checks the virtual override; the second check calls it on the
    // class itself and compares as int.
    std::unique_ptr<CBaseObject> record(new TypeParam);
    EXPECT_EQ(kExpectedType<TypeParam>, record->GetObjType());
    EXPECT_EQ(static_cast<int>(kExpectedType<TypeParam>), static_cast<int>(TypeParam().GetObjType()));
}

TYPED_TEST(RecordTest, NewRecordHasNoIdentityAndIsNotSaved)
{
    TypeParam record;
    EXPECT_EQ(0, record.GetID());
    EXPECT_EQ(0u, record.GetRefID());
    // EXPECT_STREQ tells a null pointer from an empty string, so the description must be an empty
    // string, never null.
    EXPECT_STREQ(L"", record.GetDescription());
    EXPECT_FALSE(record.IsSaved());
}

TYPED_TEST(RecordTest, IsSavedOnlyForAPositiveID)
{
    TypeParam record;
    // The comma expression sets the ID and then reads IsSaved; zero and negative IDs both count as
    // unsaved.
    for (int id : {-5, -1, 0})
        EXPECT_FALSE((record.SetID(id), record.IsSaved())) << id;
    for (int id : {1, 12345})
        EXPECT_TRUE((record.SetID(id), record.IsSaved())) << id;
}

TYPED_TEST(RecordTest, CopyingKeepsTheBaseFields)
{
    TypeParam original;
    original.SetID(17);
    // A reference ID near the top of the unsigned range checks that copying keeps all 32 bits.
    original.SetRefID(0xFFFFFFF0u);
    original.SetDescription(L"Brown rice");
    original.SetDateCreated(39598.25);
    original.SetDateModified(39600.5);

    const TypeParam copied(original);
    TypeParam assigned;
    // Giving the target a description first checks that assignment replaces existing text.
    assigned.SetDescription(L"to be replaced");
    assigned = original;
    for (const TypeParam* copy : {&copied, static_cast<const TypeParam*>(&assigned)}) {
        EXPECT_EQ(17, copy->GetID());
        EXPECT_EQ(0xFFFFFFF0u, copy->GetRefID());
        EXPECT_STREQ(L"Brown rice", copy->GetDescription());
        EXPECT_EQ(39598.25, copy->GetDateCreated());
        EXPECT_EQ(39600.5, copy->GetDateModified());
    }
}

// One text field of one record class, reached through the base so that every field runs the same checks.
struct TextField
{
    std::string name;
    std::function<std::unique_ptr<CBaseObject>()> make;
    std::function<std::unique_ptr<CBaseObject>(const CBaseObject&)> copy;
    std::function<void(CBaseObject&, const CBaseObject&)> assign;
    std::function<const wchar_t*(const CBaseObject&)> get;
    std::function<void(CBaseObject&, const wchar_t*)> set;
};

// Each callable casts the base reference to T, which holds only because make creates a T and each
// test passes records made by the same TextField.
template <class T>
TextField Field(std::string name, const wchar_t* (T::*get)() const, void (T::*set)(const wchar_t*))
{
    return {
        std::move(name),
        [] { return std::unique_ptr<CBaseObject>(new T); },
        [](const CBaseObject& r) { return std::unique_ptr<CBaseObject>(new T(static_cast<const T&>(r))); },
        [](CBaseObject& to, const CBaseObject& from) { static_cast<T&>(to) = static_cast<const T&>(from); },
        [get](const CBaseObject& r) { return (static_cast<const T&>(r).*get)(); },
        [set](CBaseObject& r, const wchar_t* text) { (static_cast<T&>(r).*set)(text); }};
}

template <class T> TextField Description(std::string name)
{
    return Field<T>(std::move(name) + "Description", &T::GetDescription, &T::SetDescription);
}

class RecordTextTest : public ::testing::TestWithParam<TextField>
{
};

TEST_P(RecordTextTest, UnsetTextReadsEmpty)
{
    const TextField& f = GetParam();
    auto record = f.make();
    // get must give a non-null pointer before any set, and setting null must also read as empty.
    ASSERT_NE(nullptr, f.get(*record));
    EXPECT_STREQ(L"", f.get(*record));
    f.set(*record, nullptr);
    EXPECT_STREQ(L"", f.get(*record));
    // An empty text replaces a set one like any other.
    f.set(*record, L"Set");
    f.set(*record, L"");
    EXPECT_STREQ(L"", f.get(*record));
}

TEST_P(RecordTextTest, SettingACopysTextLeavesTheOriginalUnchanged)
{
    const TextField& f = GetParam();
    auto original = f.make();
    f.set(*original, L"Old \u00E9 text");

    auto copied = f.copy(*original);
    auto assigned = f.make();
    f.assign(*assigned, *original);
    // Copies share the buffer until one of them is given a new text.
    EXPECT_EQ(f.get(*original), f.get(*copied));
    EXPECT_EQ(f.get(*original), f.get(*assigned));

    f.set(*copied, L"New text");
    f.set(*assigned, nullptr);
    // Setting a copy leaves the original untouched, so each set must give that record its own
    // buffer rather than write into the shared one.
    EXPECT_STREQ(L"Old \u00E9 text", f.get(*original));
    EXPECT_STREQ(L"New text", f.get(*copied));
    EXPECT_STREQ(L"", f.get(*assigned));

    f.set(*original, L"Changed");
    EXPECT_STREQ(L"New text", f.get(*copied));
}

TEST_P(RecordTextTest, SetterKeepsAPrivateCopy)
{
    const TextField& f = GetParam();
    auto record = f.make();
    wchar_t buffer[] = L"Typed text";
    f.set(*record, buffer);
    // Changing the caller's buffer after set must not show through, so the setter copies the text.
    buffer[0] = L'X';
    EXPECT_STREQ(L"Typed text", f.get(*record));

    // Setting a record's own text back must not read the buffer it is about to release.
    f.set(*record, f.get(*record));
    EXPECT_STREQ(L"Typed text", f.get(*record));
}

// Each field's name becomes its test name, so names must stay unique and made only of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Records, RecordTextTest,
    ::testing::Values(Description<CCategory>("Category"), Description<CFood>("Food"),
                      Description<CExercise>("Exercise"), Description<CCustomMealItem>("CustomMealItem"),
                      Description<CProfile>("Profile"), Description<CJournalEntry>("JournalEntry"),
                      Description<CActivity>("Activity"), Description<CDeletionInfo>("DeletionInfo"),
                      Field<CFood>("FoodUnit1", &CFood::GetUnit1, &CFood::SetUnit1),
                      Field<CFood>("FoodUnit2", &CFood::GetUnit2, &CFood::SetUnit2),
                      Field<CFood>("FoodUnit3", &CFood::GetUnit3, &CFood::SetUnit3),
                      Field<CProfile>("ProfileBloodType", &CProfile::GetBloodType, &CProfile::SetBloodType),
                      Field<CProfile>("ProfilePassword", &CProfile::GetPassword, &CProfile::SetPassword),
                      Field<CProfile>("ProfileNotes", &CProfile::GetNotes, &CProfile::SetNotes),
                      Field<CActivity>("ActivityNotes", &CActivity::GetNotes, &CActivity::SetNotes),
                      Field<CJournalEntry>("JournalEntryBp", &CJournalEntry::GetBp, &CJournalEntry::SetBp),
                      Field<CDeletionInfo>("DeletionInfoTableName", &CDeletionInfo::GetTableName,
                                           &CDeletionInfo::SetTableName),
                      Field<CDeletionInfo>("DeletionInfoColName", &CDeletionInfo::GetColName,
                                           &CDeletionInfo::SetColName)),
    [](const auto& info) { return info.param.name; });

// Nutrients are values, not shared: changing a copy's leaves the original's alone.
TEST(Records, NutrientsAreCopiedAsAValue)
{
    CFood food;
    // GetNutrientData returns the food's own data to change in place, while SetNutrientData,
    // copying and assignment carry the values across.
    food.GetNutrientData().SetCalories(120);
    food.GetNutrientData().SetPoints(2.5f);
    CActivity meal;
    meal.SetNutrientData(food.GetNutrientData());

    CActivity copy(meal);
    copy.GetNutrientData().SetCalories(999);
    CFood otherFood;
    otherFood = food;
    otherFood.GetNutrientData().SetFiber(4);

    EXPECT_EQ(120, meal.GetNutrientData().GetCalories());
    EXPECT_EQ(2.5f, copy.GetNutrientData().GetPoints());
    EXPECT_EQ(0, food.GetNutrientData().GetFiber());
    EXPECT_EQ(120, otherFood.GetNutrientData().GetCalories());
}

TEST(Records, DeletionInfoWithoutNamesReadsEmpty)
{
    const CDeletionInfo info;
    EXPECT_STREQ(L"", info.GetTableName());
    EXPECT_STREQ(L"", info.GetColName());
    EXPECT_EQ(0u, info.GetDelRowRefID());
    EXPECT_EQ(eItemDeletion, info.GetObjType());
    // The deletion record's code is pinned to the number 7, not only to its enumerator.
    EXPECT_EQ(7, static_cast<int>(info.GetObjType()));
}

} // namespace
