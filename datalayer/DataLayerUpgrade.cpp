// CDataLayer: the upgrade of version 0 and 1 files to the current schema.
#include "DataLayer.h"

#include "IDlgDBUpdateProgress.h"
#include "Schema.h"
#include "TemplateDataLayer.h"

#include <sqlite3.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

// One table of the rebuild from version 1 to 2: its name, the new table and the copy of the old rows
// (RefID = the old Id until a real one is assigned, Created = Modified = now).
struct RebuildTable
{
    const char* name;
    const wchar_t* wideName;
    const char* create;
    const char* copy;
    const char* drop;
    const char* rename;
};

const RebuildTable kRebuild[] = {
    {"Categories", L"Categories",
     "CREATE TABLE tmpCategories (Id INTEGER PRIMARY KEY NOT NULL, Description TEXT, FoodGroup NUMERIC, IsMenu "
     "NUMERIC, RefID INTEGER NOT NULL UNIQUE, Created FLOAT NOT NULL, Modified FLOAT NOT NULL)",
     "REPLACE INTO tmpCategories (Id, Description, FoodGroup, IsMenu, RefID, Created, Modified) SELECT *, Id, %f, "
     "%f FROM Categories",
     "DROP TABLE Categories", "ALTER TABLE tmpCategories RENAME TO Categories"},
    {"Foods", L"Foods",
     "CREATE TABLE tmpFoods (Id INTEGER PRIMARY KEY NOT NULL, Description TEXT, CategoryId NUMERIC, Calories "
     "NUMERIC, Protein NUMERIC, Fat NUMERIC, Carbs NUMERIC, Fiber NUMERIC, Unit1 TEXT, Weight1 NUMERIC, Unit2 TEXT, "
     "Weight2 NUMERIC, Points NUMERIC, IsFavorite NUMERIC, Unit3 TEXT, Weight3 NUMERIC, RefID INTEGER NOT NULL "
     "UNIQUE, Created FLOAT NOT NULL, Modified FLOAT NOT NULL)",
     "REPLACE INTO tmpFoods (Id, Description, CategoryId, Calories, Protein, Fat, Carbs, Fiber, Unit1, Weight1, "
     "Unit2, Weight2, Points, IsFavorite, Unit3, Weight3, RefID, Created, Modified) SELECT *, Id, %f, %f FROM Foods",
     "DROP TABLE Foods", "ALTER TABLE tmpFoods RENAME TO Foods"},
    {"Exercises", L"Exercises",
     "CREATE TABLE tmpExercises (Id INTEGER PRIMARY KEY NOT NULL, Description TEXT, CaloriesPerMinute NUMERIC, "
     "RefID INTEGER NOT NULL UNIQUE, Created FLOAT NOT NULL, Modified FLOAT NOT NULL)",
     "REPLACE INTO tmpExercises (Id, Description, CaloriesPerMinute, RefID, Created, Modified) SELECT *, Id, %f, %f "
     "FROM Exercises",
     "DROP TABLE Exercises", "ALTER TABLE tmpExercises RENAME TO Exercises"},
    {"CustomMeals", L"CustomMeals",
     "CREATE TABLE tmpCustomMeals (Id INTEGER PRIMARY KEY NOT NULL, ParentFoodId NUMERIC, ChildFoodId NUMERIC, "
     "NumUnits NUMERIC, ServingWeight NUMERIC, RefID INTEGER NOT NULL UNIQUE, Created FLOAT NOT NULL, Modified FLOAT "
     "NOT NULL)",
     "REPLACE INTO tmpCustomMeals (Id, ParentFoodId, ChildFoodId, NumUnits, ServingWeight, RefID, Created, Modified) "
     "SELECT *, Id, %f, %f FROM CustomMeals",
     "DROP TABLE CustomMeals", "ALTER TABLE tmpCustomMeals RENAME TO CustomMeals"},
    {"Profiles", L"Profiles",
     "CREATE TABLE tmpProfiles (Id INTEGER PRIMARY KEY NOT NULL, Description TEXT, BirthYear NUMERIC, Gender "
     "NUMERIC, BloodType TEXT, Weight NUMERIC, Height NUMERIC, Password TEXT, ActivityLevel NUMERIC, "
     "DietGoal_StartDate NUMERIC, DietGoal_TargetDate NUMERIC, DietGoal_StartWeight NUMERIC, DietGoal_TargetWeight "
     "NUMERIC, Notes TEXT, RefID INTEGER NOT NULL UNIQUE, Created FLOAT NOT NULL, Modified FLOAT NOT NULL)",
     "REPLACE INTO tmpProfiles (Id, Description, BirthYear, Gender, BloodType, Weight, Height, Password, "
     "ActivityLevel, DietGoal_StartDate, DietGoal_TargetDate, DietGoal_StartWeight, DietGoal_TargetWeight, Notes, "
     "RefID, Created, Modified) SELECT *, Id, %f, %f FROM Profiles",
     "DROP TABLE Profiles", "ALTER TABLE tmpProfiles RENAME TO Profiles"},
    {"Journal", L"Journal",
     "CREATE TABLE tmpJournal (Id INTEGER PRIMARY KEY NOT NULL, ProfileId INTEGER, EntryDate NUMERIC, Weight "
     "NUMERIC, Parameter1 NUMERIC, Parameter2 NUMERIC, Parameter3 NUMERIC, Parameter4 NUMERIC, Parameter5 TEXT, "
     "RefID INTEGER NOT NULL UNIQUE, Created FLOAT NOT NULL, Modified FLOAT NOT NULL)",
     "REPLACE INTO tmpJournal (Id, ProfileId, EntryDate, Weight, Parameter1, Parameter2, Parameter3, Parameter4, "
     "Parameter5, RefID, Created, Modified) SELECT *, Id, %f, %f FROM Journal",
     "DROP TABLE Journal", "ALTER TABLE tmpJournal RENAME TO Journal"},
    {"Activity", L"Activity",
     "CREATE TABLE tmpActivity (Id INTEGER PRIMARY KEY NOT NULL, ProfileId NUMERIC, ActivityDate NUMERIC, "
     "ActivityType NUMERIC, Description TEXT, Calories NUMERIC, Fat NUMERIC, Protein NUMERIC, Carbs NUMERIC, Fiber "
     "NUMERIC, NumUnits NUMERIC, Points NUMERIC, Notes TEXT, ReferenceId INTEGER, RefID INTEGER NOT NULL UNIQUE, "
     "Created FLOAT NOT NULL, Modified FLOAT NOT NULL)",
     "REPLACE INTO tmpActivity (Id, ProfileId, ActivityDate, ActivityType, Description, Calories, Fat, Protein, "
     "Carbs, Fiber, NumUnits, Points, Notes, ReferenceId, RefID, Created, Modified) SELECT *, Id, %f, %f FROM "
     "Activity",
     "DROP TABLE Activity", "ALTER TABLE tmpActivity RENAME TO Activity"},
};

// References held by each rebuilt table, rewritten from row numbers to RefIDs once it has its new name.
// A reference to a row that no longer exists becomes NULL.
const std::vector<const char*> kReferenceRewrites[] = {
    {},
    {"UPDATE Foods SET CategoryId = (SELECT RefID FROM Categories WHERE Categories.Id=Foods.CategoryId) WHERE "
     "Foods.CategoryId<>0 AND Foods.CategoryId<>30000"},
    {},
    {"UPDATE CustomMeals SET ParentFoodId = (SELECT RefID FROM Foods WHERE Foods.Id=CustomMeals.ParentFoodId)",
     "UPDATE CustomMeals SET ChildFoodId = (SELECT RefID FROM Foods WHERE Foods.Id=CustomMeals.ChildFoodId)"},
    {},
    {"UPDATE Journal  SET ProfileId = (SELECT RefID FROM Profiles WHERE Profiles.Id=Journal.ProfileId)"},
    {"UPDATE Activity SET ProfileId = (SELECT RefID FROM Profiles WHERE Profiles.Id=Activity.ProfileId)",
     "UPDATE Activity SET ReferenceId = (SELECT RefID FROM Exercises WHERE Exercises.Id=Activity.ReferenceId AND "
     "Activity.ActivityType=2) WHERE Activity.ActivityType=2",
     "UPDATE Activity SET ReferenceId = (SELECT RefID FROM Foods WHERE Foods.Id=Activity.ReferenceId AND "
     "Activity.ActivityType=1) WHERE Activity.ActivityType=1"},
};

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
    if (!IsConnected() || !BeginTransaction())
        return 0;
    try {
        CDefaultStringHelper helper;
        const char* version = helper.SystemEncodingToUtf8(appVersion ? appVersion : L"");
        for (int v = GetDBVersion(); v < targetVersion; ++v) {
            if (v == 0) {
                // An early version 0 file has no version rows yet.
                SqliteExec(
                    "CREATE TABLE IF NOT EXISTS VersionInfo (ID INTEGER PRIMARY KEY, DbVersion NUMERIC, "
                    "AppVersion TEXT)");
                SqliteExec("INSERT OR IGNORE INTO VersionInfo VALUES (0, 0, '')");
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
    } catch (const CDataLayerException& e) {
        OutputDebugStringF("\nDatabase update failed, error=0x%X\n", e.GetErrorCode());
        RollBack();
        return 0;
    } catch (...) {
        RollBack();
        throw;
    }
    if (Commit() != eCommitOk) {
        RollBack();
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

    // Until a row has its real RefID it carries its old row number, so new ones stay clear of those.
    m_upgradeRefIDs.clear();
    m_upgradeMaxOldId = 0;
    for (const RebuildTable& table : kRebuild) {
        CAutoPtr<sqlite3_stmt> st = SqlitePrepare(SqlitePrintF("SELECT max(Id) FROM %s", table.name));
        if (SqliteStep(st.GetPtr()))
            m_upgradeMaxOldId =
                std::max(m_upgradeMaxOldId, static_cast<uint32_t>(sqlite3_column_int64(st.GetPtr(), 0)));
    }

    for (int i = 0; i < static_cast<int>(std::size(kRebuild)); ++i)
        PrvRebuildTable(i, templateDb, progress, now);

    if (GetStoreID() == 0)
        SetStoreID(GenerateRefID());
    SqliteExec("ALTER TABLE VersionInfo ADD COLUMN StoreID INTEGER NOT NULL DEFAULT 0");
    // The rebuilt tables lost their indexes with the old ones.
    for (int i = 0; i < schema::kCreateIndexCount; ++i)
        SqliteExec(schema::kCreateIndexes[i]);
    m_upgradeRefIDs.clear();
}

void CDataLayer::PrvRebuildTable(int index, CTemplateDataLayer& templateDb, IDlgDBUpdateProgress* progress,
                                 double now)
{
    const RebuildTable& table = kRebuild[index];
    ReportTable(progress, table.wideName);
    SqliteExec(table.create);
    SqliteExec(SqlitePrintF(table.copy, now, now));

    switch (index) {
    case 0:
        CorrectCategoriesRefID(templateDb, progress);
        break;
    case 1:
        CorrectFoodsRefID(templateDb, progress);
        break;
    case 2:
        CorrectExercisesRefID(templateDb, progress);
        break;
    default:
        PrvUpdateDatabase_1To2_FillColumns((std::string("tmp") + table.name).c_str(), progress);
        break;
    }
    ReportEmptyTableDone(progress, *this, (std::string("tmp") + table.name).c_str());

    SqliteExec(table.drop);
    SqliteExec(table.rename);
    for (const char* rewrite : kReferenceRewrites[index])
        SqliteExec(rewrite);
}

uint32_t CDataLayer::PrvNewUpgradeRefID()
{
    // A new identity must not repeat one given earlier in this upgrade, in any table, nor a row number
    // that still stands in as an interim RefID, nor a factory RefID that a later row may take from the
    // template; otherwise a row would end up sharing its RefID with another.
    const uint32_t floor = std::max(m_upgradeMaxOldId + 1, schema::kFactoryRefIDLimit);
    for (;;) {
        const uint32_t refID = GenerateRefID();
        if (refID >= floor && m_upgradeRefIDs.insert(refID).second)
            return refID;
    }
}

bool CDataLayer::PrvWriteBackRow(const CDlString& sql)
{
    try {
        SqliteExec(sql);
        return true;
    } catch (const CDataLayerException& e) {
        if (e.GetErrorCode() != SQLITE_CONSTRAINT)
            throw;
        // The RefID is taken in this table: the row keeps the one it had.
        OutputDebugStringF("Generate RefID error=0x%X", e.GetErrorCode());
        return false;
    }
}

template <class T, class Statement>
void CDataLayer::PrvCorrectRefIDs(CObjectListT<T>& rows, CTemplateDataLayer& templateDb,
                                  IDlgDBUpdateProgress* progress, bool stampCreated, Statement writeBack)
{
    const double now = GetSystemTimeAsOLEDate();
    for (int k = 0; k < rows.GetCount(); ++k) {
        T* r = rows.Get(k);
        if (templateDb.CheckRefID(r)) {
            m_upgradeRefIDs.insert(r->GetRefID());
        } else {
            r->SetRefID(PrvNewUpgradeRefID());
            r->SetDateModified(now);
            if (stampCreated)
                r->SetDateCreated(now);
        }
        PrvWriteBackRow(writeBack(*r));
        ReportRow(progress, k + 1, rows.GetCount());
    }
}

void CDataLayer::CorrectCategoriesRefID(CTemplateDataLayer& templateDb, IDlgDBUpdateProgress* progress)
{
    CObjectListT<CCategory> rows;
    PrvReadRows(rows, "SELECT * FROM tmpCategories");
    PrvCorrectRefIDs(rows, templateDb, progress, true, [this](const CCategory& r) {
        CAutoPtr<CStringHelper> h = CreateStringHelper();
        return SqlitePrintF("UPDATE tmpCategories SET Description='%q', FoodGroup=%d, \t\t\t\tIsMenu=%d, "
                            "RefID=%u, Created=%f, Modified=%f WHERE Id=%d",
                            h->Encode(r.GetDescription()), r.GetFoodGroup(), r.GetIsMenu(), r.GetRefID(),
                            r.GetDateCreated(), r.GetDateModified(), r.GetID());
    });
}

void CDataLayer::CorrectFoodsRefID(CTemplateDataLayer& templateDb, IDlgDBUpdateProgress* progress)
{
    // Foods are read with their identity columns only: nothing else of a food is written back.
    CObjectListT<CFood> rows;
    {
        CAutoPtr<sqlite3_stmt> st = SqlitePrepare("SELECT * FROM tmpFoods");
        while (SqliteStep(st.GetPtr())) {
            CAutoPtr<CFood> food(new CFood());
            food->SetID(sqlite3_column_int(st.GetPtr(), 0));
            food->SetDescription(SqlText(st.GetPtr(), 1));
            food->SetRefID(static_cast<uint32_t>(sqlite3_column_int(st.GetPtr(), 16)));
            food->SetDateCreated(sqlite3_column_double(st.GetPtr(), 17));
            food->SetDateModified(sqlite3_column_double(st.GetPtr(), 18));
            rows.Add(std::move(food));
        }
    }
    templateDb.PrepareFoodRefIDCheck();
    try {
        PrvCorrectRefIDs(rows, templateDb, progress, true, [](const CFood& r) {
            return SqlitePrintF("UPDATE tmpFoods SET RefID='%u', Created='%f', Modified='%f' WHERE Id='%d'",
                                r.GetRefID(), r.GetDateCreated(), r.GetDateModified(), r.GetID());
        });
    } catch (...) {
        templateDb.FinishFoodRefIDCheck();
        throw;
    }
    templateDb.FinishFoodRefIDCheck();
}

void CDataLayer::CorrectExercisesRefID(CTemplateDataLayer& templateDb, IDlgDBUpdateProgress* progress)
{
    CObjectListT<CExercise> rows;
    PrvReadRows(rows, "SELECT * FROM tmpExercises");
    PrvCorrectRefIDs(rows, templateDb, progress, false, [this](const CExercise& r) {
        CAutoPtr<CStringHelper> h = CreateStringHelper();
        return SqlitePrintF("UPDATE tmpExercises SET Description='%q', CaloriesPerMinute=%f,\t\t\t\t"
                            "RefID=%u, Created=%f, Modified=%f WHERE Id=%d",
                            h->Encode(r.GetDescription()), r.GetCaloriesPerMinute(), r.GetRefID(),
                            r.GetDateCreated(), r.GetDateModified(), r.GetID());
    });
}

void CDataLayer::PrvUpdateDatabase_1To2_FillColumns(const char* table, IDlgDBUpdateProgress* progress)
{
    std::vector<int> ids;
    {
        CAutoPtr<sqlite3_stmt> st = SqlitePrepare(SqlitePrintF("SELECT Id FROM %s", table));
        while (SqliteStep(st.GetPtr()))
            ids.push_back(sqlite3_column_int(st.GetPtr(), 0));
    }
    for (size_t k = 0; k < ids.size(); ++k) {
        PrvWriteBackRow(
            SqlitePrintF("UPDATE %s SET RefID=%u WHERE Id=%d", table, PrvNewUpgradeRefID(), ids[k]));
        ReportRow(progress, static_cast<int>(k) + 1, static_cast<int>(ids.size()));
    }
}
