/*
 * Tests how HomeDir and RuntimeDir pick and create their folders from environment variables. SetUp
 * saves the variables in kVariables, and TearDown sets each one back or unsets it if it was
 * absent. This lets each test rewrite the environment through Set, whose paths land below a fresh
 * scratch folder.
 */
#include "Home.h"

#include "TestHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <sys/stat.h>

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Every variable a test may change. TearDown restores exactly these.
const char* const kVariables[] = {"NUTRILOG_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR", "HOME"};

class HomeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* name : kVariables)
            if (const char* value = std::getenv(name))
                saved_[name] = value;
        scratch_ = testsupport::MakeScratchDir("home");
    }

    void TearDown() override
    {
        for (const char* name : kVariables) {
            const auto found = saved_.find(name);
            if (found == saved_.end())
                unsetenv(name);
            else
                setenv(name, found->second.c_str(), 1);
        }
    }

    // Sets or, for nullopt, removes a variable; a path is taken below the scratch folder.
    void Set(const char* name, std::optional<std::string> below)
    {
        // An empty string is set as an empty variable rather than as the scratch folder itself, so
        // tests can check that an empty value counts as unset.
        if (below)
            setenv(name, below->empty() ? "" : (scratch_ / *below).c_str(), 1);
        else
            unsetenv(name);
    }

    static mode_t ModeOf(const fs::path& path)
    {
        struct stat info = {};
        return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
    }

    fs::path scratch_;
    std::map<std::string, std::string> saved_;
};

// The own variable wins. Next comes XDG_CONFIG_HOME plus nutrilog, then HOME/.config/nutrilog: the
// second row gives config/nutrilog. The chosen folder must exist afterwards.
TEST_F(HomeTest, HomeDirFollowsTheFirstVariableSet)
{
    const struct
    {
        std::optional<std::string> nutrilogHome, configHome;
        std::string expected;
    } cases[] = {
        {"own", "config", "own"},
        {std::nullopt, "config", "config/nutrilog"},
        {"", "config", "config/nutrilog"}, // an empty variable counts as unset
        {std::nullopt, std::nullopt, "user/.config/nutrilog"},
        {"", "", "user/.config/nutrilog"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        Set("NUTRILOG_HOME", c.nutrilogHome);
        Set("XDG_CONFIG_HOME", c.configHome);
        Set("HOME", "user");
        EXPECT_EQ(HomeDir(), scratch_ / c.expected);
        EXPECT_TRUE(fs::is_directory(scratch_ / c.expected));
    }
}

// With XDG_RUNTIME_DIR set, the folder is runtime/nutrilog. Without it, the folder is run under
// the home. Both get mode 0700.
TEST_F(HomeTest, RuntimeDirIsPrivateAndFallsBackToTheHome)
{
    Set("NUTRILOG_HOME", "own");
    Set("XDG_RUNTIME_DIR", "runtime");
    EXPECT_EQ(RuntimeDir(), scratch_ / "runtime/nutrilog");
    EXPECT_EQ(ModeOf(scratch_ / "runtime/nutrilog"), 0700u);

    Set("XDG_RUNTIME_DIR", std::nullopt);
    EXPECT_EQ(RuntimeDir(), scratch_ / "own/run");
    EXPECT_EQ(ModeOf(scratch_ / "own/run"), 0700u);
}

// An existing folder opened to 0777 is narrowed to 0700, not only a newly created one.
TEST_F(HomeTest, RuntimeDirTightensAnOpenFolder)
{
    Set("XDG_RUNTIME_DIR", "runtime");
    fs::create_directories(scratch_ / "runtime/nutrilog");
    ::chmod((scratch_ / "runtime/nutrilog").c_str(), 0777);
    RuntimeDir();
    EXPECT_EQ(ModeOf(scratch_ / "runtime/nutrilog"), 0700u);
}

} // namespace
