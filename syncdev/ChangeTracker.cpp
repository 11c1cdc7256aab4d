#include "ChangeTracker.h"

#include "DataLayer.h"
#include "ObjectEnumerator.h"
#include "ObjectFinder.h"
#include "ProviderRegistry.h"
#include "SyncConnection.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

struct CObjectLists
{
    std::vector<OBJID> unchanged;
    std::vector<OBJID> changed;
};

CObjectLists WalkAll(CDataLayer& layer, double lastSync)
{
    // A table that can't be read ends the walk; what was met until then is still the answer.
    CObjectLists lists;
    CObjectEnumerator enumerator(layer);
    const CBaseObject* record = nullptr;
    for (HRESULT hr = enumerator.EnumerateFirst(record); hr == S_OK; hr = enumerator.EnumerateNext(record))
        (record->GetDateModified() > lastSync ? lists.changed : lists.unchanged)
            .push_back(record->GetRefID());
    return lists;
}

} // namespace

HRESULT CChangeTracker::FindObjects(FINDOBJINFO* find)
{
    if (!find)
        return E_INVALIDARG;
    if (find->uFlags & kFindDoneWithList) {
        std::free(find->poid);
        find->poid = nullptr;
        return S_OK;
    }
    try {
        if (!m_connection.Reopen())
            return E_FAIL;
        find->cChg = find->cUnChg = find->cbVolumeID = 0;
        find->poid = nullptr;
        find->lpbVolumeID = nullptr;
        const CObjectLists lists =
            WalkAll(m_connection.GetLayer(), CProviderRegistry::ReadLastSyncTime(m_partnerBit));
        find->cUnChg = static_cast<uint32_t>(lists.unchanged.size());
        find->cChg = static_cast<uint32_t>(lists.changed.size());
        const size_t total = lists.unchanged.size() + lists.changed.size();
        if (total == 0)
            return S_OK;
        // Allocated the way the service's lists are, and freed by us when the service is done with it.
        auto* ids = static_cast<OBJID*>(std::calloc(total, sizeof(OBJID)));
        if (!ids)
            return E_OUTOFMEMORY;
        std::copy(lists.unchanged.begin(), lists.unchanged.end(), ids);
        std::copy(lists.changed.begin(), lists.changed.end(), ids + lists.unchanged.size());
        find->poid = ids;
        return S_OK;
    } catch (...) {
        return E_OUTOFMEMORY; // the lists could not be held
    }
}

BOOL CChangeTracker::ObjectNotify(OBJNOTIFY* notify)
{
    if (!notify || notify->cbStruct < kMinObjNotifySize ||
        !(notify->uFlags & (kNotifyRecord | kNotifyClearChange)))
        return FALSE;
    const bool deleted = notify->uFlags & kNotifyDeleted;
    double modified = 0;
    if (!deleted) {
        if (!m_connection.Reopen())
            return FALSE;
        const auto record = m_connection.GetFinder().Find(notify->oidObject);
        if (!record)
            return FALSE;
        modified = record->GetDateModified();
    }
    // Changes are decided by dates, so there is no change flag to clear.
    if (notify->uFlags & kNotifyClearChange)
        return FALSE;
    notify->poid = &notify->oidObject;
    if (deleted)
        notify->cOidDel = 1;
    else if (modified > CProviderRegistry::ReadLastSyncTime(m_partnerBit))
        notify->cOidChg = 1;
    return TRUE;
}
