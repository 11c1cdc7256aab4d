#pragma once

#include "ProviderLibrary.h"

#include <cstdint>
#include <vector>

// What the device lists: every object, the unchanged ones apart from those changed since the last
// synchronisation with the partner.
struct CDeviceObjects
{
    std::vector<OBJID> unchanged;
    std::vector<OBJID> changed;
};

// One synchronisation with the provider, in the service's order: the object type is initialised for a
// partner, objects are listed, read, written and deleted through the provider's handler, and End reports
// the end of the synchronisation. The object type is let go when the session goes.
class CSyncSession
{
public:
    static constexpr uint32_t kRecommendedPacketSize = 4096;

    // Throws std::runtime_error when the provider refuses the object type.
    CSyncSession(CProviderLibrary& library, uint32_t partner);
    ~CSyncSession();
    CSyncSession(const CSyncSession&) = delete;
    CSyncSession& operator=(const CSyncSession&) = delete;

    // Throws std::runtime_error when the provider can't list its objects.
    CDeviceObjects FindObjects();
    // S_LAST_PACKET with the object's bytes, or the provider's failure.
    HRESULT GetPacket(OBJID oid, std::vector<uint8_t>& packet);
    // Stores an object as new (isNew) or over the existing one.
    HRESULT SetPacket(const std::vector<uint8_t>& packet, OBJID oid, bool isNew);
    HRESULT DeleteObject(OBJID oid);
    void End();

private:
    CProviderLibrary& m_library;
    IReplObjHandler* m_handler = nullptr;
};
