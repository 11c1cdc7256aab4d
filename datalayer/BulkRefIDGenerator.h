#pragma once

#include "AutoPtr.h"

#include <cstdint>
#include <unordered_set>

class CDataLayerBase;
struct sqlite3_stmt;

// New RefIDs for work on many records at once: the upgrade of an old file, an import.
//
// CDataLayerBase::GenerateRefID waits 10 ms per identity so that two values made one after the other
// differ; across thousands of records that wait is the whole cost. This generator uses the same inputs
// (the file time, two random numbers, the tick count) without the wait, and gets uniqueness from checks
// instead: it starts a block of consecutive values there, taken only when no record table holds a value
// of the block (the look-up is prepared once, over the record tables that exist with a RefID column
// when the generator is made) and the block lies at or above the floor; from the block it hands out
// each value that it has neither handed out nor been told of (Reserve).
//
// A generator belongs to one connection and one unit of work; make it inside the transaction that
// writes the identities, so that no other process adds rows between the checks and the writes.
// Look-up failures are thrown as CDataLayerException.
class CBulkRefIDGenerator
{
public:
    // floor: the lowest value to hand out (the upgrade keeps below-factory values for factory items).
    explicit CBulkRefIDGenerator(CDataLayerBase& db, uint32_t floor = 1);
    ~CBulkRefIDGenerator();
    CBulkRefIDGenerator(const CBulkRefIDGenerator&) = delete;
    CBulkRefIDGenerator& operator=(const CBulkRefIDGenerator&) = delete;

    uint32_t Next();
    // Marks a value that a record takes from elsewhere (a factory RefID) as used, so that Next() never
    // returns it. False when it was already handed out or reserved: the record must take Next() instead.
    bool Reserve(uint32_t refID);

private:
    // True when a record table holds a RefID from first to last.
    bool IsInATable(uint32_t first, uint32_t last);

    // Identities are handed out from blocks of consecutive values that no table holds.
    static constexpr uint32_t kBlock = 256;

    CDataLayerBase& m_db;
    uint32_t m_floor;
    CAutoPtr<sqlite3_stmt> m_lookup;
    uint32_t m_blockNext = 0;
    uint32_t m_blockLeft = 0;
    std::unordered_set<uint32_t> m_used;
};
