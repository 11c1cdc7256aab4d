// CDataLayer: list loads, look-ups and the operations that touch many rows at once.
#include "DataLayer.h"
#include "DataLayerTransaction.h"

#include <sqlite3.h>

#include <cmath>
#include <string>

namespace {

// The filter of the sync provider's reads: rows changed after the factory data was made.
const char* Filter(eModifiedRecordsState state, const char* text)
{
    // With eAllRecords the %s this fills becomes empty, so the query reads every row; any other
    // state puts the given condition, spaces and keyword included, into the SQL.
    return state == eAllRecords ? "" : text;
}

// The tables and columns that the data layer itself writes into the deletion log. Only those are ever
// run from it: the log also arrives from the desktop partner, and its names go into a statement.
const char* const kLoggedTables[] = {"Profiles",    "Categories", "Foods",    "Exercises",
                                     "CustomMeals", "Journal",    "Activity", "DeletedItems"};
const char* const kLoggedColumns[] = {"RefID", "ProfileId", "ParentFoodId", "ChildFoodId"};

// Matches case-insensitively but returns the program's own spelling from the array, never the
// caller's text, so only these names can reach a statement; null when nothing matches.
template <size_t N> const char* KnownName(const char* const (&names)[N], const char* name)
{
    for (const char* known : names)
        if (sqlite3_stricmp(known, name) == 0)
            return known;
    return nullptr;
}

} // namespace

// ---- list loads ----

template <class T> int CDataLayer::PrvLoadList(CObjectListT<T>* list, const char* sql)
{
    // A null list fails without any other effect, but a non-null one is emptied before the
    // connection check, so a failed load never leaves earlier rows behind.
    if (!list)
        return 0;
    list->Clear();
    if (!IsConnected())
        return 0;
    // Every failure while reading, from preparing to stepping, becomes 0 here; rows already added
    // before the failure are not removed.
    try {
        PrvReadRows(*list, sql);
        return 1;
    } catch (...) {
        return 0;
    }
}

int CDataLayer::Load(CObjectListT<CProfile>* list, eModifiedRecordsState state)
{
    return PrvLoadList(list,
                       SqlitePrintF("SELECT * FROM PROFILES %s", Filter(state, "WHERE Modified>39598")));
}

int CDataLayer::Load(CObjectListT<CFood>* list, eModifiedRecordsState state)
{
    return PrvLoadList(list, SqlitePrintF("SELECT * FROM Foods %s", Filter(state, "WHERE Modified>39598")));
}

int CDataLayer::Load(CObjectListT<CExercise>* list, eModifiedRecordsState state)
{
    return PrvLoadList(list,
                       SqlitePrintF("SELECT * FROM Exercises %s", Filter(state, " WHERE Modified>39598")));
}

int CDataLayer::Load(CObjectListT<CJournalEntry>* list, eModifiedRecordsState state)
{
    return PrvLoadList(list,
                       SqlitePrintF("SELECT * FROM Journal %s", Filter(state, " WHERE Modified>39598")));
}

int CDataLayer::Load(CObjectListT<CActivity>* list, eModifiedRecordsState state)
{
    return PrvLoadList(list,
                       SqlitePrintF("SELECT * FROM Activity %s", Filter(state, "WHERE Modified>39598")));
}

int CDataLayer::Load(CObjectListT<CCustomMealItem>* list, eModifiedRecordsState state)
{
    return PrvLoadList(list,
                       SqlitePrintF("SELECT * FROM CustomMeals %s", Filter(state, "WHERE Modified>39598")));
}

int CDataLayer::Load(CObjectListT<CDeletionInfo>* list)
{
    // The deletion log is always read whole, with no modification filter.
    return PrvLoadList(list, "SELECT * FROM DeletedItems");
}

int CDataLayer::Load(CObjectListT<CFood>* list, const wchar_t* text, uint32_t categoryId, int favoritesOnly,
                     eModifiedRecordsState state)
{
    try {
        // favoritesOnly takes precedence over text and category, which are then ignored.
        if (favoritesOnly)
            return PrvLoadList(list, SqlitePrintF("SELECT * FROM Foods WHERE IsFavorite=1 %s",
                                                  Filter(state, "AND Modified>39598")));
        // Text and category together are not supported as one query: the call fails and, unlike
        // the other paths, leaves the list untouched.
        if (text && categoryId)
            return 0;
        if (text) {
            CAutoPtr<CStringHelper> h = CreateStringHelper();
            // %q doubles any single quote in the encoded text and %% writes a literal percent
            // sign, so the text becomes a substring pattern: O'Brien gives LIKE '%O''Brien%'.
            return PrvLoadList(list, SqlitePrintF("SELECT * FROM Foods WHERE Description LIKE '%%%q%%' %s",
                                                  h->Encode(text), Filter(state, "AND Modified>39598")));
        }
        if (categoryId)
            return PrvLoadList(list, SqlitePrintF("SELECT * FROM Foods WHERE CategoryId=%u %s", categoryId,
                                                  Filter(state, "AND Modified>39598")));
        // Neither text nor category: the same rows as the plain food load.
        return Load(list, state);
    } catch (...) {
        return 0;
    }
}

int CDataLayer::Load(CObjectListT<CCategory>* list, int foodGroup, int menusOnly, eModifiedRecordsState state)
{
    try {
        // menusOnly takes precedence over foodGroup; every branch orders by Description.
        if (menusOnly)
            return PrvLoadList(
                list, SqlitePrintF("SELECT * FROM Categories WHERE IsMenu<>0 %s ORDER BY Description",
                                   Filter(state, " AND Modified>39598 ")));
        if (foodGroup)
            return PrvLoadList(
                list, SqlitePrintF("SELECT * FROM Categories WHERE FoodGroup=%d %s ORDER BY Description",
                                   foodGroup, Filter(state, "AND Modified>39598")));
        return PrvLoadList(list, SqlitePrintF("SELECT * FROM Categories %s ORDER BY Description",
                                              Filter(state, "WHERE Modified>39598 ")));
    } catch (...) {
        return 0;
    }
}

int CDataLayer::Load(CObjectListT<CCustomMealItem>* list, uint32_t parentFoodId, eModifiedRecordsState state)
{
    try {
        CDlString sql("SELECT * FROM CustomMeals");
        // A zero parentFoodId loads the items of every meal; with a parent it becomes, for
        // example, "... WHERE parentFoodId=42  AND Modified>39598" when filtered.
        if (parentFoodId)
            sql.Append(SqlitePrintF(" WHERE parentFoodId=%u %s", parentFoodId,
                                    Filter(state, " AND Modified>39598")));
        else if (state != eAllRecords)
            sql.Append(" WHERE Modified>39598");
        return PrvLoadList(list, sql);
    } catch (...) {
        return 0;
    }
}

CDataLayer::CDlString CDataLayer::GetDateRestriction(const char* column, double from, double to)
{
    // For from=45000.7 and to=45002.3 this gives f=45000 and t=45003, that is "col >= 45000.000000
    // AND col < 45003.000000"; from=45000, to=0 gives the single day [45000, 45001); from=0,
    // to=45002.3 gives only "col < 45002.000000".
    const double f = std::trunc(from);
    double t = std::trunc(to);
    // A period with a start covers whole days up to and including its end day, and one without an end
    // the start day alone; an end day without a start bounds the period before that day.
    if (f > 0 && to >= 0) {
        if (to == 0)
            t = f;
        t += 1;
    }
    // Starts empty rather than null, so IsEmpty decides whether " AND " is needed; with no
    // positive bound the result is an empty condition.
    CDlString restriction("");
    if (f > 0)
        restriction.Append(SqlitePrintF("%s >= %f", column, f));
    if (t > 0) {
        if (!restriction.IsEmpty())
            restriction.Append(" AND ");
        restriction.Append(SqlitePrintF("%s < %f", column, t));
    }
    return restriction;
}

namespace {

// Piece 1 (the profile) and piece 2 (the dates) of a period load's condition.
std::string PeriodCondition(uint32_t profileId, const char* dateRestriction)
{
    std::string condition;
    // A zero profile adds no profile condition, so the load spans all profiles; the result holds
    // no WHERE, which the callers add.
    if (profileId)
        condition = CDataLayer::SqlitePrintF("ProfileId=%u", profileId).c_str();
    if (*dateRestriction) {
        if (!condition.empty())
            condition += " AND ";
        condition += dateRestriction;
    }
    return condition;
}

} // namespace

int CDataLayer::Load(CObjectListT<CJournalEntry>* list, uint32_t profileId, double from, double to,
                     eModifiedRecordsState state)
{
    try {
        // The restriction returned by GetDateRestriction is a temporary that lives only until this
        // statement ends, which is long enough because PeriodCondition copies it into a
        // std::string.
        std::string condition = PeriodCondition(profileId, GetDateRestriction("EntryDate", from, to));
        // The modification filter is added before the WHERE prefix, so both pieces share a single
        // WHERE.
        if (state != eAllRecords)
            condition += condition.empty() ? " Modified>39598 " : " AND Modified>39598 ";
        if (!condition.empty())
            condition = "WHERE " + condition;
        return PrvLoadList(list,
                           SqlitePrintF("SELECT * FROM Journal %s ORDER BY EntryDate", condition.c_str()));
    } catch (...) {
        return 0;
    }
}

int CDataLayer::Load(CObjectListT<CActivity>* list, uint32_t profileId, double from, double to,
                     eModifiedRecordsState state)
{
    try {
        std::string condition = PeriodCondition(profileId, GetDateRestriction("ActivityDate", from, to));
        // Here the WHERE prefix comes first, so the modification filter has to bring its own WHERE
        // when nothing precedes it.
        if (!condition.empty())
            condition = "WHERE " + condition;
        if (state != eAllRecords)
            condition += condition.empty() ? "WHERE  Modified>39598" : " AND Modified>39598";
        return PrvLoadList(
            list, SqlitePrintF("SELECT * FROM Activity %s ORDER BY ActivityDate", condition.c_str()));
    } catch (...) {
        return 0;
    }
}

int CDataLayer::LoadActivitiesNamed(CObjectListT<CActivity>* list, uint32_t profileId,
                                    CActivity::ActivityType type, const wchar_t* description, double from,
                                    double to)
{
    // The list is neither null-checked nor cleared here: matching rows are added to whatever it
    // already holds.
    if (!IsConnected())
        return 0;
    try {
        CAutoPtr<CStringHelper> h = CreateStringHelper();
        // One cached statement serves every call; the guard resets it and clears its bindings when
        // it goes out of scope, including on an exception.
        CCachedStatement st =
            CachedStatement("SELECT * FROM Activity WHERE ProfileId=?1 AND ActivityDate>=?2 AND "
                            "ActivityDate<?3 AND ActivityType=?4 AND Description=?5 "
                            "ORDER BY ActivityDate");
        st.BindInt64(1, profileId);
        // from and to are bound exactly as given, without the whole-day rounding of
        // GetDateRestriction, and as formatted text so they match the way a formatted statement
        // would.
        st.BindFormattedReal(2, from);
        st.BindFormattedReal(3, to);
        st.BindInt64(4, static_cast<int>(type));
        // BindText makes SQLite copy the text, so the encoded buffer only has to live until this
        // call returns.
        st.BindText(5, h->Encode(description));
        while (st.Step())
            PrvAddRow(*list, st.Get());
        return 1;
    } catch (...) {
        return 0;
    }
}

int CDataLayer::LoadActivityForReport(CObjectListT<CActivity>* list, uint32_t profileId, double from,
                                      double to, int mealsOnly)
{
    // A zero profile fails without touching the list.
    if (profileId == 0)
        return 0;
    try {
        const double f = std::trunc(from);
        double t = std::trunc(to);
        // Only a positive end is moved to the next day, so for from=45000.5 and to=45001.2 the
        // query takes ActivityDate>=45000.000000 AND ActivityDate<45002.000000.
        if (t > 0)
            t += 1;
        const CDlString lower = f != 0 ? SqlitePrintF("AND ActivityDate>=%f", f) : CDlString("");
        const CDlString upper = t != 0 ? SqlitePrintF("AND ActivityDate<%f", t) : CDlString("");
        // mealsOnly selects rows whose ActivityType equals 1, otherwise every row whose type
        // differs from it.
        return PrvLoadList(
            list, SqlitePrintF("SELECT * FROM Activity WHERE ProfileId=%u AND ActivityType%s%d %s %s "
                               "ORDER BY ActivityDate",
                               profileId, mealsOnly ? "=" : "<>", 1, lower.c_str(), upper.c_str()));
    } catch (...) {
        return 0;
    }
}

// ---- look-ups ----

int CDataLayer::GetLastJournalEntryValue(uint32_t profileId, double before, const char* column, float* out)
{
    *out = 0;
    if (!IsConnected())
        return 0;
    try {
        // The column is put into the SQL unquoted, and each caller passes a fixed name; rows where
        // it is 0 are skipped, so the result is the latest non-zero value strictly before the
        // given date.
        CAutoPtr<sqlite3_stmt> st = SqlitePrepare(SqlitePrintF(
            "SELECT MAX(EntryDate), %s From Journal WHERE ProfileId = %u AND EntryDate < %f AND %s <> 0",
            column, profileId, before, column));
        // With MAX as the only aggregate, SQLite takes the bare column from the row holding the
        // maximum; the aggregate always yields one row, and when nothing matches that column is
        // NULL, read as 0.0, so the call still returns 1 with *out at 0.
        if (SqliteStep(st.GetPtr()))
            *out = static_cast<float>(sqlite3_column_double(st.GetPtr(), 1));
        return 1;
    } catch (...) {
        return 0;
    }
}

int CDataLayer::GetLastWeight(uint32_t profileId, double before, float* out)
{
    return GetLastJournalEntryValue(profileId, before, "Weight", out);
}

int CDataLayer::GetLastSleep(uint32_t profileId, double before, float* out)
{
    return GetLastJournalEntryValue(profileId, before, "Parameter1", out);
}

int CDataLayer::GetLastPulseRate(uint32_t profileId, double before, float* out)
{
    return GetLastJournalEntryValue(profileId, before, "Parameter2", out);
}

void CDataLayer::GetCustomMealCumulativeNutrientData(uint32_t customMealFoodId, CNutrientData* out)
{
    *out = CNutrientData();
    CObjectListT<CCustomMealItem> components;
    // *out is reset first, so a failed component load leaves all totals at zero.
    if (!Load(&components, customMealFoodId, eAllRecords))
        return;
    // Each component adds its food's values for its serving weight times its number of units: 120
    // calories per serving at 1.5 units adds 180.
    float calories = 0, carbs = 0, fat = 0, fiber = 0, protein = 0, points = 0;
    for (int i = 0; i < components.GetCount(); ++i) {
        const CCustomMealItem* component = components.Get(i);
        CFood food;
        food.SetRefID(component->GetChildFoodID());
        if (!Load(&food))
            continue; // a component whose food was deleted adds nothing
        CNutrientData nd;
        food.CalcNutrientData(component->GetServingWeight(), nd);
        const float units = component->GetNumUnits();
        calories += nd.GetCalories() * units;
        carbs += nd.GetCarbs() * units;
        fat += nd.GetFat() * units;
        fiber += nd.GetFiber() * units;
        protein += nd.GetProtein() * units;
        points += nd.GetPoints() * units;
    }
    out->SetCalories(calories);
    out->SetCarbs(carbs);
    out->SetFat(fat);
    out->SetFiber(fiber);
    out->SetProtein(protein);
    out->SetPoints(points);
}

int CDataLayer::DoesNameExist(const char* name, int id)
{
    if (!IsConnected())
        return 0;
    int found = 0;
    try {
        // The comparison ignores case through LOWER, which SQLite applies only to ASCII letters by
        // default; %q doubles quotes in the name.
        CAutoPtr<sqlite3_stmt> st =
            SqlitePrepare(SqlitePrintF("SELECT ID FROM Profiles WHERE LOWER(DESCRIPTION)=LOWER('%q')", name));
        // A match with the same ID as the one given does not count, so a profile keeps its own
        // name without a clash; every failure is swallowed and reported as not found.
        while (!found && SqliteStep(st.GetPtr()))
            found = sqlite3_column_int(st.GetPtr(), 0) != id;
    } catch (...) {
    }
    return found;
}

uint32_t CDataLayer::GetCountObjects(const char* table)
{
    if (!IsConnected())
        return 0;
    // There is no try block here, so a failed prepare or step reaches the caller as an exception;
    // the table name goes into the SQL as given.
    CAutoPtr<sqlite3_stmt> st = SqlitePrepare(SqlitePrintF("SELECT Count(*) as count FROM %s", table));
    return SqliteStep(st.GetPtr()) ? static_cast<uint32_t>(sqlite3_column_int64(st.GetPtr(), 0)) : 0;
}

int CDataLayer::GetId(const char* table, uint32_t refID)
{
    if (!IsConnected())
        return 0;
    // The RefID is widened to unsigned long to match %lu; no matching row gives 0.
    CAutoPtr<sqlite3_stmt> st = SqlitePrepare(
        SqlitePrintF("SELECT ID FROM %s WHERE RefID=%lu", table, static_cast<unsigned long>(refID)));
    return SqliteStep(st.GetPtr()) ? sqlite3_column_int(st.GetPtr(), 0) : 0;
}

namespace {

template <class T> bool HasRecord(CDataLayer& layer, uint32_t refID)
{
    // Only the RefID is set, and the type's own Load overload looks the record up by it.
    T record;
    record.SetRefID(refID);
    return layer.Load(&record) != 0;
}

} // namespace

eNLItemType CDataLayer::GetItemTypeFromRefID(uint32_t refID)
{
    if (!IsConnected() || refID == 0)
        return eItemUnknown;
    // Tables are tried in this order and the first one holding the RefID decides the type, so a
    // miss costs up to eight look-ups.
    if (HasRecord<CProfile>(*this, refID))
        return eItemProfile;
    if (HasRecord<CCategory>(*this, refID))
        return eItemCategory;
    if (HasRecord<CFood>(*this, refID))
        return eItemFood;
    if (HasRecord<CExercise>(*this, refID))
        return eItemExercise;
    if (HasRecord<CCustomMealItem>(*this, refID))
        return eItemCustomMealItem;
    if (HasRecord<CJournalEntry>(*this, refID))
        return eItemJournalEntry;
    if (HasRecord<CActivity>(*this, refID))
        return eItemActivity;
    if (HasRecord<CDeletionInfo>(*this, refID))
        return eItemDeletion;
    return eItemUnknown;
}

int CDataLayer::UpdateProfileWeight(uint32_t profileId, float weight)
{
    // A zero weight is refused as well as a missing profile; the profile is matched by RefID, not
    // by ID.
    if (!IsConnected() || profileId == 0 || weight == 0)
        return 0;
    try {
        // The float is promoted to double for %f, so it is written with six decimals.
        SqliteExec(SqlitePrintF("UPDATE Profiles SET Weight=%f WHERE RefID=%u", weight, profileId));
        return 1;
    } catch (...) {
        return 0;
    }
}

// ---- bulk operations ----

int CDataLayer::DeleteOldData(int profileId, double from, double to)
{
    // from equal to to passes this check but deletes nothing, since both deletes use the half-open
    // range [from, to).
    if (!IsConnected() || profileId == 0 || from > to)
        return 0;
    try {
        const unsigned profile = static_cast<unsigned>(profileId);
        CDataLayerTransaction transaction(*this);
        SqliteExec(SqlitePrintF(
            "DELETE FROM Activity WHERE ActivityDate >= %f AND\t\t\tActivityDate < %f AND ProfileId=%u", from,
            to, profile));
        SqliteExec(
            SqlitePrintF("DELETE FROM Journal WHERE EntryDate >= %f AND\t\t\tEntryDate < %f AND ProfileId=%u",
                         from, to, profile));
        // Both deletes commit together; an exception from either one skips the commit.
        transaction.Commit();
        return 1;
    } catch (...) {
        return 0;
    }
}

int CDataLayer::DeleteAllData()
{
    if (!IsConnected())
        return 0;
    try {
        CDataLayerTransaction transaction(*this);
        // DeletedItems is not in this list, so the deletion log outlives a full wipe.
        for (const char* table :
             {"Activity", "Categories", "CustomMeals", "Exercises", "Foods", "Journal", "Profiles"})
            SqliteExec(SqlitePrintF("DELETE FROM %s", table));
        transaction.Commit();
        return 1;
    } catch (...) {
        return 0;
    }
}

int CDataLayer::ApplyRecordsDeletion()
{
    CObjectListT<CDeletionInfo> deletions;
    if (!Load(&deletions))
        return 0;
    // Each entry runs as its own statement outside any transaction, so entries applied before a
    // failure stay applied.
    for (int i = 0; i < deletions.GetCount(); ++i) {
        const CDeletionInfo* deletion = deletions.Get(i);
        CAutoPtr<CStringHelper> h = CreateStringHelper();
        // The returned pointer comes from the static name arrays, not from the helper's buffer, so
        // it stays valid after h is gone.
        const char* table = KnownName(kLoggedTables, h->Encode(deletion->GetTableName()));
        const char* column = KnownName(kLoggedColumns, h->Encode(deletion->GetColName()));
        if (!table || !column)
            continue; // not a deletion this program logs: stored, never run
        try {
            SqliteExec(SqlitePrintF("DELETE FROM %s WHERE %s=%u", table, column, deletion->GetDelRowRefID()));
        } catch (...) {
            // One row that can't be applied doesn't stop the others.
        }
    }
    // Succeeds once the log is loaded, however many entries were skipped or failed.
    return 1;
}
