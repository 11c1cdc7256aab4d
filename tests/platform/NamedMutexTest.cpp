/*
 * Tests NamedMutex, a lock shared by every object of the same name, whether in different processes
 * or in one. Holder runs in a child: it locks, reports ready, and keeps the lock until Go or until
 * it is killed. The parent then checks contention, timed waits, release by the kernel when a
 * holder exits or dies, recursive locking with one unlock per lock, release by the destructor, and
 * each name getting its own lock file inside RuntimeDir.
 */
#include "NamedMutex.h"

#include "ChildProcess.h"
#include "Clock.h"
#include "Home.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <memory>

using namespace platform;
using platformtest::ChildChannel;
using platformtest::ChildProcess;

namespace {

// One fixed name shared by the parent and its children.
const std::string kName = "{B6A9CEA8-4775-79a6-4E01-EBEBDFEEDB79}";

// A child that takes the mutex, says so, then holds it until told to let go (or for good).
ChildProcess::Body Holder(const std::string& name)
{
    return [name](ChildChannel& channel) {
        NamedMutex mutex(name);
        // Exit code 1 means the child could not take the lock.
        if (!mutex.Lock())
            return 1;
        channel.Ready();
        channel.AwaitGo(60'000);
        mutex.Unlock();
        return 0;
    };
}

TEST(NamedMutexTest, ExcludesAnotherProcessUntilReleased)
{
    ChildProcess holder(Holder(kName));
    ASSERT_TRUE(holder.WaitReady());

    NamedMutex mutex(kName);
    EXPECT_FALSE(mutex.TryLock());
    const auto start = std::chrono::steady_clock::now();
    // A failed LockFor waits at least its timeout, here 100 ms.
    EXPECT_FALSE(mutex.LockFor(100));
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(100));
    EXPECT_LT(waited, std::chrono::seconds(10));

    // Go lets the holder unlock, so Lock succeeds and the holder exits 0.
    holder.Go();
    EXPECT_TRUE(mutex.Lock());
    EXPECT_EQ(holder.Wait(), 0);
}

TEST(NamedMutexTest, LockForGetsAMutexReleasedInTime)
{
    // The holder exits after 200 ms without calling Unlock. LockFor with 30 s must pick up the
    // release that happens at process exit.
    ChildProcess holder([](ChildChannel& channel) {
        NamedMutex mutex(kName);
        if (!mutex.Lock())
            return 1;
        channel.Ready();
        SleepMs(200);
        return 0; // exits holding it: the kernel lets go
    });
    ASSERT_TRUE(holder.WaitReady());
    NamedMutex mutex(kName);
    EXPECT_TRUE(mutex.LockFor(30'000));
    EXPECT_EQ(holder.Wait(), 0);
}

TEST(NamedMutexTest, KilledHolderDoesNotBlockTheOthers)
{
    ChildProcess holder(Holder(kName));
    ASSERT_TRUE(holder.WaitReady());
    NamedMutex mutex(kName);
    ASSERT_FALSE(mutex.TryLock());

    holder.Kill();
    // Wait reports death by a signal as 128 plus the signal number.
    EXPECT_EQ(holder.Wait(), 128 + SIGKILL);
    EXPECT_TRUE(mutex.LockFor(10'000));
}

// first holds three locks, so second stays shut out after two unlocks and gets in after the third.
// The fourth unlock changes nothing, and first then fails because second holds the lock.
TEST(NamedMutexTest, HolderMayLockAgainAndNeedsAnUnlockForEach)
{
    NamedMutex first(kName);
    NamedMutex second(kName);
    ASSERT_TRUE(first.Lock());
    ASSERT_TRUE(first.TryLock());
    ASSERT_TRUE(first.LockFor(0));
    EXPECT_FALSE(second.TryLock()) << "objects of one name exclude each other in one process too";

    first.Unlock();
    first.Unlock();
    EXPECT_FALSE(second.TryLock());
    first.Unlock();
    EXPECT_TRUE(second.TryLock());
    first.Unlock(); // one too many is harmless
    EXPECT_FALSE(first.TryLock());
}

TEST(NamedMutexTest, DestructorReleases)
{
    NamedMutex other(kName);
    {
        NamedMutex mutex(kName);
        ASSERT_TRUE(mutex.Lock());
        ASSERT_FALSE(other.TryLock());
    }
    EXPECT_TRUE(other.TryLock());
}

TEST(NamedMutexTest, AnyNameGetsItsOwnLockInsideTheRuntimeFolder)
{
    // Includes separators, dot names, the empty name, and two 300-character names that differ only
    // at the end.
    const std::string names[] = {
        kName,
        "a/b",
        "a_b",
        "../escape",
        "..",
        "",
        "with space",
        std::string(300, 'x'),
        std::string(300, 'x') + "y",
    };
    std::vector<std::unique_ptr<NamedMutex>> held;
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        held.push_back(std::make_unique<NamedMutex>(name));
        ASSERT_TRUE(held.back()->TryLock()) << "no two names share a lock";
    }
    // Only regular files appear, so a name such as "a/b" made no subfolder.
    for (const auto& entry : std::filesystem::directory_iterator(RuntimeDir()))
        EXPECT_TRUE(entry.is_regular_file()) << entry.path();
    // "../escape" did not place a file beside the runtime folder.
    EXPECT_FALSE(std::filesystem::exists(RuntimeDir().parent_path() / "escape"));
}

} // namespace
