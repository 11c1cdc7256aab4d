/*
 * Keeps records in a vector of CAutoPtrs; both Get overloads share one bounds check that returns
 * null outside 0 to count minus 1.
 */
#include "ObjectList.h"

#include <utility>

void CObjectList::Add(CAutoPtr<CBaseObject> record)
{
    m_records.push_back(std::move(record));
}

CBaseObject* CObjectList::Get(int index)
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_records[static_cast<size_t>(index)].GetPtr();
}

const CBaseObject* CObjectList::Get(int index) const
{
    return const_cast<CObjectList*>(this)->Get(index);
}
