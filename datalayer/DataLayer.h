#pragma once

#include "Activity.h"
#include "Category.h"
#include "CustomMealItem.h"
#include "DataLayerBase.h"
#include "DatabaseCheck.h"
#include "DeletionInfo.h"
#include "Exercise.h"
#include "Export.h"
#include "Food.h"
#include "JournalEntry.h"
#include "ObjectListT.h"
#include "Profile.h"

#include <memory>
#include <unordered_set>

class CBulkRefIDGenerator;
class CTemplateDataLayer;
class IDataLayerEventHandler;
class IDlgDBUpdateProgress;

// List loads can be restricted to the rows changed since the factory data was made.
enum eModifiedRecordsState
{
    eAllRecords = 0,
    eModifiedRecords = 1,
};

// The only way to the database for the program and the synchronisation library: loads, saves and
// deletions of every record kind, queries and bulk maintenance. Record operations never throw: they
// report 1 for success and 0 for failure, and a failed save leaves the record as it was. A write of
// several statements (a delete with its log rows, a profile with its history) is one transaction: a
// failure leaves the file as it was.
class NLDATA_EXPORT CDataLayer : public CDataLayerBase
{
public:
    // The handler (may be null, not owned) hears of every profile read, so the application can
    // complete it.
    explicit CDataLayer(IDataLayerEventHandler* eventHandler = nullptr);

    // Tells the file's kind (CDatabaseCheck) and reads its version and store identity. Writes only the
    // query indexes, and only into a current (version 2) file.
    void CheckVersionInfo() override;
    const CDatabaseCheck::CFacts& GetDatabaseFacts() const { return m_databaseFacts; }
    int PrvGetUserDatabaseVersion();
    // Gives the database a new store identity of its own: a copy of the template carries none, and no
    // two devices may share one. 1 when stored and read back.
    int AssignNewStoreID();

    // ---- upgrade of older files ----
    // The error code of an upgrade step this program doesn't know.
    static constexpr int kErrorUnknownUpgradeStep = 0x20000001;
    // Brings the file to targetVersion in one transaction: 1 when done and committed; 0 (with the file
    // as it was) otherwise. The template layer must be connected.
    int UpdateDatabase(const wchar_t* appVersion, int targetVersion, CTemplateDataLayer& templateDb,
                       IDlgDBUpdateProgress* progress);
    // The statements of the step from version 0 to 1 that derive a metric third serving from the first
    // one; the template database is made with the same statements.
    static void PrvAddMetricServings(CDataLayerBase& db);

    // ---- single records ----
    int Load(CProfile* record);
    int Load(CFood* record);
    int Load(CActivity* record);
    int Load(CCategory* record);
    int Load(CJournalEntry* record);
    int Load(CExercise* record);
    int Load(CCustomMealItem* record);
    int Load(CDeletionInfo* record);

    int Save(CProfile* record, int keepDates);
    int Save(CFood* record, int keepDates);
    int Save(CActivity* record, int recalcPoints, int skipIfDuplicate, int keepDates);
    int Save(CCategory* record, int keepDates);
    int Save(CJournalEntry* record, int skipIfDuplicate, int keepDates);
    int Save(CExercise* record, int keepDates);
    int Save(CCustomMealItem* record, int keepDates);
    int Save(CDeletionInfo* record, int keepDates);

    int Delete(CProfile* record);
    int Delete(CFood* record);
    int Delete(CActivity* record);
    int Delete(CCategory* record);
    int Delete(CJournalEntry* record);
    int Delete(CExercise* record);
    int Delete(CCustomMealItem* record);
    int Delete(CDeletionInfo* record);

    int FindActivityRefrenceId(CActivity* activity);
    int IsDupe(CActivity* activity);
    int IsDupe(CJournalEntry* entry);
    // Logs the deletion of the rows where column=value, for the desktop partner; throws
    // CDataLayerException on failure, so that the delete it belongs to fails with it.
    void RecordRecordDeletion(const char* table, const char* column, uint32_t value);
    // Creates the deletion log when the file lacks it; a failure shows at the next delete.
    void CreateDeletedItemsTable();

    static const char* PrvGetTableName(const CBaseObject* record);

    // Statement builders (texts are converted to UTF-8 and quoted).
    CDlString GetInsertStatement(const CProfile* r, uint32_t refID, double created, double modified);
    CDlString GetInsertStatement(const CFood* r, uint32_t refID, double created, double modified);
    CDlString GetInsertStatement(const CCategory* r, uint32_t refID, double created, double modified);
    CDlString GetInsertStatement(const CJournalEntry* r, uint32_t refID, double created, double modified);
    CDlString GetInsertStatement(const CExercise* r, uint32_t refID, double created, double modified);
    CDlString GetInsertStatement(const CCustomMealItem* r, uint32_t refID, double created, double modified);
    CDlString GetInsertStatement(const CDeletionInfo* r, uint32_t refID, double created, double modified);
    CDlString GetUpdateStatement(const CProfile* r, double modified);
    CDlString GetUpdateStatement(const CFood* r, double modified);
    CDlString GetUpdateStatement(const CActivity* r, double modified);
    CDlString GetUpdateStatement(const CCategory* r, double modified);
    CDlString GetUpdateStatement(const CJournalEntry* r, double modified);
    CDlString GetUpdateStatement(const CExercise* r, double modified);
    CDlString GetUpdateStatement(const CCustomMealItem* r, double modified);
    CDlString GetUpdateStatement(const CDeletionInfo* r, double modified);

    // Row readers: the columns of a "SELECT *" row in table order.
    void PrvLoad(sqlite3_stmt* row, CProfile* record);
    void PrvLoad(sqlite3_stmt* row, CFood* record);
    void PrvLoad(sqlite3_stmt* row, CActivity* record);
    void PrvLoad(sqlite3_stmt* row, CCategory* record);
    void PrvLoad(sqlite3_stmt* row, CJournalEntry* record);
    void PrvLoad(sqlite3_stmt* row, CExercise* record);
    void PrvLoad(sqlite3_stmt* row, CCustomMealItem* record);
    void PrvLoad(sqlite3_stmt* row, CDeletionInfo* record);

    // ---- lists ----
    int Load(CObjectListT<CProfile>* list, eModifiedRecordsState state);
    int Load(CObjectListT<CFood>* list, eModifiedRecordsState state);
    int Load(CObjectListT<CExercise>* list, eModifiedRecordsState state);
    int Load(CObjectListT<CJournalEntry>* list, eModifiedRecordsState state);
    int Load(CObjectListT<CActivity>* list, eModifiedRecordsState state);
    int Load(CObjectListT<CCustomMealItem>* list, eModifiedRecordsState state);
    int Load(CObjectListT<CDeletionInfo>* list);
    int Load(CObjectListT<CFood>* list, const wchar_t* text, uint32_t categoryId, int favoritesOnly,
             eModifiedRecordsState state);
    int Load(CObjectListT<CCategory>* list, int foodGroup, int menusOnly, eModifiedRecordsState state);
    int Load(CObjectListT<CCustomMealItem>* list, uint32_t parentFoodId, eModifiedRecordsState state);
    int Load(CObjectListT<CJournalEntry>* list, uint32_t profileId, double from, double to,
             eModifiedRecordsState state);
    int Load(CObjectListT<CActivity>* list, uint32_t profileId, double from, double to,
             eModifiedRecordsState state);
    // The activities of one profile, type and description from `from` to before `to`, through a
    // statement kept prepared, for a check made once per record of a bulk operation. 1 on success.
    int LoadActivitiesNamed(CObjectListT<CActivity>* list, uint32_t profileId, CActivity::ActivityType type,
                            const wchar_t* description, double from, double to);
    int LoadActivityForReport(CObjectListT<CActivity>* list, uint32_t profileId, double from, double to,
                              int mealsOnly);

    // ---- look-ups ----
    int GetLastWeight(uint32_t profileId, double before, float* out);
    int GetLastSleep(uint32_t profileId, double before, float* out);
    int GetLastPulseRate(uint32_t profileId, double before, float* out);
    void GetCustomMealCumulativeNutrientData(uint32_t customMealFoodId, CNutrientData* out);
    int DoesNameExist(const char* name, int id);
    uint32_t GetCountObjects(const char* table);
    int GetId(const char* table, uint32_t refID);
    eNLItemType GetItemTypeFromRefID(uint32_t refID);
    int UpdateProfileWeight(uint32_t profileId, float weight);

    // ---- bulk operations ----
    int DeleteOldData(int profileId, double from, double to);
    int DeleteAllData();
    int ApplyRecordsDeletion();

    static CDlString GetDateRestriction(const char* column, double from, double to);

private:
    template <class T> int PrvSave(T* record, int keepDates);
    template <class T> void PrvInsert(const T* r, uint32_t refID, double created, double modified)
    {
        SqliteExec(GetInsertStatement(r, refID, created, modified));
    }
    // Activities arrive by the thousand in an import, so their insert is prepared once and bound.
    void PrvInsert(const CActivity* r, uint32_t refID, double created, double modified);
    // Parameters 1 to 11 of the activity's insert and duplicate check: the columns from ProfileId to
    // Points, in table order.
    void PrvBindActivityValues(CCachedStatement& st, const CActivity* r);
    template <class T> int PrvLoadOne(T* record, const char* sql);
    template <class T> int PrvLoadList(CObjectListT<T>* list, const char* sql);
    // Appends one record per row; errors are thrown.
    template <class T> void PrvReadRows(CObjectListT<T>& list, const char* sql);
    // Appends the record of the statement's current row.
    template <class T> void PrvAddRow(CObjectListT<T>& list, sqlite3_stmt* row);
    template <class T> int PrvLoadByRefOrId(T* record, const char* byRefID, const char* byId);
    template <class T> int PrvDeleteRow(T* record);
    int PrvRunDeleteQuery(const char* table, const char* column, uint32_t value);
    // CreateDeletedItemsTable, with failures thrown.
    void PrvEnsureDeletedItemsTable();
    int GetLastJournalEntryValue(uint32_t profileId, double before, const char* column, float* out);
    void PrvCreateQueryIndexes();

    void PrvUpdateDatabase_0To1();
    void PrvUpdateDatabase_1To2(CTemplateDataLayer& templateDb, IDlgDBUpdateProgress* progress);
    void PrvRebuildTable(const char* name, const wchar_t* wideName, CTemplateDataLayer& templateDb,
                         IDlgDBUpdateProgress* progress, double now, CBulkRefIDGenerator& identities);
    // Gives each row of the temporary table the template's RefID when it is a factory item (and no other
    // row has that RefID yet), else a new one.
    template <class T>
    void PrvCorrectRefIDs(const char* table, CTemplateDataLayer& templateDb, IDlgDBUpdateProgress* progress,
                          CBulkRefIDGenerator& identities);
    void PrvWriteRefID(sqlite3_stmt* update, int id, uint32_t refID);
    void CorrectCategoriesRefID(CTemplateDataLayer& templateDb, IDlgDBUpdateProgress* progress,
                                CBulkRefIDGenerator& identities);
    void CorrectFoodsRefID(CTemplateDataLayer& templateDb, IDlgDBUpdateProgress* progress,
                           CBulkRefIDGenerator& identities);
    void CorrectExercisesRefID(CTemplateDataLayer& templateDb, IDlgDBUpdateProgress* progress,
                               CBulkRefIDGenerator& identities);
    void PrvUpdateDatabase_1To2_FillColumns(const char* table, IDlgDBUpdateProgress* progress,
                                            CBulkRefIDGenerator& identities);

    IDataLayerEventHandler* m_eventHandler;
    CDatabaseCheck::CFacts m_databaseFacts;
};

template <class T> void CDataLayer::PrvReadRows(CObjectListT<T>& list, const char* sql)
{
    CAutoPtr<sqlite3_stmt> st = SqlitePrepare(sql);
    while (SqliteStep(st.GetPtr()))
        PrvAddRow(list, st.GetPtr());
}

template <class T> void CDataLayer::PrvAddRow(CObjectListT<T>& list, sqlite3_stmt* row)
{
    // Owned by a plain pointer until the list takes it: the list's own holder is then the only one
    // made, a saving that counts on lists of thousands of foods. The list frees the record if that
    // holder cannot be made.
    std::unique_ptr<T> record(new T());
    PrvLoad(row, record.get());
    list.Add(record.release());
}
