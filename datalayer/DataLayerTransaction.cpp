#include "DataLayerTransaction.h"

#include "DataLayerBase.h"

#include <sqlite3.h>

#include <atomic>

namespace {

// Savepoint names only need to differ between guards that are open at the same time on a connection;
// a process-wide counter gives that without any state on the layer.
std::string NextSavepointName()
{
    static std::atomic<unsigned> counter{0};
    return "nlg_sp" + std::to_string(++counter);
}

} // namespace

CDataLayerTransaction::CDataLayerTransaction(CDataLayerBase& db) : m_db(db)
{
    if (!db.GetDB())
        db.ThrowOnFailure(SQLITE_MISUSE);
    if (sqlite3_get_autocommit(db.GetDB())) {
        db.SqliteExec("BEGIN IMMEDIATE");
    } else {
        std::string name = NextSavepointName();
        db.SqliteExec(("SAVEPOINT " + name).c_str());
        m_savepoint = std::move(name);
    }
}

CDataLayerTransaction::~CDataLayerTransaction()
{
    if (m_done)
        return;
    // Some failures (a full disk, an I/O error) end the whole transaction inside SQLite already; the
    // rollback then has nothing left to undo and its own failure means nothing.
    sqlite3* handle = m_db.GetDB();
    if (!handle || sqlite3_get_autocommit(handle))
        return;
    if (m_savepoint.empty()) {
        sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
    } else {
        const std::string undo = "ROLLBACK TO " + m_savepoint + "; RELEASE " + m_savepoint;
        sqlite3_exec(handle, undo.c_str(), nullptr, nullptr, nullptr);
    }
}

void CDataLayerTransaction::Commit()
{
    if (m_done)
        return;
    m_db.SqliteExec(m_savepoint.empty() ? "COMMIT" : ("RELEASE " + m_savepoint).c_str());
    m_done = true;
}
