#pragma once

#include "AutoPtr.h"
#include "BaseObject.h"

#include <vector>

// An owning list of records in insertion order. Clearing or destroying the list frees its records,
// except those that another CAutoPtr still shares.
class CObjectList
{
public:
    void Add(CAutoPtr<CBaseObject> record);
    // The record at the index, or null when the index is out of range.
    CBaseObject* Get(int index);
    const CBaseObject* Get(int index) const;
    int GetCount() const { return static_cast<int>(m_records.size()); }
    void Clear() { m_records.clear(); }

private:
    std::vector<CAutoPtr<CBaseObject>> m_records;
};
