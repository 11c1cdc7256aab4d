/*
 * Tests the platform file helpers against real files in a scratch folder made for each test:
 * reading attributes, toggling read-only, copying with replace, and finding the executable and
 * documents folders. The helpers write a file with a chosen mode, read back its permission bits
 * and count a folder's entries. Tests use these to check results and to show that a failed
 * operation leaves nothing behind. Tests create their entries under dir_. TearDown reopens every
 * subfolder to 0755 before the scratch folder is removed.
 */
#include "Files.h"

#include "TestHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>

using namespace platform;
namespace fs = std::filesystem;

namespace {

// The stream truncates any existing file, so a second call replaces the content. chmod runs only
// after the write, so a mode without write bits, such as 0444, still ends up with the content.
void WriteFile(const fs::path& path, const std::string& content, mode_t mode = 0644)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
    ::chmod(path.c_str(), mode);
}

// Keeps only the permission bits: a regular file with st_mode 0100640 gives 0640. A missing path
// gives 0, which matches no mode the tests expect.
mode_t ModeOf(const fs::path& path)
{
    struct stat info = {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

size_t EntriesIn(const fs::path& folder)
{
    // Counts only the direct entries, without recursing, so one temporary file left in dir_
    // changes the count.
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

class FilesTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Read-only folders would keep the test home from being removed.
        for (const auto& entry : fs::recursive_directory_iterator(dir_))
            if (entry.is_directory())
                ::chmod(entry.path().c_str(), 0755);
    }

    fs::path dir_ = testsupport::MakeScratchDir("files");
};

// readOnly follows the write bits of the mode, not an access check. 0200 and 0464 each keep some
// write bit and count as writable. 0444 and 0555 have none and count as read-only.
TEST_F(FilesTest, AttributesReadTheModeNotTheRightsOfRoot)
{
    const struct
    {
        const char* name;
        bool directory;
        mode_t mode;
        bool readOnly;
    } cases[] = {
        {"plain", false, 0644, false},      {"locked", false, 0444, true}, {"ownerWrite", false, 0200, false},
        {"groupWrite", false, 0464, false}, {"folder", true, 0755, false}, {"lockedFolder", true, 0555, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = dir_ / c.name;
        if (c.directory)
            fs::create_directory(path);
        else
            WriteFile(path, "x");
        ::chmod(path.c_str(), c.mode);
        const FileAttributes attributes = GetFileAttributes(path);
        EXPECT_TRUE(attributes.exists);
        EXPECT_EQ(attributes.directory, c.directory);
        EXPECT_EQ(attributes.readOnly, c.readOnly);
    }
    // A missing path reports all three flags false, not just exists.
    const FileAttributes missing = GetFileAttributes(dir_ / "missing");
    EXPECT_FALSE(missing.exists || missing.directory || missing.readOnly);
}

// Read-only clears every write bit (0664 becomes 0444). Making it writable again restores only the
// owner's bit (0644), not the group's.
TEST_F(FilesTest, SetReadOnlyTogglesTheWriteBitsOnly)
{
    const fs::path path = dir_ / "notes.txt";
    WriteFile(path, "x", 0664);
    ASSERT_TRUE(SetReadOnly(path, true));
    EXPECT_EQ(ModeOf(path), 0444u);
    EXPECT_TRUE(GetFileAttributes(path).readOnly);
    ASSERT_TRUE(SetReadOnly(path, false));
    EXPECT_EQ(ModeOf(path), 0644u);
    // A missing file makes SetReadOnly report failure.
    EXPECT_FALSE(SetReadOnly(dir_ / "missing", true));
}

TEST_F(FilesTest, CopyCreatesTheTargetWithTheSourcesModeAndTime)
{
    // Larger than one read, with zero bytes inside.
    std::string content(200'000, '\0');
    // The value i * 7 wraps every 256 bytes and is zero whenever i is a multiple of 256, so a copy
    // that stops at a zero byte fails the comparison.
    for (size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>(i * 7);
    const fs::path from = dir_ / "from.db";
    WriteFile(from, content, 0640);
    // Moves the source a day into the past, so a copy stamped with the current time fails the
    // check below.
    const auto sourceTime = fs::last_write_time(from) - std::chrono::hours(24);
    fs::last_write_time(from, sourceTime);

    ASSERT_TRUE(CopyFileReplace(from, dir_ / "to.db"));
    EXPECT_EQ(testsupport::ReadWholeFile(dir_ / "to.db"), content);
    EXPECT_EQ(ModeOf(dir_ / "to.db"), 0640u);
    EXPECT_EQ(fs::last_write_time(dir_ / "to.db"), sourceTime);
    // Only the source and the target remain, with no temporary file beside them.
    EXPECT_EQ(EntriesIn(dir_), 2u);
}

TEST_F(FilesTest, CopyReplacesAWritableTarget)
{
    WriteFile(dir_ / "from.db", "new");
    WriteFile(dir_ / "to.db", "old and longer");
    ASSERT_TRUE(CopyFileReplace(dir_ / "from.db", dir_ / "to.db"));
    EXPECT_EQ(testsupport::ReadWholeFile(dir_ / "to.db"), "new");
}

TEST_F(FilesTest, FailedCopyLeavesTheTargetAsItWas)
{
    WriteFile(dir_ / "from.db", "new");
    fs::create_directory(dir_ / "folder");
    fs::create_directory(dir_ / "lockedFolder");
    WriteFile(dir_ / "lockedFolder/to.db", "old");
    ::chmod((dir_ / "lockedFolder").c_str(), 0555);
    WriteFile(dir_ / "locked.db", "old", 0444);

    const struct
    {
        const char* why;
        fs::path from;
        fs::path to;
    } cases[] = {
        {"source missing", dir_ / "missing.db", dir_ / "new.db"},
        {"source is a folder", dir_ / "folder", dir_ / "new.db"},
        {"target read-only", dir_ / "from.db", dir_ / "locked.db"},
        {"target is a folder", dir_ / "from.db", dir_ / "folder"},
        {"target folder missing", dir_ / "from.db", dir_ / "missing/to.db"},
        {"target folder read-only", dir_ / "from.db", dir_ / "lockedFolder/to.db"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Recorded before the call, so the check below catches a failed copy that either created
        // or removed the target.
        const bool existed = fs::exists(c.to);
        EXPECT_FALSE(CopyFileReplace(c.from, c.to));
        EXPECT_EQ(fs::exists(c.to), existed);
    }
    EXPECT_EQ(testsupport::ReadWholeFile(dir_ / "locked.db"), "old");
    EXPECT_EQ(testsupport::ReadWholeFile(dir_ / "lockedFolder/to.db"), "old");
    // The four entries are from.db, folder, lockedFolder and locked.db.
    EXPECT_EQ(EntriesIn(dir_), 4u) << "no temporary file is left behind";
    EXPECT_EQ(EntriesIn(dir_ / "lockedFolder"), 1u);
}

TEST_F(FilesTest, ExecutableDirHoldsTheRunningTest)
{
    // Relies on the test binary being named platform_FilesTest.
    EXPECT_TRUE(fs::is_regular_file(ExecutableDir() / "platform_FilesTest"));
}

TEST_F(FilesTest, PersonalFolderIsCreatedWhereTheUserKeepsDocuments)
{
    const std::string saved = std::getenv("XDG_DOCUMENTS_DIR");
    setenv("XDG_DOCUMENTS_DIR", (dir_ / "My Documents").c_str(), 1);
    EXPECT_EQ(PersonalFolder(), dir_ / "My Documents");
    EXPECT_TRUE(fs::is_directory(dir_ / "My Documents"));

    unsetenv("XDG_DOCUMENTS_DIR");
    // With the variable unset, the folder falls back to Documents under HOME.
    EXPECT_EQ(PersonalFolder(), fs::path(std::getenv("HOME")) / "Documents");

    WriteFile(dir_ / "file", "x");
    // A path through a regular file cannot be created, so PersonalFolder returns an empty path.
    setenv("XDG_DOCUMENTS_DIR", (dir_ / "file/Documents").c_str(), 1);
    EXPECT_EQ(PersonalFolder(), fs::path());
    setenv("XDG_DOCUMENTS_DIR", saved.c_str(), 1);
}

} // namespace
