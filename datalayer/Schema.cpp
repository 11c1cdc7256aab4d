/*
 * Defines the statements that Schema.h declares: the nine CREATE TABLE statements of the current
 * layout, its indexes, the version 0 and 1 layouts used to build old files, and the SQL that turns
 * version 1 row-number references into RefIDs. The arrays are complete only here, so their counts
 * are taken with sizeof and other files must use those counts. FindCreateTable finds a statement
 * by the name written after CREATE TABLE.
 */
#include "Schema.h"

#include <cstring>

namespace schema {

// A constant of its own so that it can be run alone and still be the same text as the DeletedItems
// entry below. Unlike the other record tables it has no Id and no Modified column.
const char* const kCreateDeletedItems =
    "CREATE TABLE DeletedItems (delRecRefID NUMERIC, tableName TEXT, "
    "idColName TEXT, RefID INTEGER NOT NULL UNIQUE, Created FLOAT NOT NULL)";

// Each record table ends in RefID, Created and Modified, and the first eight entries follow the
// order of kRecordTables. FindCreateTable needs every entry to begin with CREATE TABLE, one space,
// the name and a space.
const char* const kCreateTables[] = {
    "CREATE TABLE Profiles (Id INTEGER PRIMARY KEY NOT NULL, Description TEXT, BirthYear NUMERIC, Gender NUMERIC, "
    "BloodType TEXT, Weight NUMERIC, Height NUMERIC, Password TEXT, ActivityLevel NUMERIC, DietGoal_StartDate "
    "NUMERIC, DietGoal_TargetDate NUMERIC, DietGoal_StartWeight NUMERIC, DietGoal_TargetWeight NUMERIC, Notes TEXT, "
    "RefID INTEGER NOT NULL UNIQUE, Created FLOAT NOT NULL, Modified FLOAT NOT NULL)",
    "CREATE TABLE Categories (Id INTEGER PRIMARY KEY NOT NULL, Description TEXT, FoodGroup NUMERIC, IsMenu NUMERIC, "
    "RefID INTEGER NOT NULL UNIQUE, Created FLOAT NOT NULL, Modified FLOAT NOT NULL)",
    "CREATE TABLE Foods (Id INTEGER PRIMARY KEY NOT NULL, Description TEXT, CategoryId NUMERIC, Calories NUMERIC, "
    "Protein NUMERIC, Fat NUMERIC, Carbs NUMERIC, Fiber NUMERIC, Unit1 TEXT, Weight1 NUMERIC, Unit2 TEXT, Weight2 "
    "NUMERIC, Points NUMERIC, IsFavorite NUMERIC, Unit3 TEXT, Weight3 NUMERIC, RefID INTEGER NOT NULL UNIQUE, "
    "Created FLOAT NOT NULL, Modified FLOAT NOT NULL)",
    "CREATE TABLE Exercises (Id INTEGER PRIMARY KEY NOT NULL, Description TEXT, CaloriesPerMinute NUMERIC, RefID "
    "INTEGER NOT NULL UNIQUE, Created FLOAT NOT NULL, Modified FLOAT NOT NULL)",
    "CREATE TABLE CustomMeals (Id INTEGER PRIMARY KEY NOT NULL, ParentFoodId NUMERIC, ChildFoodId NUMERIC, NumUnits "
    "NUMERIC, ServingWeight NUMERIC, RefID INTEGER NOT NULL UNIQUE, Created FLOAT NOT NULL, Modified FLOAT NOT NULL)",
    "CREATE TABLE Journal (Id INTEGER PRIMARY KEY NOT NULL, ProfileId INTEGER, EntryDate NUMERIC, Weight NUMERIC, "
    "Parameter1 NUMERIC, Parameter2 NUMERIC, Parameter3 NUMERIC, Parameter4 NUMERIC, Parameter5 TEXT, RefID INTEGER "
    "NOT NULL UNIQUE, Created FLOAT NOT NULL, Modified FLOAT NOT NULL)",
    "CREATE TABLE Activity (Id INTEGER PRIMARY KEY NOT NULL, ProfileId NUMERIC, ActivityDate NUMERIC, ActivityType "
    "NUMERIC, Description TEXT, Calories NUMERIC, Fat NUMERIC, Protein NUMERIC, Carbs NUMERIC, Fiber NUMERIC, "
    "NumUnits NUMERIC, Points NUMERIC, Notes TEXT, ReferenceId INTEGER, RefID INTEGER NOT NULL UNIQUE, Created FLOAT "
    "NOT NULL, Modified FLOAT NOT NULL)",
    kCreateDeletedItems,
    "CREATE TABLE VersionInfo (ID INTEGER PRIMARY KEY, DbVersion NUMERIC, AppVersion TEXT, StoreID INTEGER NOT NULL "
    "DEFAULT 0)",
};
// Nine entries; sizeof keeps the figure right when a statement is added.
const int kCreateTableCount = sizeof kCreateTables / sizeof kCreateTables[0];

// The name must not be null, as strlen reads it, and must match the statement's spelling and case.
const char* FindCreateTable(const char* table)
{
    const size_t length = std::strlen(table);
    for (int i = 0; i < kCreateTableCount; ++i) {
        // Skips the fixed prefix, so name points at the table name of each statement.
        const char* name = kCreateTables[i] + std::strlen("CREATE TABLE ");
        // The space check rejects a prefix of a longer name: for Food, strncmp matches the first
        // four characters of Foods, but name[4] is s, so the loop goes on. An empty name fails the
        // same way.
        if (std::strncmp(name, table, length) == 0 && name[length] == ' ')
            return kCreateTables[i];
    }
    // A name with no statement, such as an index name, gives null.
    return nullptr;
}

// The eight tables with a RefID column; VersionInfo is left out.
const char* const kRecordTables[] = {"Profiles",    "Categories", "Foods",    "Exercises",
                                     "CustomMeals", "Journal",    "Activity", "DeletedItems"};
const int kRecordTableCount = sizeof kRecordTables / sizeof kRecordTables[0];

// IF NOT EXISTS lets every connection run these again without error. The profile-and-date pairs
// serve one profile's entries over a period; the CustomMeals pair finds a meal's components and
// the meals using a food.
const char* const kCreateIndexes[] = {
    "CREATE INDEX IF NOT EXISTS IX_Activity_ProfileDate ON Activity (ProfileId, ActivityDate)",
    "CREATE INDEX IF NOT EXISTS IX_Journal_ProfileDate ON Journal (ProfileId, EntryDate)",
    "CREATE INDEX IF NOT EXISTS IX_CustomMeals_Parent ON CustomMeals (ParentFoodId)",
    "CREATE INDEX IF NOT EXISTS IX_CustomMeals_Child ON CustomMeals (ChildFoodId)",
    "CREATE INDEX IF NOT EXISTS IX_Foods_Description ON Foods (Description)",
    "CREATE INDEX IF NOT EXISTS IX_Foods_Category ON Foods (CategoryId)",
    "CREATE INDEX IF NOT EXISTS IX_Exercises_Description ON Exercises (Description)",
};
const int kCreateIndexCount = sizeof kCreateIndexes / sizeof kCreateIndexes[0];

// Several statements in one text, so it needs a call that runs them all, such as sqlite3_exec.
// These tables lack RefID, Created and Modified, VersionInfo lacks StoreID, and there is no
// DeletedItems; Foods comes from one of the two statements below.
const char* const kVersion1TablesButFoods = R"sql(
CREATE TABLE Categories (Id INTEGER PRIMARY KEY NOT NULL, Description TEXT, FoodGroup NUMERIC, IsMenu NUMERIC);
CREATE TABLE Exercises (Id INTEGER PRIMARY KEY NOT NULL, Description TEXT, CaloriesPerMinute NUMERIC);
CREATE TABLE CustomMeals (Id INTEGER PRIMARY KEY NOT NULL, ParentFoodId NUMERIC, ChildFoodId NUMERIC, NumUnits NUMERIC, ServingWeight NUMERIC);
CREATE TABLE Profiles (Id INTEGER PRIMARY KEY NOT NULL, Description TEXT, BirthYear NUMERIC, Gender NUMERIC, BloodType TEXT, Weight NUMERIC, Height NUMERIC, Password TEXT, ActivityLevel NUMERIC, DietGoal_StartDate NUMERIC, DietGoal_TargetDate NUMERIC, DietGoal_StartWeight NUMERIC, DietGoal_TargetWeight NUMERIC, Notes TEXT);
CREATE TABLE Journal (Id INTEGER PRIMARY KEY NOT NULL, ProfileId INTEGER, EntryDate NUMERIC, Weight NUMERIC, Parameter1 NUMERIC, Parameter2 NUMERIC, Parameter3 NUMERIC, Parameter4 NUMERIC, Parameter5 TEXT);
CREATE TABLE Activity (Id INTEGER PRIMARY KEY NOT NULL, ProfileId NUMERIC, ActivityDate NUMERIC, ActivityType NUMERIC, Description TEXT, Calories NUMERIC, Fat NUMERIC, Protein NUMERIC, Carbs NUMERIC, Fiber NUMERIC, NumUnits NUMERIC, Points NUMERIC, Notes TEXT, ReferenceId INTEGER);
CREATE TABLE VersionInfo (ID INTEGER PRIMARY KEY, DbVersion NUMERIC, AppVersion TEXT);
INSERT INTO VersionInfo VALUES (0, 0, '');
)sql";

const char* const kVersion0Foods =
    "CREATE TABLE Foods (Id INTEGER PRIMARY KEY NOT NULL, Description TEXT, CategoryId NUMERIC, Calories NUMERIC, "
    "Protein NUMERIC, Fat NUMERIC, Carbs NUMERIC, Fiber NUMERIC, Unit1 TEXT, Weight1 NUMERIC, Unit2 TEXT, Weight2 "
    "NUMERIC, Points NUMERIC, IsFavorite NUMERIC)";

// Differs from version 0 only by the Unit3 and Weight3 columns.
const char* const kVersion1Foods =
    "CREATE TABLE Foods (Id INTEGER PRIMARY KEY NOT NULL, Description TEXT, CategoryId NUMERIC, Calories NUMERIC, "
    "Protein NUMERIC, Fat NUMERIC, Carbs NUMERIC, Fiber NUMERIC, Unit1 TEXT, Weight1 NUMERIC, Unit2 TEXT, Weight2 "
    "NUMERIC, Points NUMERIC, IsFavorite NUMERIC, Unit3 TEXT, Weight3 NUMERIC)";

// A reference to a row that no longer exists becomes NULL.
const Version1References kVersion1ReferenceRewrites[] = {
    {"Foods",
     {"UPDATE Foods SET CategoryId = (SELECT RefID FROM Categories WHERE Categories.Id=Foods.CategoryId) WHERE "
      "Foods.CategoryId<>0 AND Foods.CategoryId<>30000"}},
    {"CustomMeals",
     {"UPDATE CustomMeals SET ParentFoodId = (SELECT RefID FROM Foods WHERE Foods.Id=CustomMeals.ParentFoodId)",
      "UPDATE CustomMeals SET ChildFoodId = (SELECT RefID FROM Foods WHERE Foods.Id=CustomMeals.ChildFoodId)"}},
    {"Journal",
     {"UPDATE Journal  SET ProfileId = (SELECT RefID FROM Profiles WHERE Profiles.Id=Journal.ProfileId)"}},
    {"Activity",
     {"UPDATE Activity SET ProfileId = (SELECT RefID FROM Profiles WHERE Profiles.Id=Activity.ProfileId)",
      "UPDATE Activity SET ReferenceId = (SELECT RefID FROM Exercises WHERE Exercises.Id=Activity.ReferenceId AND "
      "Activity.ActivityType=2) WHERE Activity.ActivityType=2",
      "UPDATE Activity SET ReferenceId = (SELECT RefID FROM Foods WHERE Foods.Id=Activity.ReferenceId AND "
      "Activity.ActivityType=1) WHERE Activity.ActivityType=1"}},
};
// Four tables, counted with sizeof. The Foods rewrite leaves CategoryId 0 and
// CFood::kCustomMealCategoryId alone, as neither names a category; Activity's ReferenceId is
// looked up in Exercises where ActivityType is 2 and in Foods where it is 1.
const int kVersion1ReferenceRewriteCount =
    sizeof kVersion1ReferenceRewrites / sizeof kVersion1ReferenceRewrites[0];

} // namespace schema
