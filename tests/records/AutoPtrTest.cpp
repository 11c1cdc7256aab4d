/*
 * Exercises CAutoPtr, whose copies share one holder: copying and Assign share it, only the last
 * Release or destruction calls the free function, and Disown empties every copy at once. When
 * holder allocation fails, the object is freed and std::bad_alloc thrown. FreeLog and Tracked
 * count frees and live objects so each test can see exactly when a release happens.
 */
#include "AutoPtr.h"

#include "FailingHolderAllocation.h"

#include <gtest/gtest.h>

#include <new>
#include <optional>

namespace {

// Counts what the free functions were given, so that a test sees every release.
struct FreeLog
{
    static inline int count = 0;
    static inline const int* last = nullptr;
    static void Free(int* p)
    {
        ++count;
        last = p;
        delete p;
    }
};

struct Tracked
{
    static inline int alive = 0;
    Tracked() { ++alive; }
    ~Tracked() { --alive; }
};

class AutoPtrTest : public ::testing::Test
{
protected:
    // The counters are static and outlive each test, so they are reset before each one.
    void SetUp() override
    {
        FreeLog::count = 0;
        FreeLog::last = nullptr;
        Tracked::alive = 0;
    }
};

TEST_F(AutoPtrTest, CopiesShareOneObjectThatTheLastCopyFrees)
{
    int* object = new int(42);
    // The optional wrappers let the test end each copy's life in a chosen order with reset.
    std::optional<CAutoPtr<int>> first(std::in_place, object, &FreeLog::Free);
    std::optional<CAutoPtr<int>> second(*first);
    std::optional<CAutoPtr<int>> third;
    third.emplace();
    *third = *second;
    CAutoPtr<int> fourth;
    fourth.Assign(*third);

    EXPECT_EQ(object, second->GetPtr());
    EXPECT_EQ(object, third->GetPtr());
    EXPECT_EQ(42, *fourth);

    // Ending three of the four copies, in an order unlike their creation, frees nothing while one
    // copy remains.
    first.reset();
    third.reset();
    second.reset();
    EXPECT_EQ(0, FreeLog::count);
    EXPECT_EQ(42, *fourth);

    fourth.Release();
    EXPECT_EQ(1, FreeLog::count);
    EXPECT_EQ(object, FreeLog::last);
    EXPECT_EQ(nullptr, fourth.GetPtr());
}

TEST_F(AutoPtrTest, DisownOnOneCopyLeavesEveryCopyNullAndFreesNothing)
{
    int* object = new int(7);
    CAutoPtr<int> owner(object, &FreeLog::Free);
    CAutoPtr<int> copy1(owner);
    CAutoPtr<int> copy2(owner);

    // Disown acts on the shared holder, so every copy turns null and the caller must free the
    // object.
    int* taken = copy1.Disown();

    EXPECT_EQ(object, taken);
    EXPECT_EQ(nullptr, owner.GetPtr());
    EXPECT_EQ(nullptr, copy1.GetPtr());
    EXPECT_EQ(nullptr, copy2.GetPtr());
    EXPECT_FALSE(owner);
    owner.Release();
    copy2.Release();
    EXPECT_EQ(0, FreeLog::count);
    EXPECT_EQ(7, *taken);
    delete taken;
}

TEST_F(AutoPtrTest, AssigningANewObjectFreesTheOldOneUnlessShared)
{
    CAutoPtr<int> ptr(new int(1), &FreeLog::Free);
    // The old object had no other copy, so assigning a new one frees it at once.
    ptr.Assign(new int(2), &FreeLog::Free);
    EXPECT_EQ(1, FreeLog::count);
    EXPECT_EQ(2, *ptr);

    CAutoPtr<int> keeper(ptr);
    // keeper still shares the object, so ptr only lets go of it and nothing is freed.
    ptr.Assign(new int(3), &FreeLog::Free);
    EXPECT_EQ(1, FreeLog::count);
    EXPECT_EQ(2, *keeper);

    ptr = ptr; // self-assignment keeps the object
    EXPECT_EQ(3, *ptr);
    EXPECT_EQ(1, FreeLog::count);
}

// A pointer may be given a value that lives inside the object it is about to let go, as in walking a
// chain of nodes; that value must be taken before the old object is freed.
TEST_F(AutoPtrTest, TakingAPointerFromInsideTheReleasedObjectIsSafe)
{
    struct Node
    {
        int value;
        CAutoPtr<Node> next;
    };
    CAutoPtr<Node> head(new Node{1, CAutoPtr<Node>(new Node{2, CAutoPtr<Node>(new Node{3, {}})})});
    head = head->next;
    EXPECT_EQ(2, head->value);
    head = std::move(head->next);
    EXPECT_EQ(3, head->value);
    EXPECT_EQ(nullptr, head->next.GetPtr());
}

TEST_F(AutoPtrTest, DefaultFreeFunctionsMatchTheAllocation)
{
    {
        CAutoPtr<Tracked> single(new Tracked);
        // An array needs DeleteArray; the default free function is only for a single object.
        CAutoPtr<Tracked> array(new Tracked[3], &CAutoPtr<Tracked>::DeleteArray);
        EXPECT_EQ(4, Tracked::alive);
    }
    // A mismatched delete would also be reported by AddressSanitizer.
    EXPECT_EQ(0, Tracked::alive);
}

TEST_F(AutoPtrTest, MovingTransfersOwnershipWithoutFreeing)
{
    CAutoPtr<int> source(new int(5), &FreeLog::Free);
    CAutoPtr<int> moved(std::move(source));
    CAutoPtr<int> target;
    target = std::move(moved);
    EXPECT_EQ(0, FreeLog::count);
    EXPECT_EQ(5, *target);
    target.Release();
    EXPECT_EQ(1, FreeLog::count);
}

TEST_F(AutoPtrTest, AdoptedHolderIsReleasedOnce)
{
    // A holder built separately is adopted by Assign and shared by the copy; the object is still
    // freed only once, when the last of them goes.
    auto* holder = new (std::nothrow) CAutoPtrData<int>(new int(9), &FreeLog::Free);
    ASSERT_NE(nullptr, holder);
    {
        CAutoPtr<int> ptr;
        ptr.Assign(holder);
        CAutoPtr<int> copy(ptr);
        EXPECT_EQ(9, *copy);
    }
    EXPECT_EQ(1, FreeLog::count);
}

TEST_F(AutoPtrTest, FailedHolderAllocationFreesTheObjectAndThrows)
{
    FailingHolderAllocation failing;
    // With the holder unavailable, the constructor runs the given free function on the object
    // before throwing, so nothing leaks.
    EXPECT_THROW(CAutoPtr<int>(new int(1), &FreeLog::Free), std::bad_alloc);
    EXPECT_EQ(1, FreeLog::count);

    // With no free function given, the default one still destroys the object.
    EXPECT_THROW(CAutoPtr<Tracked>(new Tracked), std::bad_alloc);
    EXPECT_EQ(0, Tracked::alive);

    // A null pointer needs no holder, so it can't fail.
    CAutoPtr<int> empty(nullptr, &FreeLog::Free);
    EXPECT_EQ(nullptr, empty.GetPtr());
}

} // namespace
