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

// Indexes for the period, reference and component look-ups. Created IF NOT EXISTS whenever a database
// is connected, so that existing files gain them without any change to a table or a statement.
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

} // namespace schema
