#include "RecordKinds.h"

#include "DataLayer.h"

namespace {

// Calls `visit` with the record as its own class.
template <class Visit> int WithType(CBaseObject& record, Visit visit)
{
    switch (record.GetObjType()) {
    case eItemCategory:
        return visit(static_cast<CCategory&>(record));
    case eItemFood:
        return visit(static_cast<CFood&>(record));
    case eItemExercise:
        return visit(static_cast<CExercise&>(record));
    case eItemCustomMealItem:
        return visit(static_cast<CCustomMealItem&>(record));
    case eItemProfile:
        return visit(static_cast<CProfile&>(record));
    case eItemJournalEntry:
        return visit(static_cast<CJournalEntry&>(record));
    case eItemActivity:
        return visit(static_cast<CActivity&>(record));
    case eItemDeletion:
        return visit(static_cast<CDeletionInfo&>(record));
    default:
        return 0;
    }
}

template <class T> int SaveTyped(CDataLayer& layer, T& record)
{
    return layer.Save(&record, 0);
}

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
    switch (kind) {
    case eItemCategory:
        return std::make_unique<CCategory>();
    case eItemFood:
        return std::make_unique<CFood>();
    case eItemExercise:
        return std::make_unique<CExercise>();
    case eItemCustomMealItem:
        return std::make_unique<CCustomMealItem>();
    case eItemProfile:
        return std::make_unique<CProfile>();
    case eItemJournalEntry:
        return std::make_unique<CJournalEntry>();
    case eItemActivity:
        return std::make_unique<CActivity>();
    case eItemDeletion:
        return std::make_unique<CDeletionInfo>();
    default:
        return nullptr;
    }
}

int CRecordKinds::LoadByRefID(CDataLayer& layer, CBaseObject& record)
{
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
