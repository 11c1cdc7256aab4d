#pragma once

// The current (version 2) schema of a Nutrilog database, as statements. The template database, the
// upgrade and the tests' databases are all made from these, so there is one definition of the layout.
namespace schema {

constexpr int kCurrentVersion = 2;

// CREATE TABLE statements of the eight record tables and of VersionInfo, in a fixed order.
extern const char* const kCreateTables[];
extern const int kCreateTableCount;

// Indexes for the period, reference and component look-ups. Created IF NOT EXISTS whenever a database
// is connected, so that existing files gain them without any change to a table or a statement.
extern const char* const kCreateIndexes[];
extern const int kCreateIndexCount;

// The deletion log as it is created at run time when missing.
extern const char* const kCreateDeletedItems;

} // namespace schema
