#include "Schema.h"

namespace schema {

const char* const kCreateDeletedItems =
    "CREATE TABLE DeletedItems (delRecRefID NUMERIC, tableName TEXT, "
    "idColName TEXT, RefID INTEGER NOT NULL UNIQUE, Created FLOAT NOT NULL)";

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
const int kCreateTableCount = sizeof kCreateTables / sizeof kCreateTables[0];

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

const char* const kVersion1Foods =
    "CREATE TABLE Foods (Id INTEGER PRIMARY KEY NOT NULL, Description TEXT, CategoryId NUMERIC, Calories NUMERIC, "
    "Protein NUMERIC, Fat NUMERIC, Carbs NUMERIC, Fiber NUMERIC, Unit1 TEXT, Weight1 NUMERIC, Unit2 TEXT, Weight2 "
    "NUMERIC, Points NUMERIC, IsFavorite NUMERIC, Unit3 TEXT, Weight3 NUMERIC)";

} // namespace schema
