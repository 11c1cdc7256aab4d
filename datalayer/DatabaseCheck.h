#pragma once

#include <string>

struct sqlite3;

// What a file at the database path holds, told from its tables alone, without writing to it: one rule
// that the program and the synchronisation library share. A file is a Nutrilog database when its
// VersionInfo holds a version from 0 to 2, or when it has no VersionInfo but has the seven record tables
// (an early version 0 file); any other SQLite file belongs to another program.
class CDatabaseCheck
{
public:
    enum eKind
    {
        eNutrilog,   // a version from 0 to 2 (see version)
        eNewer,      // a Nutrilog database of a later version than we handle
        eEmpty,      // no tables at all: a zero-byte file, or a database no one has written to
        eForeign,    // another program's database
        eBadSchema,  // version 2, but a table or a column of the current schema is missing or out of place
        eBusy,       // another process holds the file locked past the busy wait
        eUnreadable, // no database SQLite can read
    };

    struct CFacts
    {
        eKind kind = eUnreadable;
        int version = -1; // for eNutrilog and eNewer
        bool hasVersionInfo = false;
        std::string detail; // for eBadSchema: the table or column at fault
    };

    static CFacts Inspect(sqlite3* db);
    // Whether an SQLite result code means that another connection holds the file locked.
    static bool IsBusy(int rc);
};
