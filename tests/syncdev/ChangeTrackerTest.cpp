// FindObjects and ObjectNotify: which records exist for the service and which changed since a partner's
// last synchronisation, on real database files through the loaded library.
#include "SyncTest.h"

#include "FixtureDatabase.h"
#include "StderrCapture.h"
#include "SyncDatabase.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace synctest;
using namespace fixture;
namespace fs = std::filesystem;

namespace {

// The fixture's records in walk order with their Modified dates: categories of food group 1 by name,
// journal entries, custom meal items, exercises, deletion records, foods, activities, profiles.
const std::vector<OBJID> kWalkOrder = {kCategoryBaking,   kCategoryVegetables, kJournalAnnaDay1,
                                       kJournalAnnaDay2,  kJournalBenDay1,     kMealItemApple,
                                       kMealItemBread,    kExerciseRowing,     kDeletionOld,
                                       kFoodOwnSoup,      kFoodLunchMeal,      kActivityAnnaBreakfast,
                                       kActivityAnnaHike, kActivityAnnaGarden, kActivityBenLunch,
                                       kProfileAnna,      kProfileBen};

// True when id appears anywhere in ids; order and repeats don't matter.
bool Contains(const std::vector<OBJID>& ids, OBJID id)
{
    return std::ranges::find(ids, id) != ids.end();
}

// Unchanged and changed together.
std::vector<OBJID> All(const CFoundObjects& found)
{
    // Unchanged ids first, then changed ones. A repeated id stays in twice, which the two-table
    // test counts on.
    std::vector<OBJID> ids = found.unchanged;
    ids.insert(ids.end(), found.changed.begin(), found.changed.end());
    return ids;
}

// Builds on CSyncTest, which supplies m_database, m_library, m_folder and helpers such as Find,
// SetLastSync and UseDatabase.
class ChangeTrackerTest : public CSyncTest
{
protected:
    // Every field except the three set here starts zeroed, and cbStruct holds the full size. The
    // size cases shrink cbStruct after this call.
    OBJNOTIFY Notification(uint32_t flags, OBJID oid)
    {
        OBJNOTIFY notify{};
        notify.cbStruct = sizeof(OBJNOTIFY);
        notify.uFlags = flags;
        notify.oidObject = oid;
        return notify;
    }
};

TEST_F(ChangeTrackerTest, UnchangedComeFirstThenChangedEachInWalkOrder)
{
    // Between the two days: the second day's journal entry and activities, and Ben's lunch at 12:14 on
    // the first day, are later.
    SetLastSync(kPartner, 46362.5);
    const CFoundObjects found = Find();
    EXPECT_EQ(found.hr, S_OK);
    // Records whose stored date falls after 46362.5, in walk order. Every other record of
    // kWalkOrder, in the same order, must land in unchanged.
    const std::vector<OBJID> changed = {kJournalAnnaDay2, kActivityAnnaHike, kActivityAnnaGarden,
                                        kActivityBenLunch};
    std::vector<OBJID> unchanged;
    std::ranges::copy_if(kWalkOrder, std::back_inserter(unchanged),
                         [&](OBJID id) { return !Contains(changed, id); });
    EXPECT_EQ(found.changed, changed);
    EXPECT_EQ(found.unchanged, unchanged);
}

TEST_F(ChangeTrackerTest, ChangedMeansModifiedStrictlyAfterThePartnersLastSynchronisation)
{
    // Exercises and deletion records hold their dates as singles, minutes off at today's dates: changes
    // are decided on the dates as stored.
    const struct
    {
        const char* what;
        const char* table;
        const char* column;
        OBJID refID;
        double lastSync; // 0: no value for the partner
        double modified;
        bool changed;
    } cases[] = {
        {"modified at the very time", "Foods", "Modified", kFoodOwnSoup, 46350.25, 46350.25, false},
        {"modified a moment later", "Foods", "Modified", kFoodOwnSoup, 46350.25, 46350.250012, true},
        {"never synchronised, modified on 31 May 2008", "Foods", "Modified", kFoodOwnSoup, 0, 39599, false},
        {"never synchronised, modified on 2 June 2008", "Foods", "Modified", kFoodOwnSoup, 0, 39601, true},
        {"an exercise modified a moment later", "Exercises", "Modified", kExerciseRowing, 46362.438,
         46362.439, true},
        {"an exercise modified a moment before", "Exercises", "Modified", kExerciseRowing, 46362.438,
         46362.437, false},
        {"a deletion logged a moment later", "DeletedItems", "Created", kDeletionOld, 46362.438, 46362.439,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Writes the case's date straight into the column with %f, so the comparison runs on what
        // the table then holds. For exercises and deletion records that is the rounded single.
        Exec(m_database, CDataLayerBase::SqlitePrintF("UPDATE %s SET %s=%f WHERE RefID=%u", c.table, c.column,
                                                      c.modified, c.refID));
        // Zero removes the partner's value. Then only records modified after the
        // never-synchronised cut-off count as changed, and the 39599 and 39601 cases lie on either
        // side of it.
        if (c.lastSync)
            SetLastSync(kPartner, c.lastSync);
        else
            RemoveLastSync(kPartner);
        const CFoundObjects found = Find();
        EXPECT_EQ(Contains(found.changed, c.refID), c.changed);
        EXPECT_EQ(Contains(found.unchanged, c.refID), !c.changed);

        // ObjectNotify must agree with Find: cOidChg is 1 exactly when the record was listed as
        // changed.
        OBJNOTIFY notify = Notification(kNotifyRecord, c.refID);
        EXPECT_TRUE(m_library.ObjectNotify(&notify));
        EXPECT_EQ(notify.cOidChg, c.changed ? 1u : 0u);
    }
}

TEST_F(ChangeTrackerTest, EachPartnerHasItsOwnLastSynchronisation)
{
    // Find answers for the partner the fixture was initialised with. After Initialise(2) it reads
    // partner 2's own later date, so the same database yields no changes.
    SetLastSync(1, 46362.5);
    SetLastSync(2, 46400);
    EXPECT_EQ(Find().changed.size(), 4u);
    Initialise(2);
    EXPECT_TRUE(Find().changed.empty());
}

TEST_F(ChangeTrackerTest, FactoryRecordsNeverChangedAreNotObjects)
{
    // Factory foods and exercises, and categories of other food groups, stay out; a factory category of
    // food group 1 takes part.
    const CFoundObjects found = Find();
    // Each of these must be absent from both lists and refused by ObjectNotify, not merely
    // reported as unchanged.
    for (OBJID id :
         {kFoodApple, kFoodBread, kExerciseHiking, kExerciseWalking, kCategoryFruit, kCategoryPizzeria}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(Contains(found.changed, id) || Contains(found.unchanged, id));
        OBJNOTIFY notify = Notification(kNotifyRecord, id);
        EXPECT_FALSE(m_library.ObjectNotify(&notify));
    }
    EXPECT_TRUE(Contains(found.unchanged, kCategoryVegetables));
}

TEST_F(ChangeTrackerTest, AnEmptyDatabaseHasNoObjects)
{
    const auto empty = m_folder / "empty.dat";
    MakeEmptyDatabase(empty, 1);
    UseDatabase(empty);
    // A zeroed FINDOBJINFO asks for the lists. With no records both counts are zero and no id
    // array is handed out.
    FINDOBJINFO find{};
    EXPECT_EQ(m_library.FindObjects(&find), S_OK);
    EXPECT_EQ(find.cChg + find.cUnChg, 0u);
    EXPECT_EQ(find.poid, nullptr);
    // kFindDoneWithList releases the earlier call's list, and it must still succeed when poid is
    // null.
    find.uFlags = kFindDoneWithList;
    EXPECT_EQ(m_library.FindObjects(&find), S_OK) << "done with no list at all";
}

TEST_F(ChangeTrackerTest, ADatabaseThatCannotBeOpenedLeavesTheAnswerUntouched)
{
    UseDatabase(m_folder / "missing.dat");
    OBJID sentinel = 7;
    // Every output field is preset to a recognisable value, so the checks can tell whether the
    // failing call wrote anything.
    FINDOBJINFO find{0, 11, 12, 13, &sentinel, nullptr};
    EXPECT_EQ(m_library.FindObjects(&find), E_FAIL);
    EXPECT_EQ(find.cUnChg, 11u);
    EXPECT_EQ(find.cChg, 12u);
    EXPECT_EQ(find.poid, &sentinel);

    OBJNOTIFY notify = Notification(kNotifyRecord, kFoodOwnSoup);
    EXPECT_FALSE(m_library.ObjectNotify(&notify));
}

// Overwrites the first page of a table's rows, so that its schema still reads but its rows don't.
void DamageTable(const fs::path& database, const char* table)
{
    // Reads the table's root page from the schema, then the page size. SQLite numbers pages from
    // 1, so root page 3 of 4096-byte pages starts at byte (3 - 1) * 4096 = 8192.
    const auto page = static_cast<std::streamoff>(QueryNumber(
        database, ("SELECT rootpage FROM sqlite_master WHERE name='" + std::string(table) + "'").c_str()));
    const auto pageSize = static_cast<std::streamoff>(QueryNumber(database, "PRAGMA page_size"));
    std::fstream file(database, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp((page - 1) * pageSize);
    // The whole root page becomes 0xFF bytes. sqlite_master on the first page is untouched, so the
    // table is still found.
    const std::string garbage(static_cast<size_t>(pageSize), '\xFF');
    file.write(garbage.data(), pageSize);
}

TEST_F(ChangeTrackerTest, TheWalkTracesItsTablesAndFailsAtOneItCannotRead)
{
    SetLastSync(kPartner, 46400); // everything unchanged: one list in walk order
    // Turns on the walk's trace, which goes to stderr. It is unset again after the capture, so
    // later tests run without it.
    setenv("NUTRILOG_TRACE", "1", 1);
    std::string trace;
    CFoundObjects found;
    {
        platformtest::StderrCapture capture;
        // Damaged inside the capture and before Find, so the library opens the file with Activity
        // already unreadable.
        DamageTable(m_database, "Activity");
        found = Find();
        trace = capture.Text();
    }
    unsetenv("NUTRILOG_TRACE");
    std::vector<std::string> lines;
    std::istringstream in(trace);
    // End Read lines are kept as well, so the expected list also asserts that none of them is
    // printed.
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("Read") || line.starts_with("End Read"))
            lines.push_back(line);
    // The walk reads activities after foods and stops at the failure there, so profiles are never
    // read.
    const std::vector<std::string> expected = {"Read categories",        "Read journal entry list",
                                               "Read custom meal items", "Read excercises",
                                               "Read deletions",         "Read foods",
                                               "Read activities"};
    EXPECT_EQ(lines, expected);
    // A partial list would pass the records not met for deleted, or for synchronised: no list at all.
    EXPECT_EQ(found.hr, E_FAIL);
    EXPECT_TRUE(found.unchanged.empty());
    EXPECT_TRUE(found.changed.empty());
}

TEST_F(ChangeTrackerTest, EveryObjectListedCanBeSentAndNothingElse)
{
    // Every RefID of every table, the filtered ones included, and one held by two tables.
    Exec(
        m_database,
        "INSERT INTO Foods VALUES (9, 'Twin', 0, 1, 1, 1, 1, 1, '', 0, '', 0, 0, 0, '', 0, 601, 46350, 46350)");
    // Find runs after the twin food is added, so kJournalAnnaDay2 is listed once for the journal
    // and once for the foods.
    const CFoundObjects found = Find();
    const std::vector<double> all = {100, 101, 200, 201, 202, 203, 300, 301, 302, 303, 400,   401, 402,
                                     500, 501, 600, 601, 602, 700, 701, 702, 703, 800, 12345, 999};
    // The pull must end in S_LAST_PACKET exactly for the ids the walk listed. Filtered records
    // such as factory foods must be refused.
    for (double refID : all) {
        SCOPED_TRACE(refID);
        const OBJID oid = static_cast<OBJID>(refID);
        HRESULT hr = S_OK;
        Pull(oid, &hr);
        EXPECT_EQ(hr == S_LAST_PACKET, Contains(found.changed, oid) || Contains(found.unchanged, oid));
    }
    EXPECT_EQ(std::ranges::count(All(found), kJournalAnnaDay2), 2)
        << "the walk lists both records that hold it";
}

TEST_F(ChangeTrackerTest, DeletionsTravelAsObjectsUntilThePartnerDeletesThem)
{
    const size_t before = All(Find()).size();
    ASSERT_TRUE(DeleteInProgram<CFood>(m_database, kFoodOwnSoup)); // logs the food and its uses in meals
    CFoundObjects found = Find();
    EXPECT_EQ(All(found).size(), before + 1) << "two deletion records, one food less";
    // The deletion record of the food itself, picked by delRecRefID 302 and its RefID key column.
    // The other new record covers the food's use in a meal.
    const OBJID logged = static_cast<OBJID>(
        Number("SELECT RefID FROM DeletedItems WHERE delRecRefID=302 AND idColName='RefID'"));
    EXPECT_TRUE(Contains(found.changed, logged));

    // Deleting the deletion record through the library takes it out of the changed list. It also
    // logs a new record whose delRecRefID is that record's RefID.
    EXPECT_EQ(Delete(logged), S_OK);
    found = Find();
    EXPECT_FALSE(Contains(found.changed, logged));
    const OBJID itsOwn = static_cast<OBJID>(
        Number("SELECT RefID FROM DeletedItems WHERE tableName='DeletedItems' AND delRecRefID=" +
               std::to_string(logged)));
    EXPECT_NE(itsOwn, 0u);
    EXPECT_TRUE(Contains(found.changed, itsOwn));
}

TEST_F(ChangeTrackerTest, ObjectNotifyAnswersForOurRecordsOnly)
{
    SetLastSync(kPartner, 46362.5);
    const struct
    {
        const char* what;
        uint32_t flags;
        uint32_t size;
        OBJID oid;
        // The expected return value also decides poid below: it points at notify.oidObject only
        // when the answer is TRUE.
        BOOL result;
        uint32_t changed;
        // The two cases with 424242 differ only in kNotifyDeleted. A deletion is confirmed with
        // cOidDel 1, while the same unknown id as a plain record is refused.
        uint32_t deleted;
    } cases[] = {
        {"a changed record", kNotifyRecord, sizeof(OBJNOTIFY), kActivityAnnaHike, TRUE, 1, 0},
        {"an unchanged record", kNotifyRecord, sizeof(OBJNOTIFY), kProfileAnna, TRUE, 0, 0},
        {"a deleted record", kNotifyRecord | kNotifyDeleted, sizeof(OBJNOTIFY), 424242, TRUE, 0, 1},
        {"an unknown record", kNotifyRecord, sizeof(OBJNOTIFY), 424242, FALSE, 0, 0},
        {"clearing a change flag", kNotifyRecord | kNotifyClearChange, sizeof(OBJNOTIFY), kProfileAnna, FALSE,
         0, 0},
        {"not about a record", kNotifyDeleted, sizeof(OBJNOTIFY), kProfileAnna, FALSE, 0, 0},
        {"the smallest structure", kNotifyRecord, kMinObjNotifySize, kProfileAnna, TRUE, 0, 0},
        {"a structure too small", kNotifyRecord, kMinObjNotifySize - 1, kProfileAnna, FALSE, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OBJNOTIFY notify = Notification(c.flags, c.oid);
        // Set after Notification so the last two cases can test kMinObjNotifySize and one byte
        // below it.
        notify.cbStruct = c.size;
        EXPECT_EQ(m_library.ObjectNotify(&notify), c.result);
        EXPECT_EQ(notify.cOidChg, c.changed);
        EXPECT_EQ(notify.cOidDel, c.deleted);
        EXPECT_EQ(notify.poid, c.result ? &notify.oidObject : nullptr);
    }
}

TEST_F(ChangeTrackerTest, ADeletionIsAnsweredWithoutTheDatabase)
{
    // The path names no file, yet the deletion notice below is still confirmed, so that answer is
    // reached without opening the database.
    UseDatabase(m_folder / "missing.dat");
    OBJNOTIFY notify = Notification(kNotifyRecord | kNotifyDeleted, kFoodOwnSoup);
    EXPECT_TRUE(m_library.ObjectNotify(&notify));
    EXPECT_EQ(notify.cOidDel, 1u);
    EXPECT_EQ(notify.poid, &notify.oidObject);
}

} // namespace
