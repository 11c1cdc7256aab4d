/*
 * Logs each statement a connection runs and the rows it returns, through SQLite's trace hook,
 * which the constructor installs and the destructor removes. Entries and statement pointers grow
 * together, so a row event finds its entry at the index of its statement.
 */
#include "StatementLog.h"

#include <sqlite3.h>

CStatementLog::CStatementLog(sqlite3* db) : m_db(db)
{
    // A connection holds one trace callback, so a second log alive on it replaces this one's.
    sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT | SQLITE_TRACE_ROW, &CStatementLog::OnTrace, this);
}

CStatementLog::~CStatementLog()
{
    // Cleared so SQLite never calls back into a destroyed log.
    sqlite3_trace_v2(m_db, 0, nullptr, nullptr);
}

std::string CStatementLog::Describe() const
{
    std::string text;
    for (const Entry& entry : m_entries)
        text += "  " + std::to_string(entry.rows) + " rows: " + entry.sql + "\n";
    return text;
}

int CStatementLog::OnTrace(unsigned event, void* context, void* statement, void* detail)
{
    auto* log = static_cast<CStatementLog*>(context);
    auto* running = static_cast<sqlite3_stmt*>(statement);
    if (event == SQLITE_TRACE_STMT) {
        log->m_entries.push_back({static_cast<const char*>(detail), 0});
        log->m_statements.push_back(running);
    } else if (event == SQLITE_TRACE_ROW) {
        // A finalized statement's address may come back for a later one, so the latest entry counts.
        for (size_t i = log->m_statements.size(); i-- > 0;) {
            if (log->m_statements[i] == running) {
                ++log->m_entries[i].rows;
                break;
            }
        }
    }
    return 0;
}
