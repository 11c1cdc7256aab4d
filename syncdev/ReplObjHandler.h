#pragma once

#include "PropertyPacket.h"
#include "ReplService.h"

#include <atomic>
#include <memory>
#include <vector>

class CBaseObject;
class CSyncConnection;

// Moves single records between the database and the service as property packets: GetPacket reads the
// record that the read setup names, SetPacket stores a received one, DeleteObj removes one. Records are
// found as the walk finds them (CObjectFinder).
class CReplObjHandler final : public IReplObjHandler
{
public:
    // Made with one reference, which the caller owns.
    explicit CReplObjHandler(CSyncConnection& connection) : m_connection(connection) {}

    HRESULT QueryInterface(const IID& iid, void** object) override;
    uint32_t AddRef() override;
    uint32_t Release() override;
    HRESULT Setup(REPLSETUP* setup) override;
    HRESULT Reset(REPLSETUP* setup) override;
    HRESULT GetPacket(const uint8_t** data, uint32_t* size, uint32_t recommendedSize) override;
    HRESULT SetPacket(const uint8_t* data, uint32_t size) override;
    HRESULT DeleteObj(REPLSETUP* setup) override;

private:
    static constexpr uint32_t kProbeCapacity = 4096;

    ~CReplObjHandler() = default;

    HRESULT BuildPacket(OBJID oid, uint32_t recommendedSize);
    HRESULT ReceivePacket(const uint8_t* data, uint32_t size);
    HRESULT MakeRecord(const CProperty& kind, std::unique_ptr<CBaseObject>& record);
    HRESULT StoreRecord(CBaseObject& record, const std::vector<CProperty>& properties);
    HRESULT ResolveRefID(CBaseObject& record, const CProperty* refID);
    static bool FitsOnePacket(const CBaseObject& record);
    HRESULT RemoveObject(OBJID oid);

    CPropertyPacket m_packet;
    std::atomic<int32_t> m_references{1};
    REPLSETUP* m_writeSetup = nullptr;
    REPLSETUP* m_readSetup = nullptr;
    CSyncConnection& m_connection;
};
