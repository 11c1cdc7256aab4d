// The provider's entry points other than the object ones: registration, initialisation, the object type's
// summary, custom data and the end of a synchronisation, with the program's real registry files and
// database files, and the program's window in a second process.
#include "SyncTest.h"

#include "ChildProcess.h"
#include "FixtureDatabase.h"
#include "SyncDatabase.h"

#include <LibraryMessageBox.h>
#include <MessageWindow.h>
#include <NamedMutex.h>
#include <NutrilogContract.h>
#include <Registry.h>
#include <Utf16.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <dlfcn.h>
#include <fstream>
#include <sys/stat.h>
#include <thread>

using namespace synctest;
using namespace fixture;
using platform::Registry;
using platform::RegRoot;
namespace fs = std::filesystem;

namespace {

// Holds the last box as "caption: text / flags". It is cleared in SetUp and before each SyncData
// case, so an empty string means no box was shown.
std::string messageBoxSeen;

} // namespace

// The library's message boxes come here, as they come to the service's own window.
extern "C" int NutrilogHostMessageBox(const char* text, const char* caption, unsigned flags)
{
    // The definition is extern "C" so the loaded library can find it by name. It answers
    // platform::kIdOk, and the library carries on.
    messageBoxSeen = std::string(caption) + ": " + text + " / " + std::to_string(flags);
    return platform::kIdOk;
}

namespace {

constexpr const char* kObjectsKey = contract::kObjectsKey;
constexpr const char* kRegistrationKey = contract::kRegistrationKey;
constexpr const char* kProviderMutex = contract::kProviderMutexName;
constexpr const char* kDatabaseMutex = contract::kDatabaseMutexName;
// The fixture's records that the walk visits, deletion records aside.
constexpr uint32_t kFixtureObjectCount = 16;

bool IsFree(const char* mutexName)
{
    // The mutex is free if this process can take it now. It is released at once so that the check
    // leaves things as it found them.
    platform::NamedMutex mutex(mutexName);
    if (!mutex.TryLock())
        return false;
    mutex.Unlock();
    return true;
}

// A path of exactly `length` characters below `base`, with the folders it needs.
fs::path PathOfLength(const fs::path& base, size_t length)
{
    // Each pass adds 101 characters: a separator and a 100-character folder. For a 30-character
    // base and length 259: 30 → 131 → 232, then a 26-character file name after a separator makes
    // 259. The length must exceed the base's length by more than one, since the size_t subtraction
    // would otherwise wrap.
    fs::path path = base;
    while (length - path.string().size() > 101) {
        path /= std::string(100, 'd');
        fs::create_directories(path);
    }
    return path / std::string(length - path.string().size() - 1, 'f');
}

class SyncProviderTest : public CSyncTest
{
protected:
    void SetUp() override
    {
        CSyncTest::SetUp();
        // Clearing here keeps a box from an earlier test from satisfying this one.
        messageBoxSeen.clear();
    }

    void SetDBPath(const platform::RegValue& value)
    {
        // The raw type and bytes are written, so a test can store malformed values such as an
        // unterminated string or a DWORD.
        ASSERT_TRUE(Registry::SetValue(RegRoot::CurrentUser, kProgramKey, contract::kDatabasePathValue,
                                       value.type, value.data.data(), value.data.size()));
    }

    uint32_t StoreID()
    {
        // The library fills the 4-byte buffer, which is read as little-endian: 84 03 00 00 gives
        // 900.
        uint8_t bytes[4] = {};
        SDREQUEST request{};
        request.uCode = kSyncDataStoreID;
        request.lpbData = bytes;
        request.cbData = sizeof bytes;
        EXPECT_EQ(m_library.SyncData(&request), S_OK);
        return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 |
               uint32_t{bytes[3]} << 24;
    }

    std::optional<double> StoredLastSync(uint32_t partner)
    {
        // The value's name is the prefix followed by the partner number. Only an 8-byte binary
        // value counts, read as a double date for comparison with kPinnedOleDate.
        const auto value = Registry::QueryValue(RegRoot::CurrentUser, kProgramKey,
                                                contract::kPartnerDataValuePrefix + std::to_string(partner));
        if (!value || value->type != platform::RegType::Binary || value->data.size() != 8)
            return std::nullopt;
        double date = 0;
        std::memcpy(&date, value->data.data(), 8);
        return date;
    }
};

// ---- registration ----

TEST_F(SyncProviderTest, RegistrationWritesTheLibraryIntoTheInstallationsKey)
{
    // With the parent key removed, registration must succeed yet create nothing. Once the key
    // exists, it holds the library's absolute path as a terminated UTF-16LE string.
    Registry::DeleteKey(RegRoot::LocalMachine, "Windows CE Services");
    EXPECT_EQ(m_library.DllRegisterServer(), S_OK);
    EXPECT_FALSE(Registry::KeyExists(RegRoot::LocalMachine, kRegistrationKey))
        << "the key is not ours to create";

    ASSERT_TRUE(Registry::CreateKey(RegRoot::LocalMachine, kRegistrationKey));
    EXPECT_EQ(m_library.DllRegisterServer(), S_OK);
    const auto store =
        Registry::QueryValue(RegRoot::LocalMachine, kRegistrationKey, contract::kRegistrationStoreValue);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->type, platform::RegType::String);
    EXPECT_EQ(store->data,
              platform::TerminatedUtf16Le(*platform::Utf16FromUtf8(fs::absolute(NLGSYNCDEV_PATH).string())));

    // Unregistering removes only the registration key and leaves the objects key. A second call,
    // with nothing left to remove, still succeeds.
    EXPECT_EQ(m_library.DllUnregisterServer(), S_OK);
    EXPECT_FALSE(Registry::KeyExists(RegRoot::LocalMachine, kRegistrationKey));
    EXPECT_TRUE(Registry::KeyExists(RegRoot::LocalMachine, kObjectsKey));
    EXPECT_EQ(m_library.DllUnregisterServer(), S_OK) << "nothing left to remove";
}

// ---- initialisation ----

TEST_F(SyncProviderTest, TheProviderMutexMarksAnInitialisedProvider)
{
    // The fixture's initialisation holds the provider mutex. InitObjType with no type and no
    // handler releases it and returns TRUE even when it is already released. A type with a null
    // handler pointer gives FALSE.
    EXPECT_FALSE(IsFree(kProviderMutex));
    EXPECT_TRUE(m_library.InitObjType(nullptr, nullptr, 0));
    EXPECT_TRUE(IsFree(kProviderMutex));
    EXPECT_TRUE(m_library.InitObjType(nullptr, nullptr, 0)) << "nothing to let go of";
    EXPECT_FALSE(m_library.InitObjType(kNlgObjectType, nullptr, kPartner)) << "nowhere to put the handler";
}

TEST_F(SyncProviderTest, TheDatabasePathComesFromAWellFormedDBPathOnly)
{
    // The fixture (store 900) is open; each case names another file (store 77), which is used only when
    // the value is a terminated string that fits the 260 characters.
    const fs::path shortPath = m_folder / "other.dat";
    // 259 and 260 characters straddle the limit: a path is taken only if it fits 260 characters
    // together with its terminator.
    const fs::path longest = PathOfLength(m_folder, 259);
    const fs::path tooLong = PathOfLength(m_folder, 260);
    for (const fs::path& path : {shortPath, longest, tooLong})
        MakeEmptyDatabase(path, 77);
    const auto text = [](const fs::path& path) { return *platform::Utf16FromUtf8(path.string()); };
    const auto terminated = [&](const fs::path& path, platform::RegType type) {
        return platform::RegValue{type, platform::TerminatedUtf16Le(text(path))};
    };
    platform::RegValue unterminated = terminated(shortPath, platform::RegType::String);
    // Dropping the last two bytes removes the UTF-16 terminator.
    unterminated.data.resize(unterminated.data.size() - 2);

    const struct
    {
        const char* what;
        std::optional<platform::RegValue> value;
        uint32_t storeID;
    } cases[] = {
        {"a string", terminated(shortPath, platform::RegType::String), 77},
        {"an expandable string", terminated(shortPath, platform::RegType::ExpandString), 77},
        {"259 characters", terminated(longest, platform::RegType::String), 77},
        {"260 characters", terminated(tooLong, platform::RegType::String), kStoreID},
        {"no terminator", unterminated, kStoreID},
        {"a number", platform::RegValue{platform::RegType::Dword, platform::DwordBytes(5)}, kStoreID},
        {"no value", std::nullopt, kStoreID},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the fixture's database and a fresh Initialise. StoreID then shows
        // which file is open: 77 for an accepted value, the fixture's store otherwise.
        UseDatabase(m_database);
        if (c.value)
            SetDBPath(*c.value);
        else
            Registry::DeleteValue(RegRoot::CurrentUser, kProgramKey, contract::kDatabasePathValue);
        Initialise(kPartner);
        EXPECT_EQ(StoreID(), c.storeID);
    }
}

TEST_F(SyncProviderTest, AnInitialisationOnAnotherDatabaseLetsTheOneBeforeGo)
{
    EXPECT_EQ(StoreID(), kStoreID); // the fixture is open from here on
    const fs::path other = m_folder / "other.dat";
    MakeEmptyDatabase(other, 77);
    ASSERT_TRUE(Registry::SetString(RegRoot::CurrentUser, kProgramKey, contract::kDatabasePathValue,
                                    *platform::Utf16FromUtf8(other.string())));
    // Initialised again with no status in between that lets the database go.
    m_handler->Release();
    m_handler = nullptr;
    ASSERT_TRUE(m_library.InitObjType(kNlgObjectType, &m_handler, kPartner));
    EXPECT_EQ(StoreID(), 77u);
}

// ---- the object type's summary ----

TEST_F(SyncProviderTest, ObjTypeInfoDescribesTheDatabaseFile)
{
    OBJTYPEINFO info{};
    info.cbStruct = sizeof(OBJTYPEINFO);
    ASSERT_TRUE(m_library.GetObjTypeInfo(&info));
    // szName holds the database path, and cObjects counts the fixture's visited records.
    EXPECT_EQ(std::u16string(info.szName), *platform::Utf16FromUtf8(m_database.string()));
    EXPECT_EQ(info.cObjects, kFixtureObjectCount);

    struct stat facts = {};
    ASSERT_EQ(::stat(m_database.c_str(), &facts), 0);
    EXPECT_EQ(info.cbAllObj, static_cast<uint32_t>(facts.st_size));
    // stat gives seconds since 1970. Adding the 11,644,473,600 seconds back to 1601 and
    // multiplying by 10,000,000 gives 100-nanosecond ticks; the nanoseconds divided by 100 are
    // added, and the result is split into 32-bit halves.
    const uint64_t fileTime = (static_cast<uint64_t>(facts.st_mtim.tv_sec) + 11644473600ULL) * 10'000'000ULL +
                              static_cast<uint64_t>(facts.st_mtim.tv_nsec) / 100;
    EXPECT_EQ(info.ftLastModified.dwLowDateTime, static_cast<uint32_t>(fileTime));
    EXPECT_EQ(info.ftLastModified.dwHighDateTime, static_cast<uint32_t>(fileTime >> 32));
}

TEST_F(SyncProviderTest, ObjTypeInfoRefusesStructuresOfOtherSizesAndLongPaths)
{
    const fs::path fits = PathOfLength(m_folder, 79);
    // 79 characters fit szName with its terminator; 80 do not.
    const fs::path tooLong = PathOfLength(m_folder, 80);
    fs::copy_file(m_database, fits);
    fs::copy_file(m_database, tooLong);
    // Only a cbStruct of exactly 384 is accepted; one byte less or more is refused.
    const struct
    {
        const char* what;
        fs::path database;
        uint32_t size;
        BOOL result;
    } cases[] = {
        {"383 bytes", m_database, 383, FALSE},
        {"385 bytes", m_database, 385, FALSE},
        {"384 bytes", m_database, 384, TRUE},
        {"a path of 79 characters", fits, 384, TRUE},
        {"a path of 80 characters", tooLong, 384, FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UseDatabase(c.database);
        OBJTYPEINFO info;
        // Filling with 0xAB beforehand lets a refused call be shown to have written nothing, by
        // comparing against an identically filled structure.
        std::memset(&info, 0xAB, sizeof info);
        info.cbStruct = c.size;
        EXPECT_EQ(m_library.GetObjTypeInfo(&info), c.result);
        if (c.result) {
            EXPECT_EQ(std::u16string(info.szName), *platform::Utf16FromUtf8(c.database.string()));
            EXPECT_EQ(info.cObjects, kFixtureObjectCount);
        } else {
            OBJTYPEINFO untouched;
            std::memset(&untouched, 0xAB, sizeof untouched);
            untouched.cbStruct = c.size;
            EXPECT_EQ(std::memcmp(&info, &untouched, sizeof info), 0) << "filled nothing";
        }
    }
}

TEST_F(SyncProviderTest, ObjTypeInfoOfAMissingFileCountsNothing)
{
    const fs::path missing = m_folder / "missing.dat";
    UseDatabase(missing);
    OBJTYPEINFO info;
    std::memset(&info, 0xAB, sizeof info);
    info.cbStruct = sizeof info;
    // A missing file is still described: TRUE is returned with the name set and the count, size
    // and time all zero.
    EXPECT_TRUE(m_library.GetObjTypeInfo(&info));
    EXPECT_EQ(std::u16string(info.szName), *platform::Utf16FromUtf8(missing.string()));
    EXPECT_EQ(info.cObjects, 0u);
    EXPECT_EQ(info.cbAllObj, 0u);
    EXPECT_EQ(info.ftLastModified.dwLowDateTime | info.ftLastModified.dwHighDateTime, 0u);
}

// ---- custom data ----

TEST_F(SyncProviderTest, SyncDataAnswersTheStoreIdentityAndShowsErrorTexts)
{
    const auto utf16 = [](const std::u16string& text, bool terminated) {
        // Gives the text's UTF-16LE bytes with or without their two-byte terminator.
        std::vector<uint8_t> bytes = platform::TerminatedUtf16Le(text);
        if (!terminated)
            bytes.resize(bytes.size() - 2);
        return bytes;
    };
    const std::vector<uint8_t> untouched(4, 0xEE);
    // "Sync stopped: disk full" is 23 characters, so 48 bytes with its terminator. In the
    // cut-short case cbData 8 covers only "Sync", and that is all the box shows. With code 2, a
    // null buffer reports only the size 4, and a 2-byte buffer is left untouched while cbData
    // becomes 4.
    const struct
    {
        const char* what;
        uint32_t code;
        BOOL set;
        std::optional<std::vector<uint8_t>> data; // nullopt: no buffer
        uint32_t size;
        uint32_t sizeAfter;
        std::vector<uint8_t> dataAfter;
        std::string messageBox;
    } cases[] = {
        {"the identity's size", 2, FALSE, std::nullopt, 0, 4, {}, ""},
        {"the identity", 2, FALSE, untouched, 4, 4, {0x84, 0x03, 0, 0}, ""},
        {"a buffer too small", 2, FALSE, untouched, 2, 4, untouched, ""},
        {"the identity, sent", 2, TRUE, untouched, 4, 4, untouched, ""},
        {"an error text",
         10,
         TRUE,
         utf16(u"Sync stopped: disk full", true),
         48,
         48,
         {},
         "Error: Sync stopped: disk full / 16"},
        {"an error text cut short", 10, TRUE, utf16(u"Sync stopped", false), 8, 8, {}, "Error: Sync / 16"},
        {"an error text, asked for", 10, FALSE, utf16(u"Sync stopped", true), 26, 26, {}, ""},
        {"another code", 7, FALSE, untouched, 4, 4, untouched, ""},
    };
    // Code 2 with fSet TRUE writes nothing. Code 10 shows a box only when fSet is TRUE, and code 7
    // changes nothing. Every case still returns S_OK.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messageBoxSeen.clear();
        std::vector<uint8_t> data = c.data.value_or(std::vector<uint8_t>());
        SDREQUEST request{};
        request.uCode = c.code;
        request.fSet = c.set;
        // A case without data passes a null buffer, asking only for the size.
        request.lpbData = c.data ? data.data() : nullptr;
        request.cbData = c.size;
        EXPECT_EQ(m_library.SyncData(&request), S_OK);
        EXPECT_EQ(request.cbData, c.sizeAfter);
        if (!c.dataAfter.empty()) {
            EXPECT_EQ(data, c.dataAfter);
        }
        EXPECT_EQ(messageBoxSeen, c.messageBox);
    }
}

TEST_F(SyncProviderTest, TheStoreIdentityOfADatabaseThatCannotBeOpenedIsZero)
{
    // A path that cannot be opened gives identity 0 while SyncData still succeeds.
    UseDatabase(m_folder / "missing.dat");
    EXPECT_EQ(StoreID(), 0u);
}

// ---- the end of a synchronisation ----

TEST_F(SyncProviderTest, TheEndOfASynchronisationIsStoredAndTheProgramHearsOfIt)
{
    const fs::path handled = m_folder / "handled";
    // The child owns a window with the program's title. Its handler sleeps 100 ms before writing
    // the file, so the file exists right after EndSync only if ReportStatus waited for the message
    // to be handled.
    platformtest::ChildProcess program([&](platformtest::ChildChannel& channel) {
        platform::MessageWindow window(contract::kMainWindowTitle,
                                       [&](uint32_t msg, uintptr_t wParam, intptr_t lParam) -> intptr_t {
                                           std::this_thread::sleep_for(std::chrono::milliseconds(100));
                                           std::ofstream(handled) << msg << ' ' << wParam << ' ' << lParam;
                                           return 0;
                                       });
        if (!window.IsRegistered())
            return 1;
        channel.Ready();
        // HandleOne waits up to 10 seconds for one message; exit code 2 means none came.
        return window.HandleOne(10'000) ? 0 : 2;
    });
    ASSERT_TRUE(program.WaitReady());
    EndSync();
    ASSERT_TRUE(fs::exists(handled)) << "ReportStatus returned before the program had handled the message";
    std::ifstream in(handled);
    std::string message;
    std::getline(in, message);
    // The program receives kMsgSyncDone with both parameters 0.
    EXPECT_EQ(message, std::to_string(contract::kMsgSyncDone) + " 0 0");
    EXPECT_EQ(program.Wait(), 0);
    EXPECT_EQ(StoredLastSync(kPartner), kPinnedOleDate);
}

TEST_F(SyncProviderTest, AProgramThatNeverAnswersDoesNotHoldUpTheEndOfASynchronisation)
{
    const fs::path handled = m_folder / "handled";
    platformtest::ChildProcess program([&](platformtest::ChildChannel& channel) {
        platform::MessageWindow window(contract::kMainWindowTitle,
                                       [&](uint32_t msg, uintptr_t, intptr_t) -> intptr_t {
                                           std::ofstream(handled) << msg;
                                           return 0;
                                       });
        if (!window.IsRegistered())
            return 1;
        channel.Ready();
        // Hung: it looks at its messages only once the test lets it, long after the provider gave up.
        if (!channel.AwaitGo(60'000))
            return 2;
        return window.HandleOne(10'000) ? 0 : 3;
    });
    ASSERT_TRUE(program.WaitReady());
    // EndSync returns while the child is still waiting for its go signal, and the time of the
    // synchronisation is stored regardless.
    EndSync();
    EXPECT_FALSE(fs::exists(handled)) << "the provider went on without the answer";
    EXPECT_EQ(StoredLastSync(kPartner), kPinnedOleDate);

    // Go lets the child look at its queue, where the notice sent during EndSync is still waiting.
    program.Go();
    EXPECT_EQ(program.Wait(), 0) << "the notice still reaches the program when it wakes up";
    EXPECT_TRUE(fs::exists(handled));
}

TEST_F(SyncProviderTest, TheEndOfASynchronisationWithoutTheProgramIsStoredAllTheSame)
{
    // Partner 3 starts with no stored time, and no window with the program's title exists. After
    // EndSync only partner 3 has a time, because this test never ended a synchronisation for
    // kPartner.
    RemoveLastSync(3);
    Initialise(3);
    EndSync();
    EXPECT_EQ(StoredLastSync(3), kPinnedOleDate);
    EXPECT_EQ(StoredLastSync(kPartner), std::nullopt);
}

TEST_F(SyncProviderTest, TheEndOfASynchronisationDeletesWhatTheLogSaysIsDeleted)
{
    // The log holds the deletion of food 12345; the partner brought it back meanwhile.
    Exec(
        m_database,
        "INSERT INTO Foods VALUES (9, 'Back', 0, 1, 1, 1, 1, 1, '', 0, '', 0, 0, 0, '', 0, 12345, 46350, 46350)");
    EndSync();
    EXPECT_EQ(Number("SELECT count(*) FROM Foods WHERE RefID=12345"), 0);
    EXPECT_EQ(Number("SELECT count(*) FROM DeletedItems"), 1) << "the log stays as it is";
}

TEST_F(SyncProviderTest, SomeStatusesLetTheDatabaseGo)
{
    // Each status is reported after a pull has opened the database. The database mutex is free
    // afterwards only for statuses marked as closing.
    const struct
    {
        uint32_t status;
        bool closes;
    } cases[] = {{3, true}, {6, true}, {7, true}, {9, true}, {26, true}, {1, false}, {4, false}, {27, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        Pull(kProfileAnna); // opens the database and keeps it open
        EXPECT_FALSE(IsFree(kDatabaseMutex));
        EXPECT_TRUE(m_library.ReportStatus(kNlgObjectType, c.status, 0));
        EXPECT_EQ(IsFree(kDatabaseMutex), c.closes);
    }
}

TEST_F(SyncProviderTest, TheProviderWaitsForTheDatabaseMutex)
{
    // The main thread plays the program by holding the database mutex.
    platform::NamedMutex program(kDatabaseMutex);
    ASSERT_TRUE(program.Lock());
    std::atomic<bool> done{false};
    CFoundObjects found;
    std::thread service([&] {
        found = Find();
        done = true;
    });
    // After 300 ms the search must still be blocked on the mutex.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(done) << "FindObjects went ahead while the mutex was held";
    program.Unlock();
    service.join();
    EXPECT_EQ(found.hr, S_OK);
    // Besides the visited records, the fixture's one deletion record is also reported, hence the +
    // 1.
    EXPECT_EQ(found.unchanged.size() + found.changed.size(), kFixtureObjectCount + 1);
}

// ---- what the library shows ----

TEST_F(SyncProviderTest, TheLibraryShowsItsEntryPointsAndTheDataLayerOnly)
{
    // The entry points and the data layer's symbols must resolve through dlsym on the loaded
    // handle. The provider's, packet's, tracing and text-conversion symbols must not.
    void* library = m_library.Handle();
    for (const char* name :
         {"DllRegisterServer", "DllUnregisterServer", "InitObjType", "ObjectNotify", "GetObjTypeInfo",
          "ReportStatus", "FindObjects", "SyncData", "_ZN10CDataLayer4LoadEP5CFood",
          "_ZN14CDataLayerBase7ConnectEPKw", "_ZTV10CDataLayer"})
        EXPECT_NE(::dlsym(library, name), nullptr) << name;
    for (const char* name :
         {"_ZN13CSyncProvider12ReportStatusEj", "_ZN15CPropertyPacket5StartEj", "_ZN8platform5TraceEPKc",
          "_ZN8textconv12Utf8FromWideB5cxx11ESt17basic_string_viewIwSt11char_traitsIwEE"})
        EXPECT_EQ(::dlsym(library, name), nullptr) << name;
}

} // namespace
