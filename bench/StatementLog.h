#pragma once

#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// The statements that run on a connection while the log is alive, each with the rows it returned.
// A bare statement is the baseline of a data-layer call only while both run the same SQL and get the
// same rows back; comparing their logs keeps the baseline from drifting away from the data layer.
class CStatementLog
{
public:
    struct Entry
    {
        std::string sql;
        int rows = 0;
        bool operator==(const Entry&) const = default;
    };

    explicit CStatementLog(sqlite3* db);
    ~CStatementLog();
    CStatementLog(const CStatementLog&) = delete;
    CStatementLog& operator=(const CStatementLog&) = delete;

    const std::vector<Entry>& GetEntries() const { return m_entries; }
    // One line per statement: the rows, then the SQL.
    std::string Describe() const;

private:
    static int OnTrace(unsigned event, void* log, void* statement, void* detail);

    sqlite3* m_db;
    std::vector<Entry> m_entries;
    std::vector<sqlite3_stmt*> m_statements; // the statement of each entry, to count its rows
};
