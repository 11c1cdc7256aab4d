#include <DatabaseFile.h>

#include "FixtureDatabase.h"
#include "TestHome.h"

#include <Clock.h>
#include <Files.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

class PinnedNow
{
public:
    explicit PinnedNow(const char* iso)
    {
        uint64_t time = 0;
        platform::ParseIsoUtc(iso, time);
        platform::PinNow(time);
    }
    ~PinnedNow() { platform::UnpinNow(); }
};

std::string ContentsOf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(DatabaseFileTest, SetAsideKeepsTheFileUnderATimeStampedName)
{
    PinnedNow now("2026-12-06T10:30:05Z");
    const fs::path dir = testsupport::MakeScratchDir("aside");
    const fs::path broken = dir / "nutrilog.dat";
    std::ofstream(broken) << "not a database";
    std::ofstream(dir / "nutrilog.dat.broken-20261206-103005") << "an earlier one";

    const fs::path aside = CDatabaseFile::SetAside(broken);

    EXPECT_EQ(aside, dir / "nutrilog.dat.broken-20261206-103005-2") << "an earlier file of that name stays";
    EXPECT_FALSE(fs::exists(broken));
    EXPECT_EQ(ContentsOf(aside), "not a database");
    EXPECT_EQ(ContentsOf(dir / "nutrilog.dat.broken-20261206-103005"), "an earlier one");
}

TEST(DatabaseFileTest, SetAsideRefusesWhatIsNoRegularFile)
{
    const fs::path dir = testsupport::MakeScratchDir("aside");
    EXPECT_TRUE(CDatabaseFile::SetAside(dir / "missing.dat").empty());
    fs::create_directory(dir / "folder.dat");
    EXPECT_TRUE(CDatabaseFile::SetAside(dir / "folder.dat").empty());
    EXPECT_TRUE(fs::is_directory(dir / "folder.dat"));
}

TEST(DatabaseFileTest, CopyOfAReadOnlyTemplateIsWritable)
{
    const fs::path dir = testsupport::MakeScratchDir("copy");
    const fs::path templatePath = dir / "nutrilog.ENU";
    fixture::MakeDatabase(templatePath);
    ASSERT_TRUE(platform::SetReadOnly(templatePath, true));

    ASSERT_TRUE(CDatabaseFile::CopyTemplate(templatePath, dir / "nutrilog.dat"));
    EXPECT_FALSE(platform::GetFileAttributes(dir / "nutrilog.dat").readOnly);
    EXPECT_EQ(ContentsOf(dir / "nutrilog.dat"), ContentsOf(templatePath));
}

TEST(DatabaseFileTest, CopyFailsWithoutTemplate)
{
    const fs::path dir = testsupport::MakeScratchDir("copy");
    EXPECT_FALSE(CDatabaseFile::CopyTemplate(dir / "nutrilog.ENU", dir / "nutrilog.dat"));
    EXPECT_FALSE(fs::exists(dir / "nutrilog.dat"));
}

} // namespace
