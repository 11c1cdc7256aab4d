/*
 * Tests Registry, which stores keys and values in text files under HomeDir: user.reg for
 * CurrentUser and machine.reg for LocalMachine. SetUp deletes both files and recreates kKey, so
 * each test starts with only that key chain. The tests cover typed value storage, type-checked
 * convenience queries, names that ignore case, key creation and recursive deletion, refusal of
 * malformed paths, and the file format. They also cover tolerant reading of damaged files, an
 * owner name taken from the account, and two processes writing at once.
 */
#include "Registry.h"

#include "ChildProcess.h"
#include "Clock.h"
#include "Home.h"
#include "TestHome.h"
#include "Utf16.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;
using platformtest::ChildChannel;
using platformtest::ChildProcess;
namespace fs = std::filesystem;

namespace {

// Key path with backslash separators, used by most tests.
const std::string kKey = "Software\\Orrimo Software\\Nutrilog";
constexpr RegRoot kUser = RegRoot::CurrentUser;

class RegistryTest : public ::testing::Test
{
protected:
    // Each test starts from empty registries.
    void SetUp() override
    {
        fs::remove(HomeDir() / "user.reg");
        fs::remove(HomeDir() / "machine.reg");
        ASSERT_TRUE(Registry::CreateKey(kUser, kKey));
    }
};

TEST_F(RegistryTest, ValuesKeepTheirTypeAndBytes)
{
    const uint8_t blob[] = {0x00, 0xff, 0x10};
    ASSERT_TRUE(Registry::SetString(kUser, kKey, "Name", u"Oatmeal \u00e9"));
    ASSERT_TRUE(Registry::SetString(kUser, kKey, "Path", u"%HOME%\\x", RegType::ExpandString));
    ASSERT_TRUE(Registry::SetDword(kUser, kKey, "Count", 0x01020304));
    ASSERT_TRUE(Registry::SetValue(kUser, kKey, "Blob", RegType::Binary, blob, sizeof blob));

    // Strings are stored as terminated UTF-16LE, and a DWORD as four little-endian bytes:
    // 0x01020304 becomes 4, 3, 2, 1.
    EXPECT_EQ(Registry::QueryValue(kUser, kKey, "Name"),
              (RegValue{RegType::String, TerminatedUtf16Le(u"Oatmeal \u00e9")}));
    EXPECT_EQ(Registry::QueryValue(kUser, kKey, "Path"),
              (RegValue{RegType::ExpandString, TerminatedUtf16Le(u"%HOME%\\x")}));
    EXPECT_EQ(Registry::QueryValue(kUser, kKey, "Count"), (RegValue{RegType::Dword, {4, 3, 2, 1}}));
    EXPECT_EQ(Registry::QueryValue(kUser, kKey, "Blob"), (RegValue{RegType::Binary, {0x00, 0xff, 0x10}}));

    EXPECT_EQ(Registry::QueryString(kUser, kKey, "Name"), u"Oatmeal \u00e9");
    EXPECT_EQ(Registry::QueryString(kUser, kKey, "Path"), u"%HOME%\\x");
    EXPECT_EQ(Registry::QueryDword(kUser, kKey, "Count"), 0x01020304u);
}

// QueryDword needs type Dword with exactly four bytes, so the three-byte "Short" gives nullopt.
// QueryString refuses Binary data even when its bytes look like a terminated UTF-16 string.
TEST_F(RegistryTest, ConvenienceQueriesCheckTheType)
{
    const uint8_t three[] = {1, 2, 3};
    ASSERT_TRUE(Registry::SetString(kUser, kKey, "Text", u"42"));
    ASSERT_TRUE(Registry::SetDword(kUser, kKey, "Number", 42));
    ASSERT_TRUE(Registry::SetValue(kUser, kKey, "Short", RegType::Dword, three, sizeof three));
    ASSERT_TRUE(Registry::SetValue(kUser, kKey, "Bytes", RegType::Binary, "4\0002\0\0", 6));

    EXPECT_EQ(Registry::QueryDword(kUser, kKey, "Text"), std::nullopt);
    EXPECT_EQ(Registry::QueryDword(kUser, kKey, "Short"), std::nullopt);
    EXPECT_EQ(Registry::QueryString(kUser, kKey, "Number"), std::nullopt);
    EXPECT_EQ(Registry::QueryString(kUser, kKey, "Bytes"), std::nullopt);
    EXPECT_EQ(Registry::QueryDword(kUser, kKey, "Missing"), std::nullopt);
    EXPECT_EQ(Registry::QueryValue(kUser, "No\\Such\\Key", "Text"), std::nullopt);
}

// Leading and trailing backslashes are dropped and case is ignored, so the second write overwrites
// the first value with 2. The listing keeps the spelling of the first write.
TEST_F(RegistryTest, NamesMatchWithoutRegardToCase)
{
    ASSERT_TRUE(Registry::SetDword(kUser, "\\" + kKey + "\\", "LastSync", 1));
    ASSERT_TRUE(Registry::SetDword(kUser, "SOFTWARE\\orrimo software\\NUTRILOG", "LASTSYNC", 2));
    EXPECT_EQ(Registry::QueryDword(kUser, "software\\Orrimo Software\\nutrilog", "lastsync"), 2u);
    EXPECT_EQ(Registry::ValueNames(kUser, kKey), std::vector<std::string>{"LastSync"})
        << "keeps the first case";
    EXPECT_TRUE(Registry::KeyExists(kUser, "\\software\\ORRIMO SOFTWARE\\"));
}

// The empty name addresses the default value and is listed as an empty string.
TEST_F(RegistryTest, EmptyNameIsTheDefaultValue)
{
    ASSERT_TRUE(Registry::SetString(kUser, kKey, "", u"default"));
    ASSERT_TRUE(Registry::SetString(kUser, kKey, "Other", u"other"));
    EXPECT_EQ(Registry::QueryString(kUser, kKey, ""), u"default");
    EXPECT_EQ(Registry::ValueNames(kUser, kKey), (std::vector<std::string>{"", "Other"}));
}

// SetDword fails on a missing key, while CreateKey makes every missing parent. SubKeys lists
// children in name order: "New" was created after the other key yet comes first.
TEST_F(RegistryTest, KeysAreCreatedWithParentsAndDeletedWithChildren)
{
    EXPECT_FALSE(Registry::SetDword(kUser, "Software\\New", "x", 1)) << "the key must exist first";
    EXPECT_FALSE(Registry::KeyExists(kUser, "Software\\New"));

    ASSERT_TRUE(Registry::CreateKey(kUser, "Software\\New\\Deep\\Deeper"));
    ASSERT_TRUE(Registry::CreateKey(kUser, "Software\\New\\Sibling"));
    ASSERT_TRUE(Registry::SetDword(kUser, "Software\\New\\Deep", "x", 1));
    EXPECT_TRUE(Registry::KeyExists(kUser, "Software\\New\\Deep"));
    EXPECT_EQ(Registry::SubKeys(kUser, "Software"), (std::vector<std::string>{"New", "Orrimo Software"}));
    EXPECT_EQ(Registry::SubKeys(kUser, "Software\\New"), (std::vector<std::string>{"Deep", "Sibling"}));
    EXPECT_EQ(Registry::SubKeys(kUser, ""), std::vector<std::string>{"Software"});

    // Deleting a key removes its whole subtree. A second delete of the same key fails, and the
    // empty root path can never be deleted.
    ASSERT_TRUE(Registry::DeleteKey(kUser, "software\\new\\DEEP"));
    EXPECT_FALSE(Registry::KeyExists(kUser, "Software\\New\\Deep"));
    EXPECT_FALSE(Registry::KeyExists(kUser, "Software\\New\\Deep\\Deeper"));
    EXPECT_EQ(Registry::SubKeys(kUser, "Software\\New"), std::vector<std::string>{"Sibling"});
    EXPECT_FALSE(Registry::DeleteKey(kUser, "Software\\New\\Deep"));
    EXPECT_FALSE(Registry::DeleteKey(kUser, "")) << "the root stays";
}

TEST_F(RegistryTest, DeleteValueRemovesOnlyThatValue)
{
    ASSERT_TRUE(Registry::SetDword(kUser, kKey, "A", 1));
    ASSERT_TRUE(Registry::SetDword(kUser, kKey, "B", 2));
    ASSERT_TRUE(Registry::DeleteValue(kUser, kKey, "a"));
    EXPECT_FALSE(Registry::DeleteValue(kUser, kKey, "A"));
    EXPECT_EQ(Registry::ValueNames(kUser, kKey), std::vector<std::string>{"B"});
}

// An empty segment between two separators and a line break in a name are both refused.
TEST_F(RegistryTest, MalformedKeyPathsAreRefused)
{
    EXPECT_FALSE(Registry::CreateKey(kUser, "Software\\\\Gap"));
    EXPECT_FALSE(Registry::CreateKey(kUser, "Line\nBreak"));
    EXPECT_FALSE(Registry::KeyExists(kUser, "Software\\\\Gap"));
}

TEST_F(RegistryTest, EachRootHasItsOwnReadableFile)
{
    ASSERT_TRUE(Registry::CreateKey(RegRoot::LocalMachine, kKey));
    ASSERT_TRUE(Registry::SetDword(RegRoot::LocalMachine, kKey, "Shared", 7));
    ASSERT_TRUE(Registry::SetString(kUser, kKey, "Owner", u"Ann \"A\" Smith"));

    EXPECT_EQ(Registry::QueryDword(kUser, kKey, "Shared"), std::nullopt);
    // Each key gets a bracketed section after a blank line, ancestors included, and a DWORD is
    // written as eight hex digits.
    EXPECT_EQ(testsupport::ReadWholeFile(HomeDir() / "machine.reg"),
              "; Nutrilog registry\n"
              "\n[Software]\n"
              "\n[Software\\Orrimo Software]\n"
              "\n[Software\\Orrimo Software\\Nutrilog]\n"
              "\"Shared\"=dword:00000007\n");
    // Quotes inside a string value are escaped with a backslash.
    EXPECT_NE(testsupport::ReadWholeFile(HomeDir() / "user.reg").find("\"Owner\"=\"Ann \\\"A\\\" Smith\"\n"),
              std::string::npos);
}

// "dword:2" has fewer than eight digits yet still parses. The junk line is skipped without losing
// the lines after it, and writing afterwards works.
TEST_F(RegistryTest, HandEditedFileIsReadAndDamageSkipped)
{
    std::ofstream(HomeDir() / "user.reg") << "[Software\\Orrimo Software\\Nutrilog]\n"
                                             "\"Units\"=dword:2\n"
                                             "\x01\x02 binary junk \xff\xfe\n"
                                             "\"Name\"=\"Bob\"\n";
    EXPECT_EQ(Registry::QueryDword(kUser, kKey, "Units"), 2u);
    EXPECT_EQ(Registry::QueryString(kUser, kKey, "Name"), u"Bob");
    ASSERT_TRUE(Registry::SetDword(kUser, kKey, "Units", 3));
    EXPECT_EQ(Registry::QueryDword(kUser, kKey, "Units"), 3u);
}

// A missing file reads as an empty registry that can still be written.
TEST_F(RegistryTest, MissingFileIsAnEmptyRegistry)
{
    fs::remove(HomeDir() / "user.reg");
    EXPECT_FALSE(Registry::KeyExists(kUser, kKey));
    EXPECT_TRUE(Registry::SubKeys(kUser, "").empty());
    EXPECT_TRUE(Registry::CreateKey(kUser, kKey));
}

// Expected owner: the account's GECOS field up to the first comma, or the login name when that
// part is empty.
std::u16string AccountOwnerName()
{
    const passwd* account = getpwuid(geteuid());
    std::string name = account->pw_gecos ? account->pw_gecos : "";
    name = name.substr(0, name.find(','));
    return *Utf16FromUtf8(name.empty() ? account->pw_name : name);
}

// For CurrentUser only, the owner value is synthesised from the account until a real value is
// stored under that key.
TEST_F(RegistryTest, OwnerNameComesFromTheAccountUntilSet)
{
    const auto owner = Registry::QueryValue(kUser, "\\ControlPanel\\Owner", "Owner");
    ASSERT_TRUE(owner.has_value());
    EXPECT_EQ(owner->type, RegType::String);
    EXPECT_EQ(owner->data, TerminatedUtf16Le(AccountOwnerName()));
    EXPECT_EQ(Registry::QueryString(kUser, "controlpanel\\owner", "owner"), AccountOwnerName());
    EXPECT_EQ(Registry::QueryValue(RegRoot::LocalMachine, "ControlPanel\\Owner", "Owner"), std::nullopt);

    ASSERT_TRUE(Registry::CreateKey(kUser, "ControlPanel\\Owner"));
    ASSERT_TRUE(Registry::SetString(kUser, "ControlPanel\\Owner", "Owner", u"Dana"));
    EXPECT_EQ(Registry::QueryString(kUser, "\\ControlPanel\\Owner", "Owner"), u"Dana");
}

// The program and the sync library write the same file at the same time.
TEST_F(RegistryTest, ConcurrentWritersOfTwoProcessesLoseNothing)
{
    // Two child processes each write 200 values under different prefixes once told to go.
    constexpr int kValuesEach = 200;
    const auto writer = [](const char* prefix) {
        return [prefix](ChildChannel& channel) {
            if (!channel.AwaitGo())
                return 2;
            for (int i = 0; i < kValuesEach; ++i)
                if (!Registry::SetDword(kUser, kKey, prefix + std::to_string(i), static_cast<uint32_t>(i)))
                    return 1;
            return 0;
        };
    };
    ChildProcess program(writer("program"));
    ChildProcess library(writer("library"));
    program.Go();
    library.Go();

    // Meanwhile a reader without lock must never see a partly written file: the count only grows.
    size_t seen = 0;
    bool shrank = false;
    // Polls until all 400 names are seen, a failure is recorded, or both children have ended.
    while (seen < 2 * kValuesEach && !HasFailure()) {
        const size_t now = Registry::ValueNames(kUser, kKey).size();
        shrank = shrank || now < seen;
        seen = std::max(seen, now);
        SleepMs(1);
        if (::waitpid(program.Pid(), nullptr, WNOHANG) != 0 &&
            ::waitpid(library.Pid(), nullptr, WNOHANG) != 0)
            break;
    }
    EXPECT_FALSE(shrank);
    EXPECT_EQ(program.Wait(), 0);
    EXPECT_EQ(library.Wait(), 0);

    const auto names = Registry::ValueNames(kUser, kKey);
    // 400 names, each holding its own index, show that neither writer lost the other's values.
    ASSERT_EQ(names.size(), 2u * kValuesEach);
    for (int i = 0; i < kValuesEach; ++i) {
        EXPECT_EQ(Registry::QueryDword(kUser, kKey, "program" + std::to_string(i)), static_cast<uint32_t>(i));
        EXPECT_EQ(Registry::QueryDword(kUser, kKey, "library" + std::to_string(i)), static_cast<uint32_t>(i));
    }
}

} // namespace
