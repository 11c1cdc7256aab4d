/*
 * Maps a record's kind number to its own class, so that the data layer's per-class overloads can
 * be called on records held as CBaseObject. ForKind holds the one switch from kind to class;
 * Create uses it directly, and LoadByRefID, Save and Delete use it through WithType, so a new kind
 * is added only there.
 */
#include "RecordKinds.h"

#include "DataLayer.h"

#include <type_traits>

namespace {

// Calls `visit` with std::type_identity of the record class of a kind; `other` for a kind without one.
template <class Result, class Visit> Result ForKind(int kind, Result other, Visit visit)
{
    // Each case hands over a type tag, not an object, so visit can construct the class or cast to
    // it without having a record in hand.
    switch (kind) {
    case eItemCategory:
        return visit(std::type_identity<CCategory>());
    case eItemFood:
        return visit(std::type_identity<CFood>());
    case eItemExercise:
        return visit(std::type_identity<CExercise>());
    case eItemCustomMealItem:
        return visit(std::type_identity<CCustomMealItem>());
    case eItemProfile:
        return visit(std::type_identity<CProfile>());
    case eItemJournalEntry:
        return visit(std::type_identity<CJournalEntry>());
    case eItemActivity:
        return visit(std::type_identity<CActivity>());
    case eItemDeletion:
        return visit(std::type_identity<CDeletionInfo>());
    default:
        return other;
    }
}

// Calls `visit` with the record as its own class.
template <class Visit> int WithType(CBaseObject& record, Visit visit)
{
    // The cast is sound only when the record really is of the class its kind names; an unknown
    // kind gives 0, which is then the result of Save, Delete and LoadByRefID.
    return ForKind(record.GetObjType(), 0,
                   [&](auto type) { return visit(static_cast<typename decltype(type)::type&>(record)); });
}

template <class T> int SaveTyped(CDataLayer& layer, T& record)
{
    return layer.Save(&record, 0);
}

// For these two classes, these non-template overloads win over the template, and their Save takes
// more zero arguments.
int SaveTyped(CDataLayer& layer, CJournalEntry& record)
{
    return layer.Save(&record, 0, 0);
}

int SaveTyped(CDataLayer& layer, CActivity& record)
{
    return layer.Save(&record, 0, 0, 0);
}

} // namespace

std::unique_ptr<CBaseObject> CRecordKinds::Create(int kind)
{
    return ForKind(kind, std::unique_ptr<CBaseObject>(), [](auto type) -> std::unique_ptr<CBaseObject> {
        return std::make_unique<typename decltype(type)::type>();
    });
}

int CRecordKinds::LoadByRefID(CDataLayer& layer, CBaseObject& record)
{
    // A RefID of 0 stops before the data layer is asked, and the && turns any nonzero Load result
    // into 1.
    return record.GetRefID() != 0 && WithType(record, [&](auto& typed) { return layer.Load(&typed); });
}

int CRecordKinds::Save(CDataLayer& layer, CBaseObject& record)
{
    return WithType(record, [&](auto& typed) { return SaveTyped(layer, typed); });
}

int CRecordKinds::Delete(CDataLayer& layer, CBaseObject& record)
{
    return WithType(record, [&](auto& typed) { return layer.Delete(&typed); });
}
