#include "TestHome.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>

namespace testsupport {
namespace {

// Set up before main() runs, so that every static and every test sees the private folders.
struct HomeGuard
{
    std::filesystem::path root;

    HomeGuard()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "nutrilog-test-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a test home");
        root = pattern;
        const auto sub = [this](const char* name) {
            auto dir = root / name;
            std::filesystem::create_directories(dir);
            return dir.string();
        };
        setenv("HOME", root.c_str(), 1);
        setenv("NUTRILOG_HOME", sub("home").c_str(), 1);
        const std::string runtime = sub("runtime");
        // A runtime folder is private to its user; Qt warns about any other mode.
        std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        setenv("XDG_DOCUMENTS_DIR", sub("Documents").c_str(), 1);
        setenv("XDG_CONFIG_HOME", sub("config").c_str(), 1);
        unsetenv("NUTRILOG_TRACE");
    }

    ~HomeGuard()
    {
        if (std::getenv("NUTRILOG_KEEP_TEST_HOME"))
            return;
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
};

HomeGuard& Guard()
{
    static HomeGuard guard;
    return guard;
}

// Forces the guard to exist before main().
const bool initialised = (Guard(), true);

} // namespace

const std::filesystem::path& TestHome()
{
    return Guard().root;
}

std::filesystem::path MakeScratchDir(const char* prefix)
{
    static std::atomic<int> counter{0};
    auto dir = TestHome() / (std::string(prefix) + "-" + std::to_string(++counter));
    std::filesystem::create_directories(dir);
    return dir;
}

std::string ReadWholeFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace testsupport
