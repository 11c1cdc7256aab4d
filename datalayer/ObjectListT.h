#pragma once

#include "AutoPtr.h"
#include "IBizObjectList.h"
#include "ObjectList.h"

#include <type_traits>

// A typed owning list: every list load of the data layer fills one. It holds only records of type T,
// which is what makes handing them out as T* safe.
//
// Ownership: Add(T*) takes a record made with new and owns it from then on (should the list be unable to
// take it, the record is freed and std::bad_alloc thrown, so it never leaks). A record held in a
// CAutoPtr<T> is handed over with Add(std::move(ptr)): the list takes the record out of that pointer,
// and every pointer that shared it reads null afterwards, as after CAutoPtr::Disown.
template <class T> class CObjectListT final : public IBizObjectList<T>
{
    static_assert(std::is_base_of_v<CBaseObject, T>, "lists hold records");

public:
    void Add(T* record) { m_list.Add(CAutoPtr<CBaseObject>(record)); }
    void Add(CAutoPtr<T>&& record) { Add(record.Disown()); }

    int GetCount() const override { return m_list.GetCount(); }
    const T* Get(int index) const override { return static_cast<const T*>(m_list.Get(index)); }
    T* Get(int index) { return static_cast<T*>(m_list.Get(index)); }
    void Clear() { m_list.Clear(); }

private:
    CObjectList m_list;
};
