#pragma once

// Read-only view of a list of records, the form in which calculations receive them.
template <class T> class IBizObjectList
{
public:
    virtual int GetCount() const = 0;
    // The record at the index, or null when the index is out of range.
    virtual const T* Get(int index) const = 0;

protected:
    ~IBizObjectList() = default;
};
