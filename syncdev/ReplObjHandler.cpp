#include "ReplObjHandler.h"

#include "DataLayer.h"
#include "ObjectFinder.h"
#include "RecordKinds.h"
#include "RecordProperties.h"
#include "SyncConnection.h"

// ---- reference counting ----

HRESULT CReplObjHandler::QueryInterface(const IID&, void** object)
{
    if (!object)
        return E_INVALIDARG;
    *object = this;
    AddRef();
    return S_OK;
}

uint32_t CReplObjHandler::AddRef()
{
    return static_cast<uint32_t>(++m_references);
}

uint32_t CReplObjHandler::Release()
{
    const int32_t left = --m_references;
    if (left == 0)
        delete this;
    return static_cast<uint32_t>(left);
}

// ---- setups ----

HRESULT CReplObjHandler::Setup(REPLSETUP* setup)
{
    if (!setup)
        return E_INVALIDARG;
    (setup->fRead ? m_readSetup : m_writeSetup) = setup;
    return S_OK;
}

HRESULT CReplObjHandler::Reset(REPLSETUP* setup)
{
    if (!setup)
        return E_INVALIDARG;
    if (setup->fRead)
        m_packet.Free();
    return S_OK;
}

// ---- sending ----

HRESULT CReplObjHandler::GetPacket(const uint8_t** data, uint32_t* size, uint32_t recommendedSize)
{
    if (!data || !size)
        return E_INVALIDARG;
    *data = nullptr;
    *size = 0;
    if (!m_readSetup || !m_connection.Open())
        return E_FAIL;
    const HRESULT hr = BuildPacket(m_readSetup->oid, recommendedSize);
    if (hr == S_LAST_PACKET) {
        *data = m_packet.GetData();
        *size = m_packet.GetUsedSize();
    }
    return hr;
}

HRESULT CReplObjHandler::BuildPacket(OBJID oid, uint32_t recommendedSize)
{
    try {
        if (m_packet.Start(recommendedSize) != S_OK)
            return E_OUTOFMEMORY;
        const auto record = m_connection.GetFinder().Find(oid);
        if (!record)
            return E_OBJECT_NOT_FOUND;
        if (CRecordProperties::AppendAll(m_packet, *record) != S_OK)
            return E_OUTOFMEMORY;
        return S_LAST_PACKET; // every record fits in one packet
    } catch (...) {
        return E_FAIL;
    }
}

// ---- receiving ----

HRESULT CReplObjHandler::SetPacket(const uint8_t* data, uint32_t size)
{
    if (!m_writeSetup || !m_connection.Open())
        return E_FAIL;
    try {
        const CSyncConnection::CStampedWrites stamped(m_connection);
        return ReceivePacket(data, size);
    } catch (...) {
        return E_OBJECT_REFUSED;
    }
}

HRESULT CReplObjHandler::ReceivePacket(const uint8_t* data, uint32_t size)
{
    // The whole packet is read before anything is stored, and never past the bytes the service gave.
    CPropertyPacket reader;
    reader.Attach(data, size);
    uint32_t count = 0;
    if (!reader.ReadCount(count))
        return E_OBJECT_REFUSED;
    if (count == 0)
        return E_FAIL; // it does not start with the record kind
    CProperty kind;
    if (!reader.ReadNext(kind))
        return E_OBJECT_REFUSED;
    if (kind.id != CRecordProperties::kKind)
        return E_FAIL;
    // Each property takes at least 4 bytes, so a count beyond the bytes fails before it costs memory.
    std::vector<CProperty> properties;
    for (uint32_t i = 1; i < count; ++i)
        if (!reader.ReadNext(properties.emplace_back()))
            return E_OBJECT_REFUSED;
    std::unique_ptr<CBaseObject> record;
    if (const HRESULT hr = MakeRecord(kind, record); hr != S_OK)
        return hr;
    return StoreRecord(*record, properties);
}

HRESULT CReplObjHandler::MakeRecord(const CProperty& kind, std::unique_ptr<CBaseObject>& record)
{
    if (m_writeSetup->dwFlags & kSetupNewObject) {
        // Deletion records only travel from the device to the desktop.
        if (kind.integer < eItemCategory || kind.integer > eItemActivity)
            return E_FAIL;
        record = CRecordKinds::Create(kind.integer);
        return S_OK;
    }
    // An existing record keeps its own kind, whatever the packet says.
    record = m_connection.GetFinder().Find(m_writeSetup->oid);
    return record ? S_OK : E_OBJECT_REFUSED;
}

HRESULT CReplObjHandler::StoreRecord(CBaseObject& record, const std::vector<CProperty>& properties)
{
    const CProperty* refID = nullptr;
    for (const CProperty& property : properties) {
        if (property.id == CRecordProperties::kRefID)
            refID = &property;
        else
            CRecordProperties::Apply(record, property);
    }
    if (const HRESULT hr = ResolveRefID(record, refID); hr != S_OK)
        return hr;
    if (!FitsOnePacket(record))
        return E_OBJECT_REFUSED;
    if (!CRecordKinds::Save(m_connection.GetLayer(), record))
        return E_OBJECT_REFUSED;
    if (m_writeSetup->dwFlags & kSetupNewObject)
        m_writeSetup->oidNew = record.GetRefID();
    return S_OK;
}

// Whatever is stored must be able to travel back: a record whose own packet would pass the format's
// ceiling could never be sent again. (The packet received may be smaller than the record's own: the
// record sends properties that it doesn't take on receipt.)
bool CReplObjHandler::FitsOnePacket(const CBaseObject& record)
{
    CPropertyPacket packet;
    return packet.Start(kProbeCapacity) == S_OK && CRecordProperties::AppendAll(packet, record) == S_OK;
}

// Identities stay unique across all tables, because every look-up finds a record by its RefID alone.
HRESULT CReplObjHandler::ResolveRefID(CBaseObject& record, const CProperty* refID)
{
    const uint32_t value = refID ? static_cast<uint32_t>(refID->integer) : 0;
    if (!(m_writeSetup->dwFlags & kSetupNewObject)) {
        // Saving updates the row of the record's RefID: another RefID would write over another row.
        return !refID || value == record.GetRefID() ? S_OK : E_OBJECT_REFUSED;
    }
    record.SetRefID(value);
    if (value == 0)
        return S_OK; // the data layer makes one up
    // A new object that the device holds already, filtered out of the walk or not, overwrites its row
    // instead of failing on the RefID's uniqueness; one that another kind of record holds is refused.
    const auto existing = CRecordKinds::Create(record.GetObjType());
    existing->SetRefID(value);
    if (CRecordKinds::LoadByRefID(m_connection.GetLayer(), *existing)) {
        record.SetID(existing->GetID());
        return S_OK;
    }
    return m_connection.GetLayer().IsRefIDInUse(value) ? E_OBJECT_REFUSED : S_OK;
}

// ---- deleting ----

HRESULT CReplObjHandler::DeleteObj(REPLSETUP* setup)
{
    if (!setup)
        return E_INVALIDARG;
    const HRESULT hr = m_connection.Open() ? RemoveObject(setup->oid) : E_FAIL;
    m_connection.Close();
    return hr;
}

HRESULT CReplObjHandler::RemoveObject(OBJID oid)
{
    try {
        const CSyncConnection::CStampedWrites stamped(m_connection);
        const auto record = m_connection.GetFinder().Find(oid);
        if (!record)
            return S_OK; // gone already, or never one of ours
        return CRecordKinds::Delete(m_connection.GetLayer(), *record) ? S_OK : E_FAIL;
    } catch (...) {
        return E_FAIL;
    }
}
