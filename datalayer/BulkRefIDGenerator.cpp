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
    // One statement asks every table at once about a whole block: a statement's run costs more than
    // an index look-up, and a free block serves many records without asking again.
    std::string any;
    for (int i = 0; i < schema::kRecordTableCount; ++i) {
        const char* table = schema::kRecordTables[i];
        if (!HasRefIDColumn(db, table))
            continue;
        any += any.empty() ? "SELECT " : " OR ";
        any += CDataLayerBase::SqlitePrintF("EXISTS (SELECT 1 FROM %s WHERE RefID BETWEEN ?1 AND ?2)", table)
                   .c_str();
    }
    if (!any.empty())
        m_lookup = db.SqlitePrepare(any.c_str());
}

CBulkRefIDGenerator::~CBulkRefIDGenerator() = default;

uint32_t CBulkRefIDGenerator::Next()
{
    for (;;) {
        if (m_blockLeft == 0) {
            // A block starts where a single identity would: at a value no one can foresee.
            const uint32_t start = CDataLayerBase::ComposeRefID();
            if (start < m_floor || start > UINT32_MAX - (kBlock - 1) ||
                IsInATable(start, start + (kBlock - 1)))
                continue;
            m_blockNext = start;
            m_blockLeft = kBlock;
        }
        const uint32_t refID = m_blockNext++;
        --m_blockLeft;
        if (m_used.insert(refID).second)
            return refID;
    }
}

bool CBulkRefIDGenerator::Reserve(uint32_t refID)
{
    return m_used.insert(refID).second;
}

bool CBulkRefIDGenerator::IsInATable(uint32_t first, uint32_t last)
{
    sqlite3_stmt* statement = m_lookup.GetPtr();
    if (!statement)
        return false;
    // RefIDs are stored as the unsigned value they are.
    sqlite3_bind_int64(statement, 1, static_cast<sqlite3_int64>(first));
    sqlite3_bind_int64(statement, 2, static_cast<sqlite3_int64>(last));
    const int rc = sqlite3_step(statement);
    const bool found = rc == SQLITE_ROW && sqlite3_column_int(statement, 0) != 0;
    sqlite3_reset(statement);
    if (rc != SQLITE_ROW)
        m_db.ThrowOnFailure(rc);
    return found;
}
