#include "BulkRefIDGenerator.h"

#include "DataLayerBase.h"
#include "Schema.h"

#include <sqlite3.h>

#include <string>

namespace {

bool HasRefIDColumn(CDataLayerBase& db, const char* table)
{
    CAutoPtr<sqlite3_stmt> columns = db.SqlitePrepare(
        CDataLayerBase::SqlitePrintF("SELECT 1 FROM pragma_table_info('%q') WHERE name LIKE 'RefID'", table));
    return db.SqliteStep(columns.GetPtr()) != 0;
}

} // namespace

CBulkRefIDGenerator::CBulkRefIDGenerator(CDataLayerBase& db, uint32_t floor)
    : m_db(db), m_floor(floor ? floor : 1)
{
    for (int i = 0; i < schema::kRecordTableCount; ++i) {
        const char* table = schema::kRecordTables[i];
        if (HasRefIDColumn(db, table))
            m_lookups.push_back(db.SqlitePrepare(
                CDataLayerBase::SqlitePrintF("SELECT 1 FROM %s WHERE RefID=?1 LIMIT 1", table)));
    }
}

CBulkRefIDGenerator::~CBulkRefIDGenerator() = default;

uint32_t CBulkRefIDGenerator::Next()
{
    for (;;) {
        const uint32_t refID = CDataLayerBase::ComposeRefID();
        if (refID < m_floor || m_used.count(refID) || IsInATable(refID))
            continue;
        m_used.insert(refID);
        return refID;
    }
}

bool CBulkRefIDGenerator::Reserve(uint32_t refID)
{
    return m_used.insert(refID).second;
}

bool CBulkRefIDGenerator::IsInATable(uint32_t refID)
{
    for (CAutoPtr<sqlite3_stmt>& lookup : m_lookups) {
        sqlite3_stmt* statement = lookup.GetPtr();
        sqlite3_reset(statement);
        // RefIDs are stored as the unsigned value they are.
        sqlite3_bind_int64(statement, 1, static_cast<sqlite3_int64>(refID));
        const int rc = sqlite3_step(statement);
        sqlite3_reset(statement);
        if (rc == SQLITE_ROW)
            return true;
        m_db.ThrowOnFailure(rc);
    }
    return false;
}
