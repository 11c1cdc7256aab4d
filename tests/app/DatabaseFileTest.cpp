/*
 * Tests the database file helpers in scratch directories: setting aside refuses anything that is
 * not a regular file, and copying the template gives an identical file that only its owner can
 * read and write.
 */
#include <DatabaseFile.h>

#include "FixtureDatabase.h"
#include "PinnedClock.h"
#include "TestHome.h"

#include <Clock.h>
#include <Files.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

TEST(DatabaseFileTest, SetAsideRefusesWhatIsNoRegularFile)
{
    const fs::path dir = testsupport::MakeScratchDir("aside");
    // An empty path is the refusal; a directory with the file's name is left where it is.
    EXPECT_TRUE(CDatabaseFile::SetAside(dir / "missing.dat").empty());
    fs::create_directory(dir / "folder.dat");
    EXPECT_TRUE(CDatabaseFile::SetAside(dir / "folder.dat").empty());
    EXPECT_TRUE(fs::is_directory(dir / "folder.dat"));
}

TEST(DatabaseFileTest, TheCopyOfTheTemplateIsTheOwnersAloneAndWritable)
{
    const fs::path dir = testsupport::MakeScratchDir("copy");
    const fs::path templatePath = dir / "nutrilog.ENU";
    fixture::MakeDatabase(templatePath);
    // Even a read-only template gives a 0600 copy; from the second pass on, the copy also replaces
    // the previous one.
    for (const fs::perms mode : {fs::perms(0444), fs::perms(0644), fs::perms(0666)}) {
        SCOPED_TRACE(static_cast<int>(mode));
        fs::permissions(templatePath, mode);
        ASSERT_TRUE(CDatabaseFile::CopyTemplate(templatePath, dir / "nutrilog.dat"));
        EXPECT_EQ(fs::status(dir / "nutrilog.dat").permissions(), fs::perms(0600));
        EXPECT_EQ(testsupport::ReadWholeFile(dir / "nutrilog.dat"), testsupport::ReadWholeFile(templatePath));
    }
}

TEST(DatabaseFileTest, CopyFailsWithoutTemplate)
{
    const fs::path dir = testsupport::MakeScratchDir("copy");
    EXPECT_FALSE(CDatabaseFile::CopyTemplate(dir / "nutrilog.ENU", dir / "nutrilog.dat"));
    // A failed copy leaves no target file behind.
    EXPECT_FALSE(fs::exists(dir / "nutrilog.dat"));
}

} // namespace
