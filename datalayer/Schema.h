#pragma once

#include <cstdint>

// The current (version 2) schema of a Nutrilog database, as statements. The template database, the
// upgrade and the tests' databases are all made from these, so there is one definition of the layout.
namespace schema {

constexpr int kCurrentVersion = 2;

// Factory items (the template's categories, foods and exercises) have RefIDs below this value; the
// upgrade gives other rows RefIDs from here up, so that no user row can take one a factory item needs.
constexpr uint32_t kFactoryRefIDLimit = 1000000;

// CREATE TABLE statements of the eight record tables and of VersionInfo, in a fixed order.
extern const char* const kCreateTables[];
extern const int kCreateTableCount;
// The CREATE TABLE statement of one of them (the name as written there), or null.
const char* FindCreateTable(const char* table);

// Every table that holds records with a RefID; the deletion log is one of them, since a deletion record
// travels to the desktop partner under its own identity too. A RefID is unique across all of them.
extern const char* const kRecordTables[];
extern const int kRecordTableCount;

// Indexes for the period, reference and component look-ups. Created IF NOT EXISTS whenever a current
// database is connected (and by the upgrade), so that existing files gain them without any change to a
// table or a statement.
extern const char* const kCreateIndexes[];
extern const int kCreateIndexCount;

// The deletion log as it is created at run time when missing.
extern const char* const kCreateDeletedItems;

// The schema of version 1 files, kept for the upgrade's tests and benchmark: every table but Foods (whose
// columns differ between versions 0 and 1), and the Foods table of each version. References are row
// numbers. Both versions begin with the version row (0, 0, '').
extern const char* const kVersion1TablesButFoods;
extern const char* const kVersion0Foods;
extern const char* const kVersion1Foods;

// The upgrade's rewrites of the references a version 1 table holds (row numbers of other tables) to the
// RefIDs of the rows they name, run once the table and those it names are rebuilt. Null-terminated per
// table; a table without references has an empty list.
struct Version1References
{
    const char* table;
    const char* rewrites[4];
};
extern const Version1References kVersion1ReferenceRewrites[];
extern const int kVersion1ReferenceRewriteCount;

} // namespace schema
