// CDataLayer: single records (load, save, delete), the deletion log and the version check.
#include "DataLayer.h"

#include "DataLayerTransaction.h"
#include "IDataLayerEventHandler.h"
#include "Schema.h"

#include <sqlite3.h>

namespace {

// Every real is written with six decimals, so equality tests against stored values use the same text.
using Stmt = sqlite3_stmt*;

// Whether the column holds 4294967295 (as the bulk generator binds it) or -1, sqlite3_column_int
// keeps the low 32 bits, so both come back as 0xFFFFFFFF.
uint32_t ColumnRefID(Stmt row, int column)
{
    // RefIDs are unsigned 32-bit values kept in a signed column; the 32-bit read gives back the bits.
    return static_cast<uint32_t>(sqlite3_column_int(row, column));
}

// Narrows the stored double to float, the precision in which the records keep their amounts,
// weights and units.
float ColumnFloat(Stmt row, int column)
{
    return static_cast<float>(sqlite3_column_double(row, column));
}

// Exercises and deletion records keep their time stamps at single precision, as they always were
// read; synchronisation compares them at that precision.
double ColumnSingleDate(Stmt row, int column)
{
    // The round trip through float drops the digits a double date has beyond single precision; the
    // value is widened back to double only to suit the setters.
    return static_cast<float>(sqlite3_column_double(row, column));
}

// Reads the three columns that most record tables end with: RefID, then the creation date, then
// the modification date. A profile row passes 14, so they are columns 14, 15 and 16.
void ReadBaseTail(Stmt row, int firstColumn, CBaseObject* record)
{
    record->SetRefID(ColumnRefID(row, firstColumn));
    record->SetDateCreated(sqlite3_column_double(row, firstColumn + 1));
    record->SetDateModified(sqlite3_column_double(row, firstColumn + 2));
}

} // namespace

// The handler may be null; the profile reader tests it before each call.
CDataLayer::CDataLayer(IDataLayerEventHandler* eventHandler) : m_eventHandler(eventHandler) {}

// ---- version ----

void CDataLayer::CheckVersionInfo()
{
    m_databaseFacts = CDatabaseCheck::Inspect(GetDB());
    const bool ours = m_databaseFacts.kind == CDatabaseCheck::eNutrilog;
    // Only our own files and newer ones report their stored version; any other kind reports -1, so
    // a foreign file is told apart from an older one by its version alone.
    SetDBVersion(ours || m_databaseFacts.kind == CDatabaseCheck::eNewer ? m_databaseFacts.version : -1);
    if (!ours)
        return; // nothing is written to a file we don't handle
    if (!m_databaseFacts.hasVersionInfo)
        return; // an early version 0 file: the upgrade gives it its version rows
    try {
        // max(ID) comes first, so the rest are the columns of one VersionInfo row. With max() and
        // bare columns, SQLite takes the bare ones from the row that has the largest ID. The store
        // identity is column 4, and a row with fewer than five columns yields 0.
        CAutoPtr<sqlite3_stmt> version = SqlitePrepare("SELECT max(ID) as ID, * FROM VersionInfo");
        if (SqliteStep(version.GetPtr()))
            SetStoreID(sqlite3_column_count(version.GetPtr()) < 5 ? 0 : ColumnRefID(version.GetPtr(), 4));
    } catch (const CDataLayerException&) {
        // An unreadable version row leaves the store identity of the last connection.
    }
    // An older file gets its indexes with the upgrade, which rebuilds the tables they are on; a newer or
    // foreign file gets nothing written into it.
    if (GetDBVersion() == schema::kCurrentVersion)
        PrvCreateQueryIndexes();
}

int CDataLayer::AssignNewStoreID()
{
    if (!IsConnected())
        return 0;
    // 0 is what a short version row reads as, so a fresh identity must differ from it;
    // GenerateRefID is asked again until it gives a nonzero value.
    uint32_t storeID = 0;
    while (storeID == 0)
        storeID = GenerateRefID();
    try {
        SqliteExec(SqlitePrintF(
            "UPDATE VersionInfo SET StoreID=%u WHERE ID=(SELECT max(ID) FROM VersionInfo)", storeID));
    } catch (...) {
        return 0;
    }
    // Reading the row back checks the write: the result is 1 only when the stored identity now
    // equals the new one, and 0 when it reads back different.
    CheckVersionInfo();
    return GetStoreID() == storeID;
}

void CDataLayer::PrvCreateQueryIndexes()
{
    // The daily summary, the journal and the custom meals look rows up by profile and date or by
    // parent food; without these indexes each look-up reads the whole history.
    for (int i = 0; i < schema::kCreateIndexCount; ++i) {
        try {
            SqliteExec(schema::kCreateIndexes[i]);
        } catch (const CDataLayerException&) {
            // A read-only or busy file goes without; look-ups are slower, not wrong.
        }
    }
}

int CDataLayer::PrvGetUserDatabaseVersion()
{
    // 0 stands for every failure: no connection, an error, or an empty VersionInfo, whose max() is
    // NULL and reads as 0.
    if (!IsConnected())
        return 0;
    try {
        CAutoPtr<sqlite3_stmt> st = SqlitePrepare("SELECT max(DbVersion) FROM VersionInfo");
        return SqliteStep(st.GetPtr()) ? sqlite3_column_int(st.GetPtr(), 0) : 0;
    } catch (...) {
        return 0;
    }
}

// ---- table names ----

const char* CDataLayer::PrvGetTableName(const CBaseObject* record)
{
    // A null record or an unknown type gives an empty name, which no table has, so a statement
    // built on it can't touch any table.
    switch (record ? record->GetObjType() : eItemUnknown) {
    case eItemProfile:
        return "Profiles";
    case eItemFood:
        return "Foods";
    case eItemActivity:
        return "Activity";
    case eItemCategory:
        return "Categories";
    case eItemJournalEntry:
        return "Journal";
    case eItemExercise:
        return "Exercises";
    case eItemDeletion:
        return "DeletedItems";
    case eItemCustomMealItem:
        return "CustomMeals";
    default:
        return "";
    }
}

// ---- row readers ----

void CDataLayer::PrvLoad(Stmt row, CProfile* r)
{
    // Columns are read by position, in the order the Profiles insert writes them, so a change to
    // the column order must be made in both places.
    r->SetID(sqlite3_column_int(row, 0));
    r->SetDescription(SqlText(row, 1));
    r->SetBirthYear(sqlite3_column_int(row, 2));
    r->SetGender(static_cast<CProfile::Gender>(sqlite3_column_int(row, 3)));
    r->SetBloodType(SqlText(row, 4));
    r->SetProfileWeight(ColumnFloat(row, 5));
    r->SetHeight(ColumnFloat(row, 6));
    r->SetPassword(SqlText(row, 7));
    r->SetActivityLevel(static_cast<CProfile::ActivityLevel>(sqlite3_column_int(row, 8)));
    r->SetDietGoalStartDate(sqlite3_column_double(row, 9));
    r->SetDietGoalTargetDate(sqlite3_column_double(row, 10));
    r->SetDietGoalStartWeight(sqlite3_column_int(row, 11));
    r->SetDietGoalTargetWeight(sqlite3_column_int(row, 12));
    r->SetNotes(SqlText(row, 13));
    ReadBaseTail(row, 14, r);
    // The handler sees the profile only after every field, RefID and dates included, is set.
    if (m_eventHandler)
        m_eventHandler->OnLoadProfile(r);
}

void CDataLayer::PrvLoad(Stmt row, CFood* r)
{
    // Positions follow the Foods insert, where Points and IsFavorite sit between the second and
    // third unit, not beside the other nutrients.
    r->SetID(sqlite3_column_int(row, 0));
    r->SetDescription(SqlText(row, 1));
    r->SetCategoryId(ColumnRefID(row, 2));
    CNutrientData& nd = r->GetNutrientData();
    nd.SetCalories(ColumnFloat(row, 3));
    nd.SetProtein(ColumnFloat(row, 4));
    nd.SetFat(ColumnFloat(row, 5));
    nd.SetCarbs(ColumnFloat(row, 6));
    nd.SetFiber(ColumnFloat(row, 7));
    r->SetUnit1(SqlText(row, 8));
    r->SetWeight1(ColumnFloat(row, 9));
    r->SetUnit2(SqlText(row, 10));
    r->SetWeight2(ColumnFloat(row, 11));
    nd.SetPoints(ColumnFloat(row, 12));
    // IsFavorite is set only for a stored value of exactly 1; any other value, 2 included, reads
    // as not favourite.
    r->SetIsFavorite(sqlite3_column_double(row, 13) == 1.0);
    r->SetUnit3(SqlText(row, 14));
    r->SetWeight3(ColumnFloat(row, 15));
    ReadBaseTail(row, 16, r);
}

void CDataLayer::PrvLoad(Stmt row, CActivity* r)
{
    // Positions match the Activity insert: fat comes before protein here, unlike in Foods, and the
    // notes and ReferenceId at 12 and 13 precede the base tail at 14.
    r->SetID(sqlite3_column_int(row, 0));
    r->SetProfileID(ColumnRefID(row, 1));
    r->SetDate(sqlite3_column_double(row, 2));
    r->SetType(static_cast<CActivity::ActivityType>(sqlite3_column_int(row, 3)));
    r->SetDescription(SqlText(row, 4));
    CNutrientData& nd = r->GetNutrientData();
    nd.SetCalories(ColumnFloat(row, 5));
    nd.SetFat(ColumnFloat(row, 6));
    nd.SetProtein(ColumnFloat(row, 7));
    nd.SetCarbs(ColumnFloat(row, 8));
    nd.SetFiber(ColumnFloat(row, 9));
    r->SetNumUnits(ColumnFloat(row, 10));
    nd.SetPoints(ColumnFloat(row, 11));
    r->SetNotes(SqlText(row, 12));
    r->SetReferenceID(ColumnRefID(row, 13));
    ReadBaseTail(row, 14, r);
}

void CDataLayer::PrvLoad(Stmt row, CCategory* r)
{
    // Categories have only two fields of their own, so the base tail starts at column 4.
    r->SetID(sqlite3_column_int(row, 0));
    r->SetDescription(SqlText(row, 1));
    r->SetFoodGroup(sqlite3_column_int(row, 2));
    r->SetIsMenu(sqlite3_column_int(row, 3));
    ReadBaseTail(row, 4, r);
}

void CDataLayer::PrvLoad(Stmt row, CJournalEntry* r)
{
    // Parameter1 to Parameter5 of the table are read as sleep, pulse, insulin, glucose and blood
    // pressure, the order in which the update writes them.
    r->SetID(sqlite3_column_int(row, 0));
    r->SetProfileId(ColumnRefID(row, 1));
    r->SetEntryDate(sqlite3_column_double(row, 2));
    r->SetWeight(ColumnFloat(row, 3));
    r->SetSleep(ColumnFloat(row, 4));
    r->SetPulse(ColumnFloat(row, 5));
    r->SetInsulin(ColumnFloat(row, 6));
    r->SetGlucose(ColumnFloat(row, 7));
    r->SetBp(SqlText(row, 8));
    ReadBaseTail(row, 9, r);
}

void CDataLayer::PrvLoad(Stmt row, CExercise* r)
{
    // Exercises rows end with no base tail after their own fields: RefID is column 3, and the two
    // dates, read at single precision, are columns 4 and 5.
    r->SetID(sqlite3_column_int(row, 0));
    r->SetDescription(SqlText(row, 1));
    r->SetCaloriesPerMinute(ColumnFloat(row, 2));
    r->SetRefID(ColumnRefID(row, 3));
    r->SetDateCreated(ColumnSingleDate(row, 4));
    r->SetDateModified(ColumnSingleDate(row, 5));
}

void CDataLayer::PrvLoad(Stmt row, CCustomMealItem* r)
{
    // The base tail starts at 5, after parent, child, units and weight.
    r->SetID(sqlite3_column_int(row, 0));
    r->SetParentFoodID(ColumnRefID(row, 1));
    r->SetChildFoodID(ColumnRefID(row, 2));
    r->SetNumUnits(ColumnFloat(row, 3));
    r->SetServingWeight(ColumnFloat(row, 4));
    ReadBaseTail(row, 5, r);
}

void CDataLayer::PrvLoad(Stmt row, CDeletionInfo* r)
{
    // DeletedItems has no row-id column. Column 0 is the deleted row's key value, followed by
    // table, column, the log row's own RefID and one date, the order RecordRecordDeletion writes.
    r->SetDelRowRefID(ColumnRefID(row, 0));
    r->SetTableName(SqlText(row, 1));
    r->SetColName(SqlText(row, 2));
    r->SetRefID(ColumnRefID(row, 3));
    // The RefID doubles as ID, so a loaded log row counts as saved and PrvSave updates it rather
    // than inserting it.
    r->SetID(static_cast<int>(r->GetRefID()));
    r->SetDateCreated(ColumnSingleDate(row, 4));
    // The log keeps one date only, so the modification date equals the creation date.
    r->SetDateModified(r->GetDateCreated());
}

// ---- statement builders ----

CDataLayer::CDlString CDataLayer::GetInsertStatement(const CProfile* r, uint32_t refID, double created,
                                                     double modified)
{
    // NULL in the first column lets SQLite give the row its id. The values follow the table's
    // column order, since there is no column list, and %q doubles any single quote inside the
    // texts.
    CAutoPtr<CStringHelper> h = CreateStringHelper();
    return SqlitePrintF(
        "INSERT INTO Profiles VALUES (NULL,'%q',%d,%d,'%q',%f,%f,'%q',%d,%f,%f,%d,%d,'%q',%u,%f,%f)",
        h->Encode(r->GetDescription()), r->GetBirthYear(), static_cast<int>(r->GetGender()),
        h->Encode(r->GetBloodType()), r->GetProfileWeight(), r->GetHeight(), h->Encode(r->GetPassword()),
        static_cast<int>(r->GetActivityLevel()), r->GetDietGoalStartDate(), r->GetDietGoalTargetDate(),
        r->GetDietGoalStartWeight(), r->GetDietGoalTargetWeight(), h->Encode(r->GetNotes()), refID, created,
        modified);
}

CDataLayer::CDlString CDataLayer::GetInsertStatement(const CFood* r, uint32_t refID, double created,
                                                     double modified)
{
    // %u writes category and RefID as unsigned, so a value above 2^31 is stored as a positive
    // number that ColumnRefID turns back into the same bits.
    CAutoPtr<CStringHelper> h = CreateStringHelper();
    const CNutrientData& nd = r->GetNutrientData();
    return SqlitePrintF(
        "INSERT INTO Foods VALUES (NULL,'%q',%u,%f,%f,%f,%f,%f,'%q',%f,'%q',%f,%f,%d,'%q',%f,%u,%f,%f)",
        h->Encode(r->GetDescription()), r->GetCategoryId(), nd.GetCalories(), nd.GetProtein(), nd.GetFat(),
        nd.GetCarbs(), nd.GetFiber(), h->Encode(r->GetUnit1()), r->GetWeight1(), h->Encode(r->GetUnit2()),
        r->GetWeight2(), nd.GetPoints(), r->GetIsFavorite(), h->Encode(r->GetUnit3()), r->GetWeight3(), refID,
        created, modified);
}

// Binds placeholders 1 to 11, the values shared by the insert and the duplicate check. Each caller
// binds its own 12 and beyond: notes at 12 in the insert, the reference at 12 in the check.
void CDataLayer::PrvBindActivityValues(CCachedStatement& st, const CActivity* r)
{
    CAutoPtr<CStringHelper> h = CreateStringHelper();
    const CNutrientData& nd = r->GetNutrientData();
    st.BindInt64(1, r->GetProfileID());
    st.BindFormattedReal(2, r->GetDate());
    st.BindInt64(3, static_cast<int>(r->GetType()));
    st.BindText(4, h->Encode(r->GetDescription()));
    st.BindFormattedReal(5, nd.GetCalories());
    st.BindFormattedReal(6, nd.GetFat());
    st.BindFormattedReal(7, nd.GetProtein());
    st.BindFormattedReal(8, nd.GetCarbs());
    st.BindFormattedReal(9, nd.GetFiber());
    st.BindFormattedReal(10, r->GetNumUnits());
    st.BindFormattedReal(11, nd.GetPoints());
}

void CDataLayer::PrvInsert(const CActivity* r, uint32_t refID, double created, double modified)
{
    // The statement is cached and bound rather than formatted, so no text needs quoting;
    // placeholder n fills table column n, with column 0 being the NULL row id.
    CCachedStatement st = CachedStatement(
        "INSERT INTO Activity VALUES (NULL,?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16)");
    PrvBindActivityValues(st, r);
    st.BindText(12, CreateStringHelper()->Encode(r->GetNotes()));
    st.BindInt64(13, r->GetReferenceID());
    st.BindInt64(14, refID);
    st.BindFormattedReal(15, created);
    st.BindFormattedReal(16, modified);
    st.Step();
}

CDataLayer::CDlString CDataLayer::GetInsertStatement(const CCategory* r, uint32_t refID, double created,
                                                     double modified)
{
    CAutoPtr<CStringHelper> h = CreateStringHelper();
    return SqlitePrintF("INSERT INTO Categories VALUES(NULL,'%q',%d,%d,%u,%f,%f)",
                        h->Encode(r->GetDescription()), r->GetFoodGroup(), r->GetIsMenu(), refID, created,
                        modified);
}

CDataLayer::CDlString CDataLayer::GetInsertStatement(const CJournalEntry* r, uint32_t refID, double created,
                                                     double modified)
{
    CAutoPtr<CStringHelper> h = CreateStringHelper();
    return SqlitePrintF("INSERT INTO Journal VALUES \t\t(NULL,%u,%f,%f,%f,%f,%f,%f,'%q',%u,%f,%f)",
                        r->GetProfileId(), r->GetEntryDate(), r->GetWeight(), r->GetSleep(), r->GetPulse(),
                        r->GetInsulin(), r->GetGlucose(), h->Encode(r->GetBp()), refID, created, modified);
}

CDataLayer::CDlString CDataLayer::GetInsertStatement(const CExercise* r, uint32_t refID, double created,
                                                     double modified)
{
    CAutoPtr<CStringHelper> h = CreateStringHelper();
    return SqlitePrintF("INSERT INTO Exercises VALUES(NULL,'%q',%f,%u,%f,%f)", h->Encode(r->GetDescription()),
                        r->GetCaloriesPerMinute(), refID, created, modified);
}

CDataLayer::CDlString CDataLayer::GetInsertStatement(const CCustomMealItem* r, uint32_t refID, double created,
                                                     double modified)
{
    return SqlitePrintF("INSERT INTO CustomMeals VALUES \t\t(NULL,%u,%u,%f,%f,%u,%f,%f)",
                        r->GetParentFoodID(), r->GetChildFoodID(), r->GetNumUnits(), r->GetServingWeight(),
                        refID, created, modified);
}

CDataLayer::CDlString CDataLayer::GetInsertStatement(const CDeletionInfo* r, uint32_t refID, double created,
                                                     double)
{
    // The names may come from the desktop partner, so they are quoted like any other text.
    CAutoPtr<CStringHelper> h = CreateStringHelper();
    // The unnamed last argument, the modification date, is not written because the log row keeps
    // one date. The casts to unsigned long keep the 32-bit values unsigned for %lu.
    return SqlitePrintF("INSERT INTO DeletedItems VALUES (%lu, '%q', '%q', %lu, %f)",
                        static_cast<unsigned long>(r->GetDelRowRefID()), h->Encode(r->GetTableName()),
                        h->Encode(r->GetColName()), static_cast<unsigned long>(refID), created);
}

CDataLayer::CDlString CDataLayer::GetUpdateStatement(const CProfile* r, double modified)
{
    CAutoPtr<CStringHelper> h = CreateStringHelper();
    // Rows are found by RefID, not by id, so a record with an ID but RefID 0 matches only a row
    // stored with RefID 0. The creation date and RefID stay as stored.
    return SqlitePrintF("UPDATE Profiles SET Description='%q',\t\tBirthYear=%d, Gender=%d, BloodType='%q',"
                        "\t\tWeight=%f, Height=%f, Password='%q',\t\tActivityLevel=%d, DietGoal_StartDate=%f,"
                        "\t\tDietGoal_TargetDate=%f, DietGoal_StartWeight=%d,\t\tDietGoal_TargetWeight=%d, "
                        "Notes='%q', Modified=%f WHERE RefID=%u",
                        h->Encode(r->GetDescription()), r->GetBirthYear(), static_cast<int>(r->GetGender()),
                        h->Encode(r->GetBloodType()), r->GetProfileWeight(), r->GetHeight(),
                        h->Encode(r->GetPassword()), static_cast<int>(r->GetActivityLevel()),
                        r->GetDietGoalStartDate(), r->GetDietGoalTargetDate(), r->GetDietGoalStartWeight(),
                        r->GetDietGoalTargetWeight(), h->Encode(r->GetNotes()), modified, r->GetRefID());
}

CDataLayer::CDlString CDataLayer::GetUpdateStatement(const CFood* r, double modified)
{
    CAutoPtr<CStringHelper> h = CreateStringHelper();
    const CNutrientData& nd = r->GetNutrientData();
    // Same RefID key; the columns are named here, so their order needn't follow the table's.
    return SqlitePrintF(
        "UPDATE Foods SET Description='%q', CategoryId=%u,\t\tCalories=%f, Protein=%f, Fat=%f, "
        "Carbs=%f, Fiber=%f,\t\tUnit1='%q', Weight1=%f, Unit2='%q', Weight2=%f,\t\tUnit3='%q', "
        "Weight3=%f, Points=%f, IsFavorite=%d, Modified=%f WHERE RefId=%u",
        h->Encode(r->GetDescription()), r->GetCategoryId(), nd.GetCalories(), nd.GetProtein(), nd.GetFat(),
        nd.GetCarbs(), nd.GetFiber(), h->Encode(r->GetUnit1()), r->GetWeight1(), h->Encode(r->GetUnit2()),
        r->GetWeight2(), h->Encode(r->GetUnit3()), r->GetWeight3(), nd.GetPoints(), r->GetIsFavorite(),
        modified, r->GetRefID());
}

CDataLayer::CDlString CDataLayer::GetUpdateStatement(const CActivity* r, double modified)
{
    CAutoPtr<CStringHelper> h = CreateStringHelper();
    const CNutrientData& nd = r->GetNutrientData();
    // ProfileId and ActivityType are not written, so an entry keeps its owner and kind through
    // updates.
    return SqlitePrintF(
        "UPDATE Activity SET ActivityDate=%f, Description='%q',\t\tCalories=%f, Fat=%f, Protein=%f,"
        "\t\tCarbs=%f, Fiber=%f, NumUnits=%f,\t\tPoints=%f, Notes='%q', ReferenceId=%u, Modified=%f "
        "WHERE RefID=%u",
        r->GetDate(), h->Encode(r->GetDescription()), nd.GetCalories(), nd.GetFat(), nd.GetProtein(),
        nd.GetCarbs(), nd.GetFiber(), r->GetNumUnits(), nd.GetPoints(), h->Encode(r->GetNotes()),
        r->GetReferenceID(), modified, r->GetRefID());
}

CDataLayer::CDlString CDataLayer::GetUpdateStatement(const CCategory* r, double modified)
{
    CAutoPtr<CStringHelper> h = CreateStringHelper();
    return SqlitePrintF(
        "UPDATE Categories SET Description='%q', FoodGroup=%d, IsMenu=%d, Modified=%f WHERE RefID=%u",
        h->Encode(r->GetDescription()), r->GetFoodGroup(), r->GetIsMenu(), modified, r->GetRefID());
}

CDataLayer::CDlString CDataLayer::GetUpdateStatement(const CJournalEntry* r, double modified)
{
    CAutoPtr<CStringHelper> h = CreateStringHelper();
    // Profile and date are not written, so the pair by which Load and the duplicate check find an
    // entry stays as first saved.
    return SqlitePrintF("UPDATE Journal SET Weight=%f,\t\tParameter1=%f,Parameter2=%f,\t\tParameter3=%f,"
                        "Parameter4=%f,\t\tParameter5='%q', Modified=%f WHERE RefID=%u",
                        r->GetWeight(), r->GetSleep(), r->GetPulse(), r->GetInsulin(), r->GetGlucose(),
                        h->Encode(r->GetBp()), modified, r->GetRefID());
}

CDataLayer::CDlString CDataLayer::GetUpdateStatement(const CExercise* r, double modified)
{
    CAutoPtr<CStringHelper> h = CreateStringHelper();
    return SqlitePrintF(
        "UPDATE Exercises SET Description='%q', CaloriesPerMinute=%f, Modified=%f WHERE RefID=%u",
        h->Encode(r->GetDescription()), r->GetCaloriesPerMinute(), modified, r->GetRefID());
}

CDataLayer::CDlString CDataLayer::GetUpdateStatement(const CCustomMealItem* r, double modified)
{
    // Only the amounts change; the parent and child foods stay as first saved.
    return SqlitePrintF(
        "UPDATE CustomMeals SET NumUnits=%f, ServingWeight=%f, Modified=%f \t\tWHERE RefID=%u",
        r->GetNumUnits(), r->GetServingWeight(), modified, r->GetRefID());
}

CDataLayer::CDlString CDataLayer::GetUpdateStatement(const CDeletionInfo* r, double)
{
    CAutoPtr<CStringHelper> h = CreateStringHelper();
    // The record's creation date is written back; the modification date passed in is not used.
    return SqlitePrintF("UPDATE DeletedItems SET delRecRefID=%lu, tableName='%q', idColName='%q', Created=%f "
                        "WHERE RefID=%lu",
                        static_cast<unsigned long>(r->GetDelRowRefID()), h->Encode(r->GetTableName()),
                        h->Encode(r->GetColName()), r->GetDateCreated(),
                        static_cast<unsigned long>(r->GetRefID()));
}

// ---- loading one record ----

template <class T> int CDataLayer::PrvLoadOne(T* record, const char* sql)
{
    // Only the first matching row is read; when there is none, the record is left untouched and
    // the result is 0.
    CAutoPtr<sqlite3_stmt> st = SqlitePrepare(sql);
    if (!SqliteStep(st.GetPtr()))
        return 0;
    PrvLoad(st.GetPtr(), record);
    return 1;
}

template <class T> int CDataLayer::PrvLoadByRefOrId(T* record, const char* byRefID, const char* byId)
{
    if (!IsConnected() || !record)
        return 0;
    try {
        // RefID wins over ID: a record carrying both is looked up by RefID alone, and one with
        // neither loads nothing. For example, RefID 0 and ID 7 runs WHERE id=7. Any error reads as
        // not found.
        if (record->GetRefID() != 0)
            return PrvLoadOne(record, SqlitePrintF(byRefID, record->GetRefID()));
        if (record->GetID() != 0)
            return PrvLoadOne(record, SqlitePrintF(byId, record->GetID()));
    } catch (...) {
    }
    return 0;
}

int CDataLayer::Load(CProfile* r)
{
    return PrvLoadByRefOrId(r, "SELECT * FROM Profiles WHERE RefID=%u", "SELECT * FROM Profiles WHERE id=%u");
}

int CDataLayer::Load(CFood* r)
{
    return PrvLoadByRefOrId(r, "SELECT * FROM Foods WHERE RefID=%u", "SELECT * FROM Foods WHERE id=%u");
}

int CDataLayer::Load(CActivity* r)
{
    return PrvLoadByRefOrId(r, "SELECT * FROM Activity WHERE RefID=%u", "SELECT * FROM Activity WHERE id=%u");
}

int CDataLayer::Load(CCategory* r)
{
    return PrvLoadByRefOrId(r, "SELECT * FROM Categories WHERE RefID=%u",
                            "SELECT * FROM Categories WHERE id=%u");
}

int CDataLayer::Load(CExercise* r)
{
    return PrvLoadByRefOrId(r, "SELECT * FROM Exercises WHERE RefID=%u",
                            "SELECT * FROM Exercises WHERE id=%u");
}

int CDataLayer::Load(CCustomMealItem* r)
{
    return PrvLoadByRefOrId(r, "SELECT * FROM CustomMeals WHERE RefID=%u",
                            "SELECT * FROM CustomMeals WHERE id=%u");
}

int CDataLayer::Load(CDeletionInfo* r)
{
    // A deletion record's ID is its RefID.
    return PrvLoadByRefOrId(r, "SELECT * FROM DeletedItems WHERE RefID=%u",
                            "SELECT * FROM DeletedItems WHERE RefID=%u");
}

int CDataLayer::Load(CJournalEntry* r)
{
    if (!IsConnected() || !r)
        return 0;
    try {
        if (r->GetRefID() != 0)
            return PrvLoadOne(r, SqlitePrintF("SELECT * FROM Journal WHERE RefID=%u", r->GetRefID()));
        // Without a RefID, the profile and date find the day's entry, with the date formatted by
        // %f (45000.5 becomes 45000.500000). The ID is tried only when the profile id is 0 as
        // well.
        if (r->GetProfileId() != 0)
            return PrvLoadOne(r, SqlitePrintF("SELECT * FROM Journal WHERE ProfileId=%u AND EntryDate=%f",
                                              r->GetProfileId(), r->GetEntryDate()));
        if (r->GetID() != 0)
            return PrvLoadOne(r, SqlitePrintF("SELECT * FROM Journal WHERE id=%u", r->GetID()));
    } catch (...) {
    }
    return 0;
}

// ---- saving ----

template <class T> int CDataLayer::PrvSave(T* record, int keepDates)
{
    if (!IsConnected() || !record)
        return 0;
    try {
        // With keepDates, both dates come from the record and the clock is not read; otherwise
        // both are now, though an update uses only the modification date.
        const double now = keepDates ? 0 : GetSystemTimeAsOLEDate();
        const double created = keepDates ? record->GetDateCreated() : now;
        const double modified = keepDates ? record->GetDateModified() : now;
        // A nonzero ID means the row exists: it is updated by RefID, and its id, RefID and
        // creation date are left as they are. ID 0 inserts.
        if (record->GetID() != 0) {
            SqliteExec(GetUpdateStatement(record, modified));
        } else {
            // A RefID that arrives with the record (synchronisation, import) is kept, and a clash fails
            // the save; one we make up ourselves must not clash with any record anywhere.
            const uint32_t refID = record->GetRefID() != 0 ? record->GetRefID() : GenerateUnusedRefID();
            PrvInsert(record, refID, created, modified);
            // The record takes its new id, RefID and creation date only after the insert succeeds,
            // so a failed save leaves an unsaved record that a retry inserts again.
            record->SetID(static_cast<int>(sqlite3_last_insert_rowid(GetDB())));
            record->SetRefID(refID);
            record->SetDateCreated(created);
        }
        record->SetDateModified(modified);
        return 1;
    } catch (...) {
        return 0;
    }
}

int CDataLayer::Save(CProfile* r, int keepDates)
{
    return PrvSave(r, keepDates);
}

int CDataLayer::Save(CFood* r, int keepDates)
{
    return PrvSave(r, keepDates);
}

int CDataLayer::Save(CCategory* r, int keepDates)
{
    return PrvSave(r, keepDates);
}

int CDataLayer::Save(CExercise* r, int keepDates)
{
    return PrvSave(r, keepDates);
}

int CDataLayer::Save(CDeletionInfo* r, int keepDates)
{
    return PrvSave(r, keepDates);
}

int CDataLayer::Save(CCustomMealItem* r, int keepDates)
{
    // A component must name both its meal and its food; 0 in either refuses the save before any
    // database work.
    if (!r || r->GetParentFoodID() == 0 || r->GetChildFoodID() == 0)
        return 0;
    return PrvSave(r, keepDates);
}

int CDataLayer::Save(CActivity* r, int recalcPoints, int skipIfDuplicate, int keepDates)
{
    if (!r)
        return 0;
    // 0xFFFFFFFF is kReferenceUnknown. The reference is looked up by description first, so the
    // duplicate check below compares the RefID found, or 0 when none matches.
    if (r->GetReferenceID() == 0xFFFFFFFFu)
        FindActivityRefrenceId(r);
    // Points recalculation and the duplicate check apply only to new entries. A duplicate returns
    // 1, as if saved, but the record keeps ID 0.
    if (r->GetID() == 0) {
        if (r->GetType() == CActivity::eActivityMeal && recalcPoints)
            r->RecalcWWPoints();
        if (skipIfDuplicate && IsDupe(r))
            return 1;
    }
    return PrvSave(r, keepDates);
}

int CDataLayer::Save(CJournalEntry* r, int skipIfDuplicate, int keepDates)
{
    // A journal entry needs a profile, a date and some value; a blank one is refused rather than
    // stored.
    if (!r || r->GetProfileId() == 0 || r->GetEntryDate() == 0.0 || r->IsBlank())
        return 0;
    // A day that already has an entry counts as saved: the check matches on profile and date only,
    // so the new values are not written.
    if (r->GetID() == 0 && skipIfDuplicate && IsDupe(r))
        return 1;
    return PrvSave(r, keepDates);
}

int CDataLayer::FindActivityRefrenceId(CActivity* r)
{
    if (!IsConnected()) {
        r->SetReferenceID(0);
        return 0;
    }
    try {
        // The name is an SQL string literal, so any quote in a meal name is just part of the name.
        CAutoPtr<CStringHelper> h = CreateStringHelper();
        // Exercises are looked up in Exercises; meals and any other kind are looked up in Foods.
        // Only the first row is taken when names repeat.
        CCachedStatement st = CachedStatement(r->GetType() == CActivity::eActivityExercise
                                                  ? "SELECT RefID FROM EXERCISES WHERE DESCRIPTION=?1"
                                                  : "SELECT RefID FROM FOODS WHERE DESCRIPTION=?1");
        st.BindText(1, h->Encode(r->GetDescription()));
        if (st.Step()) {
            r->SetReferenceID(ColumnRefID(st.Get(), 0));
            return 1;
        }
    } catch (...) {
    }
    // No connection, no match or an error all leave the reference at 0, not at the unknown marker,
    // so the next save does not look it up again.
    r->SetReferenceID(0);
    return 0;
}

int CDataLayer::IsDupe(CActivity* r)
{
    if (!IsConnected())
        return 0;
    try {
        // The values are compared as they are stored: written with six decimals.
        CCachedStatement st = CachedStatement(
            "SELECT 1 FROM Activity WHERE ProfileId=?1 AND ActivityDate=?2 AND ActivityType=?3 AND "
            "Description=?4 AND Calories=?5 AND Fat=?6 AND Protein=?7 AND Carbs=?8 AND Fiber=?9 AND "
            "NumUnits=?10 AND Points=?11 AND ReferenceId=?12 LIMIT 1");
        // Placeholders 1 to 11 are bound as the insert binds them; 12 here is the reference, where
        // the insert binds notes, so notes take no part in the comparison. Two identical meals
        // that differ only in notes count as one.
        PrvBindActivityValues(st, r);
        st.BindInt64(12, r->GetReferenceID());
        // The step returns nonzero when a row exists; an error reads as no duplicate, so the save
        // goes ahead.
        return st.Step();
    } catch (...) {
        return 0;
    }
}

int CDataLayer::IsDupe(CJournalEntry* r)
{
    // Matches on profile and date alone; the values of the day's existing entry are not compared.
    if (!IsConnected() || r->GetProfileId() == 0 || r->GetEntryDate() == 0.0)
        return 0;
    try {
        CAutoPtr<sqlite3_stmt> st =
            SqlitePrepare(SqlitePrintF("SELECT * FROM Journal WHERE ProfileId=%u AND EntryDate=%f",
                                       r->GetProfileId(), r->GetEntryDate()));
        return SqliteStep(st.GetPtr());
    } catch (...) {
        return 0;
    }
}

// ---- deleting ----

int CDataLayer::PrvRunDeleteQuery(const char* table, const char* column, uint32_t value)
{
    // The log row is written even when no row matched the key; deleting a profile without
    // activities still logs Activity by ProfileId. An exception from either step reaches the
    // caller's transaction.
    SqliteExec(SqlitePrintF("DELETE FROM %s WHERE %s=%u", table, column, value));
    RecordRecordDeletion(table, column, value);
    return 1;
}

void CDataLayer::CreateDeletedItemsTable()
{
    try {
        PrvEnsureDeletedItemsTable();
    } catch (const CDataLayerException&) {
        // A delete then fails on the missing log, and says why.
    }
}

void CDataLayer::PrvEnsureDeletedItemsTable()
{
    // LIKE makes the name test case-insensitive, so a table spelled in another case counts as
    // present and is not created again.
    CAutoPtr<sqlite3_stmt> exists =
        SqlitePrepare("SELECT 1 FROM sqlite_master WHERE type='table' AND name LIKE 'DeletedItems'");
    if (!SqliteStep(exists.GetPtr()))
        SqliteExec(schema::kCreateDeletedItems);
}

void CDataLayer::RecordRecordDeletion(const char* table, const char* column, uint32_t value)
{
    // A delete whose log row is lost would come back from the desktop partner at the next
    // synchronisation, so a failure here fails the delete (the caller's transaction undoes it).
    const double now = GetSystemTimeAsOLEDate();
    PrvEnsureDeletedItemsTable();
    // The log row gets a RefID of its own, distinct from the deleted row's key, so it is a record
    // with a unique key like any other.
    const uint32_t refID = GenerateUnusedRefID();
    SqliteExec(SqlitePrintF("INSERT INTO DeletedItems VALUES (%lu, '%q', '%q', %lu, %f)",
                            static_cast<unsigned long>(value), table, column,
                            static_cast<unsigned long>(refID), now));
}

template <class T> int CDataLayer::PrvDeleteRow(T* r)
{
    if (!IsConnected() || !r)
        return 0;
    try {
        // The transaction covers the delete and its log row; if either throws, the uncommitted
        // transaction undoes both before the catch returns 0.
        CDataLayerTransaction transaction(*this);
        // Rows are matched by RefID alone; the record's ID is not consulted.
        PrvRunDeleteQuery(PrvGetTableName(r), "RefID", r->GetRefID());
        transaction.Commit();
        return 1;
    } catch (...) {
        return 0;
    }
}

int CDataLayer::Delete(CActivity* r)
{
    return PrvDeleteRow(r);
}

int CDataLayer::Delete(CCategory* r)
{
    return PrvDeleteRow(r);
}

int CDataLayer::Delete(CJournalEntry* r)
{
    return PrvDeleteRow(r);
}

int CDataLayer::Delete(CExercise* r)
{
    return PrvDeleteRow(r);
}

int CDataLayer::Delete(CCustomMealItem* r)
{
    return PrvDeleteRow(r);
}

int CDataLayer::Delete(CDeletionInfo* r)
{
    return PrvDeleteRow(r);
}

int CDataLayer::Delete(CProfile* r)
{
    // Loading first refreshes the profile by RefID or ID, so a record holding only its ID still
    // deletes by the right RefID; a profile that is not found returns 0 with nothing written.
    if (!IsConnected() || !r || !Load(r))
        return 0;
    try {
        // The profile goes with its whole history or not at all: no activity or journal row may be left
        // naming a profile that is gone.
        CDataLayerTransaction transaction(*this);
        // Each of the three deletes writes its own log row: one on RefID for the profile, and two
        // on ProfileId for its activities and journal.
        PrvRunDeleteQuery("Profiles", "RefID", r->GetRefID());
        PrvRunDeleteQuery("Activity", "ProfileId", r->GetRefID());
        PrvRunDeleteQuery("Journal", "ProfileId", r->GetRefID());
        transaction.Commit();
        return 1;
    } catch (...) {
        return 0;
    }
}

int CDataLayer::Delete(CFood* r)
{
    if (!IsConnected() || !r)
        return 0;
    try {
        CDataLayerTransaction transaction(*this);
        PrvRunDeleteQuery("Foods", "RefID", r->GetRefID());
        // A custom meal also loses its component rows, found by ParentFoodId; IsCustomMeal is read
        // from the record passed in, which is not reloaded here.
        if (r->IsCustomMeal())
            PrvRunDeleteQuery("CustomMeals", "ParentFoodId", r->GetRefID());
        // Its use as a component of other meals goes too; logged meals that ate it stay.
        PrvRunDeleteQuery("CustomMeals", "ChildFoodId", r->GetRefID());
        transaction.Commit();
        return 1;
    } catch (...) {
        return 0;
    }
}
