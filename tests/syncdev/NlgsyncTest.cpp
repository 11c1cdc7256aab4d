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

#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sys/wait.h>

// The process environment, read so that the spawned tool inherits this process's variables.
extern char** environ;

using namespace fixture;
using platform::Registry;
using platform::RegRoot;
namespace fs = std::filesystem;

namespace {

// Key for the program's settings, including the database path. SetUp deletes it so that each test
// starts without one.
constexpr const char* kProgramKey = contract::kProgramKey;

// Result of one run. exitCode stays -1 when the process could not be started; out and err hold
// whatever the two files contain.
struct CRun
{
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Returns an empty string when the file can't be opened, since the two iterators then compare
// equal at once.
std::string FileText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Pointers to the texts, ending in null, as exec wants them.
std::vector<char*> ExecList(std::vector<std::string>& texts)
{
    // The pointers point into texts, which must stay alive and unmoved until the exec call that
    // reads them returns.
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// This process's environment, with the clock of the process to start pinned at `now`.
std::vector<std::string> EnvironmentWithClock(const std::string& now)
{
    // The pinned clock goes first, and any inherited NUTRILOG_FIXED_NOW is dropped, so the child
    // sees exactly one value.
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
    // The file actions run in the child. Descriptors 1 and 2 are replaced by the two files,
    // created or truncated, with read and write for the owner only.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    CRun run;
    pid_t pid = 0;
    // Both lists are built within the call's own arguments, so they live until posix_spawn
    // returns. command[0] must be a path, since posix_spawn does no PATH search.
    if (posix_spawn(&pid, command[0].c_str(), &actions, nullptr, ExecList(command).data(),
                    ExecList(environment).data()) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // A child killed by a signal maps to 128 plus the signal number; SIGKILL, signal 9, gives
        // 137.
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
    // A statement that fails to prepare is reported as a test failure and yields no rows, since
    // statement stays null.
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        ADD_FAILURE() << sqlite3_errmsg(db) << " in " << sql;
    while (statement && sqlite3_step(statement) == SQLITE_ROW) {
        std::string row;
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            const auto* text = sqlite3_column_text(statement, i);
            // Every column is read as text, so numbers come back in SQLite's text form and a NULL
            // column as the word NULL.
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

// Concatenates the rows of all queries in table order. Two databases compare equal only when every
// table holds the same synchronised records, value for value, in the same order.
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
        // Each test gets its own new scratch folder, so no store, database or output file of
        // another test carries over.
        m_folder = testsupport::MakeScratchDir("nlgsync");
        m_store = m_folder / "store";
        m_source = m_folder / "source.dat";
        MakeSyncDatabase(m_source);
        // Removes the program's key and the key under which the provider is registered, so no
        // database path or registration from another test is seen.
        Registry::DeleteKey(RegRoot::CurrentUser, kProgramKey);
        Registry::DeleteKey(RegRoot::LocalMachine, "Windows CE Services");
    }

    // Runs nlgsync on the database that DBPath names, with its clock at m_now, and waits for it.
    CRun Run(const std::vector<std::string>& arguments, const fs::path& database = {})
    {
        // An empty path leaves the registry as it is, for commands that need no database.
        if (!database.empty()) {
            Registry::CreateKey(RegRoot::CurrentUser, kProgramKey);
            // The path is written as UTF-16 text into the value that names the database.
            Registry::SetString(RegRoot::CurrentUser, kProgramKey, contract::kDatabasePathValue,
                                *platform::Utf16FromUtf8(database.string()));
        }
        // NLGSYNC_PATH must be a path posix_spawn can open directly; the arguments follow it.
        std::vector<std::string> command = {NLGSYNC_PATH};
        command.insert(command.end(), arguments.begin(), arguments.end());
        return Spawn(command, EnvironmentWithClock(m_now), m_folder);
    }

    CRun Pull(const fs::path& database, uint32_t partner)
    {
        // Pull takes the database's objects for this partner into the store; Push writes the store
        // into the database for the partner.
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
        // Partners 1 and 2 each keep their own last synchronisation, so pushing as partner 2 hands
        // the empty copy every stored object.
        EXPECT_EQ(Pull(m_source, 1).exitCode, 0);
        EXPECT_EQ(Push(copy, 2).exitCode, 0);
        return copy;
    }

    fs::path m_folder;
    fs::path m_store;
    fs::path m_source;
    // Each run's clock, passed through NUTRILOG_FIXED_NOW. Tests move it a day on before changing
    // records, so those changes fall after the earlier runs.
    std::string m_now = "2026-12-10T08:00:00Z";
};

TEST_F(NlgsyncTest, ADatabasePulledIntoAStoreAndPushedIntoAnotherEndsWithTheSameRecords)
{
    const CRun pull = Pull(m_source, 1);
    ASSERT_EQ(pull.exitCode, 0) << pull.err;
    // 17 is every record the walk lists in the source, the old deletion record among them.
    EXPECT_EQ(pull.out, "pulled: 17 stored, 0 deleted, 0 unchanged\n");
    // One file per object, named by its identifier, and the index; the old deletion is remembered.
    EXPECT_EQ(FileText(m_store / "0000012E.packet").size(), fs::file_size(m_store / "0000012E.packet"));
    const std::string index = FileText(m_store / "index");
    EXPECT_TRUE(index.starts_with("nlgsync store 1\n")) << index;
    EXPECT_NE(index.find("object 0000012E 1 1\n"), std::string::npos) << index;
    EXPECT_NE(index.find("deleted 00003039 1\n"), std::string::npos) << index;
    // Packets must not be readable by the file's group.
    EXPECT_EQ(fs::status(m_store / "0000012E.packet").permissions() & fs::perms::group_read, fs::perms::none);

    const fs::path copy = m_folder / "copy.dat";
    MakeEmptyDatabase(copy, 55);
    const CRun push = Push(copy, 2);
    ASSERT_EQ(push.exitCode, 0) << push.err;
    EXPECT_EQ(push.out, "pushed: 16 stored, 0 deleted, 0 unchanged\n") << "the deletion record stays behind";
    EXPECT_EQ(Records(copy), Records(m_source));
    EXPECT_FALSE(Records(copy).empty());

    // The first push must have recorded partner 2 as up to date, so running it again stores
    // nothing.
    const CRun again = Push(copy, 2);
    EXPECT_EQ(again.out, "pushed: 0 stored, 0 deleted, 0 unchanged\n") << "the partner has everything";
}

TEST_F(NlgsyncTest, ALaterPullTakesOnlyWhatChangedAndDeletionsReachTheOtherDatabase)
{
    const fs::path copy = CopyThroughTheStore();

    // In the program: Ben goes (his journal entry and lunch with him), the soup is renamed.
    m_now = "2026-12-11T08:00:00Z";
    ASSERT_TRUE(DeleteInProgram<CProfile>(m_source, kProfileBen));
    // Modified is set in the same statement, so the rename counts as a change made after the first
    // pull.
    Exec(m_source, "UPDATE Foods SET Description='Tomato soup', Modified=46366.5 WHERE RefID=302");
    // Expected counts: 4 stored is the soup plus three deletion records, and 13 unchanged is the
    // 17 first pulled less Ben's three records and the soup.
    const CRun pull = Pull(m_source, 1);
    ASSERT_EQ(pull.exitCode, 0) << pull.err;
    // The soup and the three deletion records; Ben, his entry and his lunch leave the store.
    EXPECT_EQ(pull.out, "pulled: 4 stored, 3 deleted, 13 unchanged\n");

    const CRun push = Push(copy, 2);
    ASSERT_EQ(push.exitCode, 0) << push.err;
    // Only the soup is stored and one deletion applied. The three checks below then find none of
    // Ben's profile, activities or journal entries.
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

    // Both sides change exercise 402 after the first synchronisation, the copy a little later than
    // the source.
    m_now = "2026-12-11T08:00:00Z";
    Exec(m_source, "UPDATE Exercises SET Description='Rowing machine', Modified=46366.5 WHERE RefID=402");
    Exec(copy, "UPDATE Exercises SET Description='Rowing boat', Modified=46366.6 WHERE RefID=402");
    ASSERT_EQ(Pull(m_source, 1).exitCode, 0);
    const CRun push = Push(copy, 2);
    // The conflict makes push fail and leaves the copy as it was. 00000192 is 402 in hexadecimal.
    EXPECT_EQ(push.exitCode, 1);
    EXPECT_NE(push.err.find("object 00000192: changed in the database since the last synchronisation"),
              std::string::npos)
        << push.err;
    EXPECT_EQ(Rows(copy, "SELECT Description FROM Exercises WHERE RefID=402"),
              std::vector<std::string>{"Rowing boat"});
}

TEST_F(NlgsyncTest, RegisterStatusAndUnregister)
{
    // register must echo the library path it recorded, and later runs without --library load that
    // library.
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
    // After unregister the provider's registry key must be gone, not just emptied.
    EXPECT_FALSE(
        Registry::KeyExists(RegRoot::LocalMachine, "Windows CE Services\\Synchronization\\Objects\\NLG"));
}

TEST_F(NlgsyncTest, MistakesAreReportedNotActedOn)
{
    fs::create_directories(m_store);
    // The object line has a two-digit id, not the eight hexadecimal digits of lines such as
    // "object 0000012E 1 1" that a pull writes.
    std::ofstream(m_store / "index") << "nlgsync store 1\nobject 12 1 1\n";
    const struct
    {
        const char* what;
        std::vector<std::string> arguments;
        // As the cases show, 2 marks a mistake in the command line and 1 a failure while running.
        int exitCode;
        std::string message;
    } cases[] = {
        {"no command", {}, 2, "usage:"},
        {"an unknown command", {"merge"}, 2, "unknown command merge"},
        {"a pull without partner", {"pull", "--store", m_store.string()}, 2, "need --partner and --store"},
        {"a partner that is no number",
         {"pull", "--partner", "one", "--store", m_store.string()},
         2,
         "usage:"},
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
    }
    // The source still has its four foods, so none of the mistaken runs wrote to the database.
    EXPECT_EQ(Rows(m_source, "SELECT count(*) FROM Foods"), std::vector<std::string>{"4"});
}

} // namespace
