/*
 * Tests MessageWindow, a receiver registered under a title, together with the functions that find
 * a window and send it a message. Senders run in another process, another thread or the receiver's
 * own thread. Receiver runs a window in a child process that either handles one message or waits
 * without pumping. It signals readiness over the channel, so the parent sends only after
 * registration. Windows show up as socket files in RuntimeDir. The tests cover synchronous
 * results, timeouts, receivers that die or are killed, title ownership and polling Fd() from an
 * event loop.
 */
#include "MessageWindow.h"

#include "ChildProcess.h"
#include "Home.h"
#include "TestHome.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <poll.h>
#include <thread>
#include <unistd.h>

using namespace platform;
using platformtest::ChildChannel;
using platformtest::ChildProcess;
namespace fs = std::filesystem;

namespace {

const std::string kTitle = "Nutrilog";
constexpr uint32_t kMsgSyncDone = 0x8001;

// A window in a child process that handles one message when asked, or waits without pumping.
ChildProcess::Body Receiver(MessageWindow::Handler handler, int handleMs = 10'000)
{
    // Exit code 1 means the title could not be registered, and 2 means HandleOne got no message in
    // time. A negative handleMs waits up to a minute for Go without handling anything.
    return [handler, handleMs](ChildChannel& channel) {
        MessageWindow window(kTitle, handler);
        if (!window.IsRegistered())
            return 1;
        channel.Ready();
        if (handleMs < 0) {
            channel.AwaitGo(60'000);
            return 0;
        }
        return window.HandleOne(handleMs) ? 0 : 2;
    };
}

TEST(MessageWindowTest, SenderGetsTheResultAfterTheHandlerRan)
{
    const fs::path done = testsupport::MakeScratchDir("window") / "handled";
    // The handler sleeps 100 ms before writing the file, so a send that returned early would find
    // no file at the check below.
    ChildProcess receiver(Receiver([done](uint32_t msg, uintptr_t wParam, intptr_t lParam) -> intptr_t {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::ofstream(done) << msg << ' ' << wParam << ' ' << lParam;
        return -12345;
    }));
    ASSERT_TRUE(receiver.WaitReady());
    ASSERT_TRUE(FindWindowByTitle(kTitle));

    // Uses the largest unsigned wParam and a negative lParam, so the check fails if the transport
    // truncates width or loses sign.
    const uintptr_t wide = std::numeric_limits<uintptr_t>::max();
    const auto result = SendMessageToWindow(kTitle, kMsgSyncDone, wide, -7);
    ASSERT_TRUE(fs::exists(done)) << "the call returned before the handler finished";
    EXPECT_EQ(result, -12345);
    std::ifstream in(done);
    uint32_t msg = 0;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
    in >> msg >> wParam >> lParam;
    EXPECT_EQ(msg, kMsgSyncDone);
    EXPECT_EQ(wParam, wide);
    EXPECT_EQ(lParam, -7);
    EXPECT_EQ(receiver.Wait(), 0);
}

// The receiver never pumps. Killing it leaves its socket file but no listener, which must count as
// no window and free the title.
TEST(MessageWindowTest, KilledReceiverLeavesNoWindow)
{
    ChildProcess receiver(Receiver([](uint32_t, uintptr_t, intptr_t) -> intptr_t { return 1; }, -1));
    ASSERT_TRUE(receiver.WaitReady());
    ASSERT_TRUE(FindWindowByTitle(kTitle));
    receiver.Kill();
    receiver.Wait();

    EXPECT_FALSE(FindWindowByTitle(kTitle)) << "a stale socket is no window";
    EXPECT_EQ(SendMessageToWindow(kTitle, kMsgSyncDone, 0, 0), std::nullopt);

    // The next program to start takes the title over.
    MessageWindow window(kTitle, [](uint32_t, uintptr_t, intptr_t) -> intptr_t { return 2; });
    EXPECT_TRUE(window.IsRegistered());
    EXPECT_TRUE(FindWindowByTitle(kTitle));
}

TEST(MessageWindowTest, ReceiverDyingWhileHandlingAnswersNothing)
{
    // The handler ends the process in the middle of a call. The sender must get nullopt rather
    // than hang, and the child exits with 3.
    ChildProcess receiver(Receiver([](uint32_t, uintptr_t, intptr_t) -> intptr_t { ::_exit(3); }));
    ASSERT_TRUE(receiver.WaitReady());
    EXPECT_EQ(SendMessageToWindow(kTitle, kMsgSyncDone, 0, 0), std::nullopt);
    EXPECT_EQ(receiver.Wait(), 3);
}

// The receiver never pumps. The lower bound shows the sender waited its full 200 ms, and the upper
// bound only guards against a hang.
TEST(MessageWindowTest, SenderGivesUpAfterItsTimeout)
{
    ChildProcess receiver(Receiver([](uint32_t, uintptr_t, intptr_t) -> intptr_t { return 1; }, -1));
    ASSERT_TRUE(receiver.WaitReady());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(SendMessageToWindow(kTitle, kMsgSyncDone, 0, 0, 200), std::nullopt);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(200));
    EXPECT_LT(waited, std::chrono::seconds(10));
}

TEST(MessageWindowTest, NoWindowNoAnswer)
{
    EXPECT_FALSE(FindWindowByTitle("Nobody"));
    EXPECT_EQ(SendMessageToWindow("Nobody", kMsgSyncDone, 0, 0), std::nullopt);
    EXPECT_EQ(SendMessageToWindow("Nobody", kMsgSyncDone, 0, 0, 100), std::nullopt);
}

// The second window fails while the first lives. After both go out of scope the title is free and
// no socket file stays in RuntimeDir.
TEST(MessageWindowTest, TitleIsTakenOnceAndFreedWithTheWindow)
{
    {
        MessageWindow first(kTitle, nullptr);
        MessageWindow second(kTitle, nullptr);
        EXPECT_TRUE(first.IsRegistered());
        EXPECT_FALSE(second.IsRegistered()) << "a live window keeps its title";
        EXPECT_TRUE(FindWindowByTitle(kTitle));
    }
    EXPECT_FALSE(FindWindowByTitle(kTitle));
    for (const auto& entry : fs::directory_iterator(RuntimeDir()))
        EXPECT_NE(entry.path().extension(), ".sock") << entry.path();
}

// The way the program's event loop pumps: it watches Fd() and handles what arrived. Someone who only
// looks for the window is not a message.
TEST(MessageWindowTest, EventLoopHandlesMessagesButNotLookups)
{
    // The handler returns 40 + 2 = 42, which is the answer the child sender checks for.
    int calls = 0;
    MessageWindow window(kTitle, [&calls](uint32_t msg, uintptr_t wParam, intptr_t) -> intptr_t {
        ++calls;
        return msg + wParam;
    });
    ASSERT_TRUE(window.IsRegistered());
    ChildProcess sender([](ChildChannel&) {
        if (!FindWindowByTitle(kTitle))
            return 1;
        return SendMessageToWindow(kTitle, 40, 2, 0, 30'000) == 42 ? 0 : 2;
    });

    const auto start = std::chrono::steady_clock::now();
    // Loops for at most 30 s. poll wakes for the child's lookup as well as its message, and
    // HandleOne(0) must ignore the lookup, so calls ends at exactly 1.
    while (calls == 0 && std::chrono::steady_clock::now() - start < std::chrono::seconds(30)) {
        pollfd entry{window.Fd(), POLLIN, 0};
        if (::poll(&entry, 1, 30'000) == 1)
            window.HandleOne(0);
    }
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sender.Wait(), 0);
    // Nothing is left queued once the one message is handled.
    EXPECT_FALSE(window.HandleOne(0));
}

TEST(MessageWindowTest, WindowOfTheSendingThreadIsCalledDirectly)
{
    MessageWindow window(kTitle, [](uint32_t msg, uintptr_t, intptr_t) -> intptr_t { return msg * 2; });
    ASSERT_TRUE(window.IsRegistered());
    // The sender is the window's own thread, so the handler runs directly without HandleOne and
    // returns 21 * 2 = 42.
    EXPECT_EQ(SendMessageToWindow(kTitle, 21, 0, 0, 1'000), 42);
}

TEST(MessageWindowTest, WorksFromAnotherThreadInALongRuntimePath)
{
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    const std::string savedDir = saved ? saved : "";
    const fs::path deep = testsupport::MakeScratchDir("a-runtime-folder-with-a-rather-long-name") /
                          std::string(60, 'd') / std::string(60, 'e');
    setenv("XDG_RUNTIME_DIR", deep.c_str(), 1);
    // A path over 108 bytes does not fit in a socket address, yet registration and sending must
    // still work.
    ASSERT_GT(RuntimeDir().string().size(), 108u) << "longer than a socket address holds";

    MessageWindow window(kTitle, [](uint32_t msg, uintptr_t, intptr_t) -> intptr_t { return msg + 1; });
    ASSERT_TRUE(window.IsRegistered());
    std::optional<intptr_t> answer;
    // The main thread handles one message for up to 30 s while the sender thread waits: 41 + 1 =
    // 42.
    std::thread sender([&answer] { answer = SendMessageToWindow(kTitle, 41, 0, 0, 30'000); });
    EXPECT_TRUE(window.HandleOne(30'000));
    sender.join();
    EXPECT_EQ(answer, 42);
    setenv("XDG_RUNTIME_DIR", savedDir.c_str(), 1);
}

} // namespace
