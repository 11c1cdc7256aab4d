#pragma once

#include "BaseObject.h"

#include <memory>
#include <string>

class CDataLayer;
struct sqlite3_stmt;

// The records of one stage of the walk, whatever their class.
class CWalkList
{
public:
    virtual ~CWalkList() = default;
    virtual int GetCount() const = 0;
    virtual const CBaseObject* Get(int index) const = 0;
};

// One stage of the fixed walk over the synchronised tables: which records take part, read either as a
// whole list (the walk) or one row by RefID (the look-up), which must find exactly what the walk visits.
struct CWalkStage
{
    eNLItemType kind;
    const char* trace;
    const char* endTrace; // or null
    const char* table;
    // The list load's filter as an SQL condition, or null when every row takes part.
    const char* condition;
    // The column of the row's last change, as stored (the records of some kinds hold it as a single).
    const char* dateColumn;
    // The list, or null when the data layer reports failure.
    std::unique_ptr<CWalkList> (*loadList)(CDataLayer& layer);
    // A new record from a "SELECT *" row of the stage's table.
    std::unique_ptr<CBaseObject> (*readRow)(CDataLayer& layer, sqlite3_stmt* row);
};

// The walk's order: categories, journal entries, custom meal items, exercises, deletion records, foods,
// activities, profiles.
extern const CWalkStage kWalkStages[];
extern const int kWalkStageCount;

// The RefIDs of the stage's rows whose stored date is later than `since`, compared in the database at
// the precision of the stored column (SQL text, with ?1 and ?2 bound to one RefID's two spellings when
// `oneRow`).
std::string ChangedSinceSql(const CWalkStage& stage, double since, bool oneRow);
