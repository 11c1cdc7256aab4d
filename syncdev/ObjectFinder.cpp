#include "ObjectFinder.h"

#include "DataLayer.h"
#include "WalkStage.h"

#include <sqlite3.h>

#include <string>

namespace {

// Puts a statement back to the start when the look-up is done, so that no read stays open on the file.
class CStatementReset
{
public:
    explicit CStatementReset(sqlite3_stmt* statement) : m_statement(statement) {}
    ~CStatementReset()
    {
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
    }
    CStatementReset(const CStatementReset&) = delete;
    CStatementReset& operator=(const CStatementReset&) = delete;

private:
    sqlite3_stmt* m_statement;
};

std::string LookupSql(const CWalkStage& stage)
{
    // The walk compares the 32 bits it reads from the column, so a RefID stored as a negative number
    // (by a writer that used a signed format) is matched under both of its spellings.
    std::string sql = std::string("SELECT * FROM ") + stage.table + " WHERE RefID IN (?1, ?2)";
    if (stage.condition)
        sql += std::string(" AND ") + stage.condition;
    return sql;
}

} // namespace

CObjectFinder::CObjectFinder(CDataLayer& layer) : m_layer(layer), m_statements(kWalkStageCount) {}

CObjectFinder::~CObjectFinder() = default;

sqlite3_stmt* CObjectFinder::Statement(int stage)
{
    if (!m_statements[stage])
        m_statements[stage] = m_layer.SqlitePrepare(LookupSql(kWalkStages[stage]).c_str());
    return m_statements[stage].GetPtr();
}

std::unique_ptr<CBaseObject> CObjectFinder::Find(uint32_t refID)
{
    try {
        for (int stage = 0; stage < kWalkStageCount; ++stage) {
            sqlite3_stmt* statement = Statement(stage);
            const CStatementReset reset(statement);
            sqlite3_bind_int64(statement, 1, refID);
            sqlite3_bind_int64(statement, 2, static_cast<int32_t>(refID));
            // Stepped directly: the data layer's step runs a statement only once, and these run again.
            const int rc = sqlite3_step(statement);
            if (rc == SQLITE_ROW)
                return kWalkStages[stage].readRow(m_layer, statement);
            CDataLayerBase::ThrowIfError(rc);
        }
    } catch (...) {
        // A table the walk could not read ends the walk, and with it the search.
    }
    return nullptr;
}
