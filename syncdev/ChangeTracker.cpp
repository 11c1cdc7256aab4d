#include "ChangeTracker.h"

#include "DataLayer.h"
#include "ObjectEnumerator.h"
#include "ObjectFinder.h"
#include "ProviderRegistry.h"
#include "SyncConnection.h"

#include <LibraryMessageBox.h>

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <unordered_set>
#include <vector>

namespace {

struct CObjectLists
{
    std::vector<OBJID> unchanged;
    std::vector<OBJID> changed;
};

// The RefIDs of the walk's rows (or, with `refID`, of that one row) stored later than `since`. Throws
// CDataLayerException when a table can't be read.
void CollectChanged(CDataLayer& layer, double since, std::unordered_set<uint32_t>& changed,
                    const uint32_t* refID = nullptr)
{
    for (int i = 0; i < kWalkStageCount; ++i) {
        CAutoPtr<sqlite3_stmt> rows =
            layer.SqlitePrepare(ChangedSinceSql(kWalkStages[i], since, refID != nullptr).c_str());
        if (refID) {
            sqlite3_bind_int64(rows.GetPtr(), 1, *refID);
            sqlite3_bind_int64(rows.GetPtr(), 2, static_cast<int32_t>(*refID));
        }
        while (layer.SqliteStep(rows.GetPtr()))
            changed.insert(static_cast<uint32_t>(sqlite3_column_int64(rows.GetPtr(), 0)));
    }
}

// False when a table could not be read: a partial list would make the records of the tables not read
// look deleted, or (after the end of the synchronisation) synchronised.
bool WalkAll(CDataLayer& layer, double lastSync, CObjectLists& lists)
{
    std::vector<OBJID> all;
    CObjectEnumerator enumerator(layer);
    const CBaseObject* record = nullptr;
    for (HRESULT hr = enumerator.EnumerateFirst(record); hr == S_OK; hr = enumerator.EnumerateNext(record))
        all.push_back(record->GetRefID());
    if (enumerator.Failed())
        return false;
    // Changes are decided on the dates as stored: a record of some kinds holds its date as a single,
    // minutes away from what the database holds. A row changed since the walk read it counts as changed
    // now and again at the next synchronisation, which is what it is then.
    std::unordered_set<uint32_t> changed;
    try {
        CollectChanged(layer, lastSync, changed);
    } catch (const CDataLayerException&) {
        return false;
    }
    for (OBJID oid : all)
        (changed.contains(oid) ? lists.changed : lists.unchanged).push_back(oid);
    return true;
}

// The provider says why the objects can't be listed; the service's user sees it.
HRESULT Refuse(HRESULT hr, const std::string& reason)
{
    platform::LibraryMessageBox(reason, CSyncConnection::kErrorCaption,
                                platform::kMbOk | platform::kMbIconError);
    return hr;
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
            return Refuse(m_connection.GetFailure(), m_connection.GetFailureText());
        find->cChg = find->cUnChg = find->cbVolumeID = 0;
        find->poid = nullptr;
        find->lpbVolumeID = nullptr;
        CObjectLists lists;
        if (!WalkAll(m_connection.GetLayer(), CProviderRegistry::ReadLastSyncTime(m_partnerBit), lists)) {
            if (CDatabaseCheck::IsBusy(sqlite3_errcode(m_connection.GetLayer().GetDB())))
                return Refuse(E_DATABASE_BUSY, CSyncConnection::kBusyText);
            return Refuse(E_FAIL, "Not every table of the database could be read.");
        }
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
    bool changed = false;
    if (!deleted) {
        if (!m_connection.Reopen() || !m_connection.GetFinder().Find(notify->oidObject))
            return FALSE;
        std::unordered_set<uint32_t> rows;
        try {
            CollectChanged(m_connection.GetLayer(), CProviderRegistry::ReadLastSyncTime(m_partnerBit), rows,
                           &notify->oidObject);
        } catch (const CDataLayerException&) {
            return FALSE;
        }
        changed = !rows.empty();
    }
    // Changes are decided by dates, so there is no change flag to clear.
    if (notify->uFlags & kNotifyClearChange)
        return FALSE;
    notify->poid = &notify->oidObject;
    if (deleted)
        notify->cOidDel = 1;
    else if (changed)
        notify->cOidChg = 1;
    return TRUE;
}
