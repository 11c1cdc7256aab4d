#pragma once

#include "BaseObject.h"

#include <memory>

class CDataLayer;

// The data layer's overloads chosen by a record's kind, for code that holds records as CBaseObject.
class CRecordKinds
{
public:
    // An empty record of a kind from 0 to 7; null for any other number.
    static std::unique_ptr<CBaseObject> Create(int kind);
    // Fills the record from the row of its kind's table with the record's RefID, whatever the
    // synchronisation's filters; 1 when there is one.
    static int LoadByRefID(CDataLayer& layer, CBaseObject& record);
    // Inserts (ID 0) or updates the record with every optional flag off: new time stamps, no duplicate
    // check, no points recalculation.
    static int Save(CDataLayer& layer, CBaseObject& record);
    // Deletes the record's row (with the data layer's cascades) and logs the deletion.
    static int Delete(CDataLayer& layer, CBaseObject& record);
};
