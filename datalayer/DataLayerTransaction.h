#pragma once

#include <string>

class CDataLayerBase;

// Makes a group of writes one unit: all of them reach the file, or none does.
//
// The outermost guard on a connection begins an immediate transaction (so that the write lock is taken
// at once and a busy file fails before anything is written); a guard made while a transaction is
// already open, by another guard or by the caller's own BeginTransaction, opens a savepoint inside it
// instead. So a guarded operation can run alone or as part of a larger unit such as a whole import.
//
// Commit() makes the writes since the constructor final (at the outermost level) or folds them into
// the enclosing transaction (a savepoint). A guard that is destroyed without a successful Commit() —
// an exception on the way, an early return — rolls back exactly its own writes and leaves an enclosing
// transaction open and usable.
//
// Like the layer's statement primitives, the constructor and Commit() throw CDataLayerException when
// SQLite refuses (the failure is recorded on the layer as its last error); the destructor never throws.
class CDataLayerTransaction
{
public:
    explicit CDataLayerTransaction(CDataLayerBase& db);
    ~CDataLayerTransaction();
    CDataLayerTransaction(const CDataLayerTransaction&) = delete;
    CDataLayerTransaction& operator=(const CDataLayerTransaction&) = delete;

    void Commit();
    // Whether this guard opened a savepoint inside an enclosing transaction.
    bool IsNested() const { return !m_savepoint.empty(); }

private:
    CDataLayerBase& m_db;
    std::string m_savepoint;
    bool m_done = false;
};
