#include "LibraryMessageBox.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <string>

using namespace platform;

namespace {

std::string hostAsked;

int HookAnswer(const char*, const char*, unsigned)
{
    return kIdCancel;
}

} // namespace

// This test program is a host: it exports the function that libraries look up.
extern "C" int NutrilogHostMessageBox(const char* text, const char* caption, unsigned flags)
{
    hostAsked = std::string(caption) + ": " + text + " / " + std::to_string(flags);
    return kIdYes;
}

namespace {

class LibraryMessageBoxHostTest : public ::testing::Test
{
protected:
    void SetUp() override { hostAsked.clear(); }
    void TearDown() override { SetLibraryMessageBoxHook(nullptr); }
};

TEST_F(LibraryMessageBoxHostTest, ReachesTheHostFunction)
{
    EXPECT_EQ(LibraryMessageBox("Sync now?", "Nutrilog", kMbYesNo), kIdYes);
    EXPECT_EQ(hostAsked, "Nutrilog: Sync now? / 4");
}

TEST_F(LibraryMessageBoxHostTest, HookOfTheSameCopyWins)
{
    SetLibraryMessageBoxHook(&HookAnswer);
    EXPECT_EQ(LibraryMessageBox("Sync now?", "Nutrilog", kMbYesNo), kIdCancel);
    EXPECT_EQ(hostAsked, "");
}

// The sync provider carries its own copy of the platform library: the host's hook is not its hook, yet
// it still reaches the host's exported function.
TEST_F(LibraryMessageBoxHostTest, SharedLibraryWithItsOwnCopyReachesTheHost)
{
    SetLibraryMessageBoxHook(&HookAnswer);
    void* plugin = ::dlopen(MESSAGE_BOX_PLUGIN, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(plugin, nullptr) << ::dlerror();
    const auto asks = reinterpret_cast<int (*)(const char*)>(::dlsym(plugin, "PluginAsks"));
    ASSERT_NE(asks, nullptr);
    EXPECT_EQ(asks("Overwrite the device's log?"), kIdYes);
    EXPECT_EQ(hostAsked, "Plugin: Overwrite the device's log? / 4");
    ::dlclose(plugin);
}

} // namespace
