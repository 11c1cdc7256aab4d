#pragma once

#include "AutoPtr.h"

#include <cstddef>
#include <cstdint>
#include <new>

// Record type codes. The numbers are stored and synchronised: the sync provider dispatches on them.
enum eNLItemType : int32_t
{
    eItemUnknown = -1,
    eItemCategory = 0,
    eItemFood = 1,
    eItemExercise = 2,
    eItemCustomMealItem = 3,
    eItemProfile = 4,
    eItemJournalEntry = 5,
    eItemActivity = 6,
    eItemDeletion = 7,
};

// The base of every stored item. Records are plain value holders: copying one shares its texts (they are
// never changed in place, only replaced), so copies are cheap and never see each other's edits.
class CBaseObject
{
public:
    virtual ~CBaseObject() = default;
    virtual eNLItemType GetObjType() const = 0;

    // Records that go into an owning list are freed through a CAutoPtr<CBaseObject>; allocating them
    // through the class keeps allocation and release paired whichever derived class is freed.
    static void* operator new(std::size_t size) { return ::operator new(size); }
    static void operator delete(void* p) noexcept { ::operator delete(p); }

    int GetID() const { return m_id; }
    void SetID(int id) { m_id = id; }
    const wchar_t* GetDescription() const { return TextOf(m_description); }
    void SetDescription(const wchar_t* text) { SetText(m_description, text); }
    uint32_t GetRefID() const { return m_refId; }
    void SetRefID(uint32_t refId) { m_refId = refId; }
    double GetDateCreated() const { return m_dateCreated; }
    void SetDateCreated(double date) { m_dateCreated = date; }
    double GetDateModified() const { return m_dateModified; }
    void SetDateModified(double date) { m_dateModified = date; }

    // Row numbers start at 1; 0 (or anything below) means the record never reached the database.
    int IsSaved() const { return m_id > 0; }

protected:
    CBaseObject() = default;
    // Protected so that a record of one kind can't be assigned over one of another kind through the base.
    CBaseObject(const CBaseObject&) = default;
    CBaseObject& operator=(const CBaseObject&) = default;

    // An unset text reads as "", so callers never have to test for null.
    static const wchar_t* TextOf(const CAutoPtr<wchar_t>& text)
    {
        const wchar_t* p = text.GetPtr();
        return p ? p : L"";
    }
    // Replaces the buffer with a private copy; copies of the record keep the old one.
    static void SetText(CAutoPtr<wchar_t>& field, const wchar_t* text);

private:
    int m_id = 0;
    CAutoPtr<wchar_t> m_description;
    uint32_t m_refId = 0;
    double m_dateCreated = 0;
    double m_dateModified = 0;
};
