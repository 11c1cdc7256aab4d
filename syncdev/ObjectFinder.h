#pragma once

#include "AutoPtr.h"
#include "BaseObject.h"

#include <memory>
#include <vector>

class CDataLayer;
struct sqlite3_stmt;

// Finds the record that the walk would meet first with a given RefID: the same tables in the walk's
// order with the same filters, but one indexed look-up per table instead of reading every list, so that
// a synchronisation that looks up each of n records costs n look-ups rather than n walks. The statements
// are prepared once per connection; the finder must go before its data layer disconnects.
class CObjectFinder
{
public:
    explicit CObjectFinder(CDataLayer& layer);
    ~CObjectFinder();
    CObjectFinder(const CObjectFinder&) = delete;
    CObjectFinder& operator=(const CObjectFinder&) = delete;

    // A newly read record, owned by the caller; null when the walk would not meet the RefID, or would
    // stop at a table that can't be read before meeting it.
    std::unique_ptr<CBaseObject> Find(uint32_t refID);

private:
    sqlite3_stmt* Statement(int stage);

    CDataLayer& m_layer;
    std::vector<CAutoPtr<sqlite3_stmt>> m_statements;
};
