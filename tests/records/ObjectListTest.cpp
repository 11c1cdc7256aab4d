/*
 * Checks the record lists. CObjectList holds CAutoPtr<CBaseObject> entries in insertion order and
 * its copies share their records; CObjectListT<CFood> takes ownership of raw or moved pointers.
 * CountedFood counts live records so TearDown can report any record a list failed to free.
 */
#include "ObjectList.h"
#include "Food.h"
#include "ObjectListT.h"

#include "FailingHolderAllocation.h"

#include <gtest/gtest.h>

#include <climits>
#include <new>

namespace {

// A food that counts its living instances, so that a test sees exactly when a list frees it.
class CountedFood : public CFood
{
public:
    static inline int alive = 0;
    CountedFood() { ++alive; }
    CountedFood(const CountedFood&) = delete;
    ~CountedFood() override { --alive; }
};

class ObjectListTest : public ::testing::Test
{
protected:
    void SetUp() override { CountedFood::alive = 0; }
    void TearDown() override { EXPECT_EQ(0, CountedFood::alive) << "a record leaked"; }

    static CountedFood* NewFood(const wchar_t* name)
    {
        auto* food = new CountedFood;
        food->SetDescription(name);
        return food;
    }
};

TEST_F(ObjectListTest, KeepsInsertionOrderAndAnswersNullOutOfRange)
{
    CObjectList list;
    list.Add(CAutoPtr<CBaseObject>(NewFood(L"first")));
    list.Add(CAutoPtr<CBaseObject>(NewFood(L"second")));
    const CObjectList& view = list;

    ASSERT_EQ(2, list.GetCount());
    EXPECT_STREQ(L"first", list.Get(0)->GetDescription());
    EXPECT_STREQ(L"second", view.Get(1)->GetDescription());
    // Out-of-range indexes, down to INT_MIN and up to INT_MAX, answer null through both the
    // non-const and const Get.
    for (int index : {-1, 2, INT_MIN, INT_MAX}) {
        EXPECT_EQ(nullptr, list.Get(index)) << index;
        EXPECT_EQ(nullptr, view.Get(index)) << index;
    }
}

TEST_F(ObjectListTest, ClearingFreesRecordsThatNoOneElseShares)
{
    CAutoPtr<CBaseObject> kept(NewFood(L"kept"));
    {
        CObjectList list;
        list.Add(CAutoPtr<CBaseObject>(NewFood(L"dropped")));
        list.Add(kept);
        // The copy shares both records, so clearing the original frees none. Once the copy goes
        // too, only the record also held by kept is left.
        CObjectList copy(list);
        list.Clear();
        EXPECT_EQ(0, list.GetCount());
        EXPECT_EQ(2, CountedFood::alive) << "the copy still shares both";
        EXPECT_STREQ(L"dropped", copy.Get(0)->GetDescription());
    }
    EXPECT_EQ(1, CountedFood::alive);
    EXPECT_STREQ(L"kept", kept->GetDescription());
}

TEST_F(ObjectListTest, TypedListOwnsWhatItIsGiven)
{
    CObjectListT<CFood> list;
    CountedFood* raw = NewFood(L"raw");
    list.Add(raw);
    CAutoPtr<CFood> held(NewFood(L"held"));
    CAutoPtr<CFood> sharer(held);
    // Adding a CAutoPtr takes the record from every pointer sharing it, not just the moved one, as
    // the null sharer below shows.
    list.Add(std::move(held));

    EXPECT_EQ(nullptr, held.GetPtr());
    EXPECT_EQ(nullptr, sharer.GetPtr()) << "the record now belongs to the list alone";
    ASSERT_EQ(2, list.GetCount());
    EXPECT_EQ(raw, list.Get(0));
    const IBizObjectList<CFood>& view = list;
    EXPECT_STREQ(L"held", view.Get(1)->GetDescription());
    EXPECT_EQ(nullptr, view.Get(2));

    list.Clear();
    EXPECT_EQ(0, CountedFood::alive);
}

TEST_F(ObjectListTest, RecordIsFreedWhenTheListCannotTakeIt)
{
    CObjectListT<CFood> list;
    CountedFood* food = NewFood(L"lost");
    {
        const FailingHolderAllocation failing;
        // When no holder can be allocated, Add frees the record before throwing, and the list
        // stays empty.
        EXPECT_THROW(list.Add(food), std::bad_alloc);
    }
    EXPECT_EQ(0, list.GetCount());
    EXPECT_EQ(0, CountedFood::alive);
}

} // namespace
