// CDataLayer: the upgrade of version 0 and 1 files to the current schema.
#include "DataLayer.h"

#include "IDlgDBUpdateProgress.h"
#include "Schema.h"
#include "TemplateDataLayer.h"

#include <sqlite3.h>

#include "BulkRefIDGenerator.h"
#include "DataLayerTransaction.h"

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The tables of the rebuild from version 1 to 2, in the order they are rebuilt: a table is rebuilt after
// those its references name.
struct RebuildTable
{
    const char* name;
    const wchar_t* wideName;
};

const RebuildTable kRebuild[] = {
    {"Categories", L"Categories"},   {"Foods", L"Foods"},       {"Exercises", L"Exercises"},
    {"CustomMeals", L"CustomMeals"}, {"Profiles", L"Profiles"}, {"Journal", L"Journal"},
    {"Activity", L"Activity"},
};

const char* const* ReferenceRewrites(const char* table)
{
    for (int i = 0; i < schema::kVersion1ReferenceRewriteCount; ++i)
        if (std::strcmp(schema::kVersion1ReferenceRewrites[i].table, table) == 0)
            return schema::kVersion1ReferenceRewrites[i].rewrites;
    return nullptr;
}

// The current schema's CREATE TABLE of the table, made for its temporary twin "tmp<name>".
std::string CreateTemporaryTable(const char* table)
{
    const char* create = schema::FindCreateTable(table);
    if (!create)
        throw CDataLayerException(SQLITE_INTERNAL);
    const std::string prefix = std::string("CREATE TABLE ") + table;
    return "CREATE TABLE tmp" + std::string(table) + (create + prefix.size());
}

void ReportTable(IDlgDBUpdateProgress* progress, const wchar_t* table)
{
    if (progress) {
        progress->SetTableName(table);
        progress->SetProgress(0);
    }
}

void ReportRow(IDlgDBUpdateProgress* progress, int done, int count)
{
    if (progress && count > 0)
        progress->SetProgress(done * 100 / count);
}

// An empty table has no rows to report, but is done all the same: the bar shows it complete.
void ReportEmptyTableDone(IDlgDBUpdateProgress* progress, CDataLayer& db, const char* table)
{
    if (progress && db.GetCountObjects(table) == 0)
        progress->SetProgress(100);
}

} // namespace

int CDataLayer::UpdateDatabase(const wchar_t* appVersion, int targetVersion, CTemplateDataLayer& templateDb,
                               IDlgDBUpdateProgress* progress)
{
    if (!IsConnected())
        return 0;
    try {
        CDataLayerTransaction transaction(*this);
        CDefaultStringHelper helper;
        const char* version = helper.SystemEncodingToUtf8(appVersion ? appVersion : L"");
        for (int v = GetDBVersion(); v < targetVersion; ++v) {
            if (v == 0) {
                PrvUpdateDatabase_0To1();
                SqliteExec(SqlitePrintF("INSERT INTO VersionInfo VALUES (NULL, %d, '%q')", v + 1, version));
            } else if (v == 1) {
                PrvUpdateDatabase_1To2(templateDb, progress);
                SqliteExec(SqlitePrintF("INSERT INTO VersionInfo VALUES (NULL, %d, '%q', %lu)", v + 1,
                                        version, static_cast<unsigned long>(GetStoreID())));
            } else {
                throw CDataLayerException(kErrorUnknownUpgradeStep);
            }
        }
        transaction.Commit();
    } catch (const CDataLayerException& e) {
        OutputDebugStringF("\nDatabase update failed, error=0x%X\n", e.GetErrorCode());
        return 0;
    }
    return 1;
}

void CDataLayer::PrvAddMetricServings(CDataLayerBase& db)
{
    // Single-precision conversion factors, as the first serving's household unit per metric amount.
    // The serving's count is taken as a real: whole weights are stored as integers, and an integer
    // division (1 / 240) would leave every third serving without a weight.
    const float mlPerFlOz = 29.57353f, mlPerCup = 236.58824f, mlPerTbsp = 14.786765f;
    const float kgPerLb = 0.45359236f, gPerOz = 28.349523f;
    db.SqliteExec(SqlitePrintF(
        "UPDATE Foods SET Unit3='50 ml', Weight3 = (50.0 / ((CAST(unit1 AS REAL) / weight1) * %f)) WHERE "
        "Unit1 LIKE '%% fl oz' OR Unit1 LIKE '%% fl oz,%%'",
        mlPerFlOz));
    db.SqliteExec(SqlitePrintF(
        "UPDATE Foods SET Unit3='250 ml', Weight3 = (250.0 / ((CAST(unit1 AS REAL) / weight1) * %f)) WHERE "
        "Unit1 LIKE '%% cup' OR Unit1 LIKE '%% cup,%%'",
        mlPerCup));
    db.SqliteExec(SqlitePrintF(
        "UPDATE Foods SET Unit3='15 ml', Weight3 = (15.0 / ((CAST(unit1 AS REAL) / weight1) * %f)) WHERE "
        "Unit1 LIKE '%% tbsp' OR Unit1 LIKE '%% tbsp,%%'",
        mlPerTbsp));
    db.SqliteExec(SqlitePrintF(
        "UPDATE Foods SET Unit3='1 kg', Weight3 = (1.0 / ((CAST(unit1 AS REAL) / weight1) * %f)) WHERE "
        "Unit1 LIKE '%% lb' OR Unit1 LIKE '%% lb,%%'",
        kgPerLb));
    db.SqliteExec(SqlitePrintF(
        "UPDATE Foods SET Unit3='25 g', Weight3 = (25.0 / ((CAST(unit1 AS REAL) / weight1) * %f)) WHERE "
        "(Unit1 LIKE '%% oz' OR Unit1 LIKE '%% oz,%%') AND (Unit1 NOT LIKE '%% fl oz' AND "
        "Unit1 NOT LIKE '%% fl oz,%%')",
        gPerOz));
}

void CDataLayer::PrvUpdateDatabase_0To1()
{
    SqliteExec("UPDATE Exercises SET CaloriesPerMinute=0.04 WHERE Description LIKE 'Walking: 4mph%'");
    SqliteExec("UPDATE Exercises SET CaloriesPerMinute=0.03 WHERE Description LIKE 'Walking: 3mph%'");
    SqliteExec("UPDATE Exercises SET CaloriesPerMinute=0.04 WHERE Description LIKE 'Aerobics: Moderate'");
    SqliteExec("UPDATE Exercises SET CaloriesPerMinute=0.056 WHERE Description LIKE 'Aerobics: Vigorous'");
    SqliteExec("UPDATE Exercises SET CaloriesPerMinute=0.05 WHERE Description LIKE 'Hiking'");
    SqliteExec("ALTER TABLE Foods ADD COLUMN Unit3 text");
    SqliteExec("ALTER TABLE Foods ADD COLUMN Weight3 numeric");
    PrvAddMetricServings(*this);
}

void CDataLayer::PrvUpdateDatabase_1To2(CTemplateDataLayer& templateDb, IDlgDBUpdateProgress* progress)
{
    const double now = GetSystemTimeAsOLEDate();
    // New identities stay above the factory range, so that no user row takes a RefID that a factory item
    // of a later row needs from the template.
    CBulkRefIDGenerator identities(*this, schema::kFactoryRefIDLimit);

    for (const RebuildTable& table : kRebuild)
        PrvRebuildTable(table.name, table.wideName, templateDb, progress, now, identities);

    if (GetStoreID() == 0)
        SetStoreID(identities.Next());
    SqliteExec("ALTER TABLE VersionInfo ADD COLUMN StoreID INTEGER NOT NULL DEFAULT 0");
    // A version 1 file has no deletion log; a new file has one from the start.
    PrvEnsureDeletedItemsTable();
    // The rebuilt tables lost their indexes with the old ones.
    for (int i = 0; i < schema::kCreateIndexCount; ++i)
        SqliteExec(schema::kCreateIndexes[i]);
}

void CDataLayer::PrvRebuildTable(const char* name, const wchar_t* wideName, CTemplateDataLayer& templateDb,
                                 IDlgDBUpdateProgress* progress, double now, CBulkRefIDGenerator& identities)
{
    ReportTable(progress, wideName);
    const std::string tmp = std::string("tmp") + name;
    SqliteExec(CreateTemporaryTable(name).c_str());

    // The old columns are copied by name; until a row has its real RefID it carries its row number
    // negated, which no real RefID can equal, so that a factory RefID can be given to any row at once.
    std::string columns;
    {
        CAutoPtr<sqlite3_stmt> info =
            SqlitePrepare(SqlitePrintF("SELECT name FROM pragma_table_info('%q')", name));
        while (SqliteStep(info.GetPtr()))
            columns += std::string(columns.empty() ? "" : ", ") +
                       reinterpret_cast<const char*>(sqlite3_column_text(info.GetPtr(), 0));
    }
    SqliteExec(SqlitePrintF("INSERT INTO %s (%s, RefID, Created, Modified) SELECT %s, -Id, %f, %f FROM %s",
                            tmp.c_str(), columns.c_str(), columns.c_str(), now, now, name));

    if (std::strcmp(name, "Categories") == 0)
        CorrectCategoriesRefID(templateDb, progress, identities);
    else if (std::strcmp(name, "Foods") == 0)
        CorrectFoodsRefID(templateDb, progress, identities);
    else if (std::strcmp(name, "Exercises") == 0)
        CorrectExercisesRefID(templateDb, progress, identities);
    else
        PrvUpdateDatabase_1To2_FillColumns(tmp.c_str(), progress, identities);
    ReportEmptyTableDone(progress, *this, tmp.c_str());

    SqliteExec(SqlitePrintF("DROP TABLE %s", name));
    SqliteExec(SqlitePrintF("ALTER TABLE %s RENAME TO %s", tmp.c_str(), name));
    if (const char* const* rewrites = ReferenceRewrites(name))
        for (; *rewrites; ++rewrites)
            SqliteExec(*rewrites);
}

template <class T>
void CDataLayer::PrvCorrectRefIDs(const char* table, CTemplateDataLayer& templateDb,
                                  IDlgDBUpdateProgress* progress, CBulkRefIDGenerator& identities)
{
    // Only the name decides whether a row is a factory item, and only the RefID is written back.
    std::vector<std::pair<int, std::wstring>> rows;
    {
        CAutoPtr<sqlite3_stmt> st = SqlitePrepare(SqlitePrintF("SELECT Id, Description FROM %s", table));
        while (SqliteStep(st.GetPtr())) {
            const wchar_t* description = SqlText(st.GetPtr(), 1);
            rows.emplace_back(sqlite3_column_int(st.GetPtr(), 0), description ? description : L"");
        }
    }
    CAutoPtr<sqlite3_stmt> update = SqlitePrepare(SqlitePrintF("UPDATE %s SET RefID=?1 WHERE Id=?2", table));
    T record;
    for (size_t k = 0; k < rows.size(); ++k) {
        record.SetDescription(rows[k].second.c_str());
        // A factory item takes the template's RefID, unless another row (of any table) already has it:
        // two user rows may carry the same factory name, and RefIDs are unique across the whole file.
        const bool factory = templateDb.CheckRefID(&record) && identities.Reserve(record.GetRefID());
        const uint32_t refID = factory ? record.GetRefID() : identities.Next();
        PrvWriteRefID(update.GetPtr(), rows[k].first, refID);
        ReportRow(progress, static_cast<int>(k) + 1, static_cast<int>(rows.size()));
    }
}

void CDataLayer::PrvWriteRefID(sqlite3_stmt* update, int id, uint32_t refID)
{
    sqlite3_reset(update);
    sqlite3_bind_int64(update, 1, static_cast<sqlite3_int64>(refID));
    sqlite3_bind_int(update, 2, id);
    ThrowOnFailure(sqlite3_step(update));
}

void CDataLayer::CorrectCategoriesRefID(CTemplateDataLayer& templateDb, IDlgDBUpdateProgress* progress,
                                        CBulkRefIDGenerator& identities)
{
    PrvCorrectRefIDs<CCategory>("tmpCategories", templateDb, progress, identities);
}

void CDataLayer::CorrectFoodsRefID(CTemplateDataLayer& templateDb, IDlgDBUpdateProgress* progress,
                                   CBulkRefIDGenerator& identities)
{
    templateDb.PrepareFoodRefIDCheck();
    try {
        PrvCorrectRefIDs<CFood>("tmpFoods", templateDb, progress, identities);
    } catch (...) {
        templateDb.FinishFoodRefIDCheck();
        throw;
    }
    templateDb.FinishFoodRefIDCheck();
}

void CDataLayer::CorrectExercisesRefID(CTemplateDataLayer& templateDb, IDlgDBUpdateProgress* progress,
                                       CBulkRefIDGenerator& identities)
{
    PrvCorrectRefIDs<CExercise>("tmpExercises", templateDb, progress, identities);
}

void CDataLayer::PrvUpdateDatabase_1To2_FillColumns(const char* table, IDlgDBUpdateProgress* progress,
                                                    CBulkRefIDGenerator& identities)
{
    std::vector<int> ids;
    {
        CAutoPtr<sqlite3_stmt> st = SqlitePrepare(SqlitePrintF("SELECT Id FROM %s", table));
        while (SqliteStep(st.GetPtr()))
            ids.push_back(sqlite3_column_int(st.GetPtr(), 0));
    }
    CAutoPtr<sqlite3_stmt> update = SqlitePrepare(SqlitePrintF("UPDATE %s SET RefID=?1 WHERE Id=?2", table));
    for (size_t k = 0; k < ids.size(); ++k) {
        PrvWriteRefID(update.GetPtr(), ids[k], identities.Next());
        ReportRow(progress, static_cast<int>(k) + 1, static_cast<int>(ids.size()));
    }
}
