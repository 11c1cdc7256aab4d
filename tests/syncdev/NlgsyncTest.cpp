// The nlgsync tool as a user runs it: a separate process that loads the provider, with the program's
// registry and real database files, and a store folder on disk.
#include "FixtureDatabase.h"
#include "SyncDatabase.h"
#include "TestHome.h"

#include <NutrilogContract.h>
#include <Registry.h>
#include <Utf16.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <set>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>

extern char** environ;

using namespace fixture;
using platform::Registry;
using platform::RegRoot;
namespace fs = std::filesystem;

namespace {

constexpr const char* kProgramKey = contract::kProgramKey;

struct CRun
{
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string FileText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Pointers to the texts, ending in null, as exec wants them.
std::vector<char*> ExecList(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// This process's environment, with the clock of the process to start pinned at `now`.
std::vector<std::string> EnvironmentWithClock(const std::string& now)
{
    std::vector<std::string> variables = {"NUTRILOG_FIXED_NOW=" + now};
    for (char** variable = environ; *variable; ++variable)
        if (!std::string_view(*variable).starts_with("NUTRILOG_FIXED_NOW="))
            variables.emplace_back(*variable);
    return variables;
}

// Runs a program with its standard output and error going to files in the folder, and waits for it.
CRun Spawn(std::vector<std::string> command, std::vector<std::string> environment, const fs::path& folder)
{
    const fs::path out = folder / "out.txt";
    const fs::path err = folder / "err.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    CRun run;
    pid_t pid = 0;
    if (posix_spawn(&pid, command[0].c_str(), &actions, nullptr, ExecList(command).data(),
                    ExecList(environment).data()) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = FileText(out);
    run.err = FileText(err);
    return run;
}

// The rows of a query, one text per row with the columns joined by "|".
std::vector<std::string> Rows(const fs::path& database, const std::string& sql)
{
    sqlite3* db = nullptr;
    sqlite3_open(database.c_str(), &db);
    sqlite3_stmt* statement = nullptr;
    std::vector<std::string> rows;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        ADD_FAILURE() << sqlite3_errmsg(db) << " in " << sql;
    while (statement && sqlite3_step(statement) == SQLITE_ROW) {
        std::string row;
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            const auto* text = sqlite3_column_text(statement, i);
            row += (i ? "|" : "") + std::string(text ? reinterpret_cast<const char*>(text) : "NULL");
        }
        rows.push_back(row);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

// Every synchronised record as the walk sees it, without the row numbers and time stamps that each
// database gives its rows itself. Reals are compared as the singles most of them are on the records.
const char* const kRecordQueries[] = {
    "SELECT Description, FoodGroup, IsMenu, RefID FROM Categories WHERE FoodGroup=1 ORDER BY RefID",
    "SELECT ProfileId, printf('%.4f', EntryDate), printf('%.4f', Weight), printf('%.4f', Parameter1), "
    "printf('%.4f', Parameter2), printf('%.4f', Parameter3), printf('%.4f', Parameter4), Parameter5, RefID "
    "FROM Journal WHERE Modified>39598 ORDER BY RefID",
    "SELECT ParentFoodId, ChildFoodId, printf('%.4f', NumUnits), printf('%.4f', ServingWeight), RefID "
    "FROM CustomMeals WHERE Modified>39598 ORDER BY RefID",
    "SELECT Description, printf('%.4f', CaloriesPerMinute), RefID FROM Exercises WHERE Modified>39598 ORDER BY RefID",
    "SELECT Description, CategoryId, printf('%.4f|%.4f|%.4f|%.4f|%.4f|%.4f', Calories, Protein, Fat, Carbs, Fiber, "
    "Points), Unit1, printf('%.4f', Weight1), Unit2, printf('%.4f', Weight2), Unit3, printf('%.4f', Weight3), RefID "
    "FROM Foods WHERE Modified>39598 ORDER BY RefID",
    "SELECT ProfileId, printf('%.4f', ActivityDate), ActivityType, Description, printf('%.4f|%.4f|%.4f|%.4f|%.4f', "
    "Calories, Fat, Protein, Carbs, Fiber), printf('%.4f|%.4f', NumUnits, Points), Notes, ReferenceId, RefID "
    "FROM Activity WHERE Modified>39598 ORDER BY RefID",
    "SELECT Description, BirthYear, Gender, BloodType, printf('%.4f|%.4f', Weight, Height), Password, ActivityLevel, "
    "printf('%.4f|%.4f', DietGoal_StartDate, DietGoal_TargetDate), DietGoal_StartWeight, DietGoal_TargetWeight, "
    "Notes, RefID FROM Profiles WHERE Modified>39598 ORDER BY RefID",
};

std::vector<std::string> Records(const fs::path& database)
{
    std::vector<std::string> all;
    for (const char* query : kRecordQueries) {
        const auto rows = Rows(database, query);
        all.insert(all.end(), rows.begin(), rows.end());
    }
    return all;
}

class NlgsyncTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = testsupport::MakeScratchDir("nlgsync");
        m_store = m_folder / "store";
        m_source = m_folder / "source.dat";
        MakeSyncDatabase(m_source);
        Registry::DeleteKey(RegRoot::CurrentUser, kProgramKey);
        Registry::DeleteKey(RegRoot::LocalMachine, "Windows CE Services");
    }

    // Runs nlgsync on the database that DBPath names, with its clock at m_now, and waits for it.
    CRun Run(const std::vector<std::string>& arguments, const fs::path& database = {})
    {
        if (!database.empty()) {
            Registry::CreateKey(RegRoot::CurrentUser, kProgramKey);
            Registry::SetString(RegRoot::CurrentUser, kProgramKey, contract::kDatabasePathValue,
                                *platform::Utf16FromUtf8(database.string()));
        }
        std::vector<std::string> command = {NLGSYNC_PATH};
        command.insert(command.end(), arguments.begin(), arguments.end());
        std::vector<std::string> environment = EnvironmentWithClock(m_now);
        environment.insert(environment.begin(), m_extraEnvironment.begin(), m_extraEnvironment.end());
        return Spawn(command, environment, m_folder);
    }

    CRun Pull(const fs::path& database, uint32_t partner)
    {
        return Run({"pull", "--partner", std::to_string(partner), "--store", m_store.string()}, database);
    }

    CRun Push(const fs::path& database, uint32_t partner)
    {
        return Run({"push", "--partner", std::to_string(partner), "--store", m_store.string()}, database);
    }

    // A fresh database with everything of the source: pulled into the store as partner 1, pushed from
    // there as partner 2.
    fs::path CopyThroughTheStore()
    {
        const fs::path copy = m_folder / "copy.dat";
        MakeEmptyDatabase(copy, 55);
        EXPECT_EQ(Pull(m_source, 1).exitCode, 0);
        EXPECT_EQ(Push(copy, 2).exitCode, 0);
        return copy;
    }

    // Packet files of the store that its index doesn't name, and the index's objects whose file is
    // missing.
    std::vector<std::string> StoreMismatches() const
    {
        std::set<std::string> named;
        std::vector<std::string> mismatches;
        std::istringstream index(FileText(m_store / "index"));
        std::string line;
        std::getline(index, line);
        while (std::getline(index, line)) {
            std::istringstream fields(line);
            std::string type, id, kind, partners, file;
            if (fields >> type >> id >> kind >> partners >> file && type == "object") {
                named.insert(file);
                if (!fs::exists(m_store / file))
                    mismatches.push_back("missing " + file);
            }
        }
        for (const auto& item : fs::directory_iterator(m_store))
            if (item.path().extension() == ".packet" && !named.contains(item.path().filename().string()))
                mismatches.push_back("unnamed " + item.path().filename().string());
        return mismatches;
    }

    fs::path m_folder;
    fs::path m_store;
    fs::path m_source;
    std::string m_now = "2026-12-10T08:00:00Z";
    std::vector<std::string> m_extraEnvironment;
};

// Many activities of Ben's, so that a deletion of his profile and a round of edits touch many files.
void AddActivities(const fs::path& database, int count)
{
    for (int i = 0; i < count; ++i) {
        const std::string sql = "INSERT INTO Activity SELECT NULL, ProfileId, ActivityDate, ActivityType, "
                                "'Snack " +
                                std::to_string(i) +
                                "', Calories, Fat, Protein, Carbs, Fiber, NumUnits, "
                                "Points, Notes, ReferenceId, " +
                                std::to_string(5000 + i) +
                                ", Created, Modified "
                                "FROM Activity WHERE RefID=" +
                                std::to_string(kActivityBenLunch);
        Exec(database, sql.c_str());
    }
}

TEST_F(NlgsyncTest, ADatabasePulledIntoAStoreAndPushedIntoAnotherEndsWithTheSameRecords)
{
    const CRun pull = Pull(m_source, 1);
    ASSERT_EQ(pull.exitCode, 0) << pull.err;
    EXPECT_EQ(pull.out, "pulled: 17 stored, 0 deleted, 0 unchanged\n");
    // One file per object version, named by its identifier and version, and the index that names it; the
    // old deletion is remembered.
    const std::string index = FileText(m_store / "index");
    EXPECT_TRUE(index.starts_with("nlgsync store 2\n")) << index;
    EXPECT_NE(index.find("object 0000012E 1 1 0000012E-1.packet\n"), std::string::npos) << index;
    EXPECT_NE(index.find("deleted 00003039 1\n"), std::string::npos) << index;
    EXPECT_EQ(fs::status(m_store / "0000012E-1.packet").permissions() & fs::perms::group_read,
              fs::perms::none);
    EXPECT_TRUE(StoreMismatches().empty());

    const fs::path copy = m_folder / "copy.dat";
    MakeEmptyDatabase(copy, 55);
    const CRun push = Push(copy, 2);
    ASSERT_EQ(push.exitCode, 0) << push.err;
    EXPECT_EQ(push.out, "pushed: 16 stored, 0 deleted, 0 unchanged\n") << "the deletion record stays behind";
    EXPECT_EQ(Records(copy), Records(m_source));
    EXPECT_FALSE(Records(copy).empty());

    const CRun again = Push(copy, 2);
    EXPECT_EQ(again.out, "pushed: 0 stored, 0 deleted, 0 unchanged\n") << "the partner has everything";
}

TEST_F(NlgsyncTest, ALaterPullTakesOnlyWhatChangedAndDeletionsReachTheOtherDatabase)
{
    const fs::path copy = CopyThroughTheStore();

    // In the program: Ben goes (his journal entry and lunch with him), the soup is renamed.
    m_now = "2026-12-11T08:00:00Z";
    ASSERT_TRUE(DeleteInProgram<CProfile>(m_source, kProfileBen));
    Exec(m_source, "UPDATE Foods SET Description='Tomato soup', Modified=46366.5 WHERE RefID=302");
    const CRun pull = Pull(m_source, 1);
    ASSERT_EQ(pull.exitCode, 0) << pull.err;
    // The soup and the three deletion records; Ben, his entry and his lunch leave the store.
    EXPECT_EQ(pull.out, "pulled: 4 stored, 3 deleted, 13 unchanged\n");

    const CRun push = Push(copy, 2);
    ASSERT_EQ(push.exitCode, 0) << push.err;
    EXPECT_EQ(push.out, "pushed: 1 stored, 1 deleted, 0 unchanged\n");
    EXPECT_EQ(Rows(copy, "SELECT Description FROM Foods WHERE RefID=302"),
              std::vector<std::string>{"Tomato soup"});
    EXPECT_TRUE(Rows(copy, "SELECT RefID FROM Profiles WHERE RefID=101").empty());
    EXPECT_TRUE(Rows(copy, "SELECT RefID FROM Activity WHERE ProfileId=101").empty());
    EXPECT_TRUE(Rows(copy, "SELECT RefID FROM Journal WHERE ProfileId=101").empty());
    EXPECT_EQ(Records(copy), Records(m_source));
}

TEST_F(NlgsyncTest, WhatTheOtherDatabaseChangedMeanwhileIsKept)
{
    const fs::path copy = CopyThroughTheStore();

    m_now = "2026-12-11T08:00:00Z";
    Exec(m_source, "UPDATE Exercises SET Description='Rowing machine', Modified=46366.5 WHERE RefID=402");
    Exec(copy, "UPDATE Exercises SET Description='Rowing boat', Modified=46366.6 WHERE RefID=402");
    ASSERT_EQ(Pull(m_source, 1).exitCode, 0);
    const CRun push = Push(copy, 2);
    EXPECT_EQ(push.exitCode, 1);
    EXPECT_NE(push.err.find("object 00000192: changed in the database since the last synchronisation"),
              std::string::npos)
        << push.err;
    EXPECT_EQ(Rows(copy, "SELECT Description FROM Exercises WHERE RefID=402"),
              std::vector<std::string>{"Rowing boat"});
}

TEST_F(NlgsyncTest, AKillAnywhereInTheStoresWriterLeavesAStoreThatTheNextRunsUse)
{
    AddActivities(m_source, 150);
    for (const char* point : {"before-index", "after-removal"}) {
        SCOPED_TRACE(point);
        fs::remove_all(m_store);
        m_now = "2026-12-10T08:00:00Z";
        m_extraEnvironment.clear();
        const fs::path source = m_folder / (std::string(point) + ".dat");
        fs::copy_file(m_source, source);
        ASSERT_EQ(Pull(source, 1).exitCode, 0);

        // Ben goes with his lunch and snacks, Anna's activities are edited; the next pull is killed.
        m_now = "2026-12-11T08:00:00Z";
        ASSERT_TRUE(DeleteInProgram<CProfile>(source, kProfileBen));
        Exec(source, "UPDATE Activity SET Notes='edited', Modified=46366.5");
        m_extraEnvironment = {std::string("NLGSYNC_KILL_AT=") + point};
        EXPECT_EQ(Pull(source, 1).exitCode, 128 + SIGKILL);
        m_extraEnvironment.clear();
        // Whole: every file the index names is there (stray files of the killed run aside).
        for (const std::string& mismatch : StoreMismatches())
            EXPECT_TRUE(mismatch.starts_with("unnamed")) << mismatch;

        const CRun again = Pull(source, 1);
        ASSERT_EQ(again.exitCode, 0) << again.err;
        EXPECT_TRUE(StoreMismatches().empty());
        const fs::path copy = m_folder / (std::string(point) + "-copy.dat");
        MakeEmptyDatabase(copy, 55);
        const CRun push = Push(copy, 2);
        ASSERT_EQ(push.exitCode, 0) << push.err;
        EXPECT_EQ(Records(copy), Records(source));
        EXPECT_TRUE(Rows(copy, "SELECT RefID FROM Activity WHERE ProfileId=101").empty());
    }
}

TEST_F(NlgsyncTest, AnObjectWhoseFileIsMissingIsReportedByAPushAndTakenAgainByAPull)
{
    ASSERT_EQ(Pull(m_source, 1).exitCode, 0);
    fs::remove(m_store / "0000012E-1.packet");
    const fs::path copy = m_folder / "copy.dat";
    MakeEmptyDatabase(copy, 55);
    const CRun push = Push(copy, 2);
    EXPECT_EQ(push.exitCode, 1);
    EXPECT_NE(push.err.find("object 0000012E: the store lacks its file"), std::string::npos) << push.err;
    EXPECT_EQ(Rows(copy, "SELECT RefID FROM Foods"), std::vector<std::string>{"303"}) << "the others went";

    const CRun pull = Pull(m_source, 1);
    ASSERT_EQ(pull.exitCode, 0) << pull.err;
    EXPECT_NE(pull.err.find("object 0000012E: its file was missing from the store; taken again"),
              std::string::npos)
        << pull.err;
    ASSERT_EQ(Push(copy, 2).exitCode, 0);
    EXPECT_EQ(Records(copy), Records(m_source));
}

TEST_F(NlgsyncTest, AStoreOfTheFirstFormatIsRead)
{
    ASSERT_EQ(Pull(m_source, 1).exitCode, 0);
    // The same store as the first format wrote it: files named by the identifier, no file in the index.
    std::istringstream index(FileText(m_store / "index"));
    std::string line, format1 = "nlgsync store 1\n";
    std::getline(index, line);
    while (std::getline(index, line)) {
        if (line.starts_with("object ")) {
            const std::string file = line.substr(line.rfind(' ') + 1);
            fs::rename(m_store / file, m_store / (file.substr(0, 8) + ".packet"));
            line.erase(line.rfind(' '));
        }
        format1 += line + "\n";
    }
    std::ofstream(m_store / "index") << format1;

    const fs::path copy = m_folder / "copy.dat";
    MakeEmptyDatabase(copy, 55);
    const CRun push = Push(copy, 2);
    ASSERT_EQ(push.exitCode, 0) << push.err;
    EXPECT_EQ(Records(copy), Records(m_source));
    EXPECT_TRUE(FileText(m_store / "index").starts_with("nlgsync store 2\n"));
    EXPECT_TRUE(StoreMismatches().empty());
}

TEST_F(NlgsyncTest, ADatabaseLockedPastTheBusyWaitFailsThePullAndTheNextOneCarriesEverything)
{
    const fs::path copy = CopyThroughTheStore();
    m_now = "2026-12-11T08:00:00Z";
    Exec(m_source, "UPDATE Journal SET Parameter5='120/80', Modified=46366.5");
    Exec(m_source, "UPDATE Activity SET Notes='edited', Modified=46366.5");

    // Another process's exclusive transaction, held for longer than the provider waits.
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(m_source.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    const CRun locked = Pull(m_source, 1);
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_EQ(locked.exitCode, 1);
    EXPECT_EQ(locked.out, "");
    EXPECT_NE(locked.err.find("Error: The database is locked by another program"), std::string::npos)
        << locked.err;
    EXPECT_NE(locked.err.find("nlgsync: the database is locked by another program"), std::string::npos)
        << locked.err;

    m_now = "2026-12-12T08:00:00Z";
    const CRun pull = Pull(m_source, 1);
    ASSERT_EQ(pull.exitCode, 0) << pull.err;
    EXPECT_EQ(pull.out, "pulled: 6 stored, 0 deleted, 11 unchanged\n");
    ASSERT_EQ(Push(copy, 2).exitCode, 0);
    EXPECT_EQ(Records(copy), Records(m_source));
}

TEST_F(NlgsyncTest, ARunAgainAfterAKilledPushFindsWhatItWroteAndNoConflicts)
{
    // The soup is a favourite here; the flag travels but is not taken on receipt.
    Exec(m_source, "UPDATE Foods SET IsFavorite=1 WHERE RefID=302");
    ASSERT_EQ(Pull(m_source, 1).exitCode, 0);
    const fs::path copy = m_folder / "copy.dat";
    MakeEmptyDatabase(copy, 55);
    m_extraEnvironment = {"NLGSYNC_KILL_AT=before-index"};
    EXPECT_EQ(Push(copy, 2).exitCode, 128 + SIGKILL);
    m_extraEnvironment.clear();

    const CRun again = Push(copy, 2);
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(again.out, "pushed: 0 stored, 0 deleted, 16 unchanged\n");
    EXPECT_EQ(again.err, "");
    EXPECT_EQ(Records(copy), Records(m_source));
}

TEST_F(NlgsyncTest, RegisterStatusAndUnregister)
{
    const CRun registered = Run({"register", "--library", NLGSYNCDEV_PATH});
    ASSERT_EQ(registered.exitCode, 0) << registered.err;
    EXPECT_EQ(registered.out, std::string("registered ") + NLGSYNCDEV_PATH + "\n");

    // Without --library the registered provider is loaded.
    const CRun status = Run({"status"}, m_source);
    ASSERT_EQ(status.exitCode, 0) << status.err;
    EXPECT_NE(status.out.find("database      " + m_source.string() + "\n"), std::string::npos) << status.out;
    EXPECT_NE(status.out.find("objects       16\n"), std::string::npos) << status.out;
    EXPECT_NE(status.out.find("store         900\n"), std::string::npos) << status.out;

    EXPECT_EQ(Run({"unregister"}).exitCode, 0);
    EXPECT_FALSE(
        Registry::KeyExists(RegRoot::LocalMachine, "Windows CE Services\\Synchronization\\Objects\\NLG"));
}

TEST_F(NlgsyncTest, MistakesAreReportedNotActedOn)
{
    fs::create_directories(m_store);
    std::ofstream(m_store / "index") << "nlgsync store 1\nobject 12 1 1\n";
    const fs::path hexStore = m_folder / "hex";
    fs::create_directories(hexStore);
    std::ofstream(hexStore / "index") << "nlgsync store 2\nobject 0000003G 1 1 0000003G-1.packet\n";
    const auto pull = [&](const std::string& partner, const fs::path& store) {
        return std::vector<std::string>{"pull", "--partner", partner, "--store", store.string()};
    };
    const struct
    {
        const char* what;
        std::vector<std::string> arguments;
        int exitCode;
        std::string message;
    } cases[] = {
        {"no command", {}, 2, "usage:"},
        {"an unknown command", {"merge"}, 2, "unknown command merge"},
        {"a pull without partner", {"pull", "--store", m_store.string()}, 2, "need --partner and --store"},
        {"a partner that is no number", pull("one", m_store), 2, "--partner takes a whole number"},
        {"a partner past 32 bits", pull("99999999999999999999", m_store), 2, "not 99999999999999999999"},
        {"a partner just past 32 bits", pull("4294967297", m_store), 2, "not 4294967297"},
        {"a negative partner", pull("-1", m_store), 2, "not -1"},
        {"a partner with a sign", pull("+1", m_store), 2, "not +1"},
        {"an option without its value", {"pull", "--partner"}, 2, "no value after --partner"},
        {"an unknown option", {"pull", "--partners", "1"}, 2, "unknown option --partners"},
        {"an identifier that is no hex number", pull("1", hexStore), 1,
         "unreadable line in the store index: object 0000003G"},
        {"a store with a broken index",
         {"pull", "--partner", "1", "--store", m_store.string()},
         1,
         "unreadable line in the store index: object 12 1 1"},
        {"a library that isn't there",
         {"status", "--library", (m_folder / "none.so").string()},
         1,
         "cannot load the provider library"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CRun run = Run(c.arguments, m_source);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        if (c.exitCode == 2) {
            EXPECT_NE(run.err.find("usage:"), std::string::npos) << run.err;
        }
    }
    EXPECT_EQ(Rows(m_source, "SELECT count(*) FROM Foods"), std::vector<std::string>{"4"});
}

} // namespace
