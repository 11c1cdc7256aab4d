/*
 * Wraps one synchronisation with the provider. The constructor gets the object type's handler for
 * a partner, and FindObjects copies the provider's list and then hands it back. Each read or write
 * brackets the handler call with Setup and Reset on a fresh REPLSETUP. End reports the end of the
 * synchronisation, and the destructor releases the handler and initialises with nulls to let the
 * type go.
 */
#include "SyncSession.h"

#include <sstream>
#include <stdexcept>

namespace {

std::string Hex(HRESULT hr)
{
    std::ostringstream text;
    text << "0x" << std::hex << static_cast<uint32_t>(hr);
    return text.str();
}

} // namespace

CSyncSession::CSyncSession(CProviderLibrary& library, uint32_t partner) : m_library(library)
{
    // A refusal and a null handler both throw, so m_handler is set for the whole life of a
    // session, which the destructor relies on.
    if (!m_library.InitObjType(kNlgObjectType, &m_handler, partner) || !m_handler)
        throw std::runtime_error("the provider refused to synchronise its objects");
}

CSyncSession::~CSyncSession()
{
    m_handler->Release();
    m_library.InitObjType(nullptr, nullptr, 0);
}

CDeviceObjects CSyncSession::FindObjects()
{
    FINDOBJINFO find{};
    const HRESULT hr = m_library.FindObjects(&find);
    if (hr == E_DATABASE_BUSY)
        throw std::runtime_error("the database is locked by another program (" + Hex(hr) +
                                 "); nothing was synchronised");
    if (hr == E_DATABASE_NOT_CURRENT)
        throw std::runtime_error("the database is not a current Nutrilog database (" + Hex(hr) +
                                 "); nothing was synchronised and the file was left as it is");
    if (hr != S_OK)
        throw std::runtime_error("the provider could not list its objects (" + Hex(hr) +
                                 "); is the program's database there?");
    CDeviceObjects objects;
    // The array holds the unchanged ids first, then the changed ones: with cUnChg 3 and cChg 2,
    // entries 0 to 2 are unchanged and 3 to 4 changed.
    if (find.poid) {
        objects.unchanged.assign(find.poid, find.poid + find.cUnChg);
        objects.changed.assign(find.poid + find.cUnChg, find.poid + find.cUnChg + find.cChg);
    }
    // A second call with this flag gives the list back to the provider; the ids were copied above
    // before it.
    find.uFlags = kFindDoneWithList;
    m_library.FindObjects(&find);
    return objects;
}

HRESULT CSyncSession::GetPacket(OBJID oid, std::vector<uint8_t>& packet)
{
    REPLSETUP setup{sizeof(REPLSETUP), TRUE, 0, oid, 0};
    m_handler->Setup(&setup);
    const uint8_t* data = nullptr;
    uint32_t size = 0;
    const HRESULT hr = m_handler->GetPacket(&data, &size, kRecommendedPacketSize);
    // Bytes are copied only when the call reports the last packet and gave a buffer; otherwise
    // packet is left as the caller passed it.
    if (hr == S_LAST_PACKET && data)
        packet.assign(data, data + size);
    m_handler->Reset(&setup);
    return hr;
}

HRESULT CSyncSession::SetPacket(const std::vector<uint8_t>& packet, OBJID oid, bool isNew)
{
    REPLSETUP setup{sizeof(REPLSETUP), FALSE, isNew ? kSetupNewObject : 0, oid, 0};
    m_handler->Setup(&setup);
    const HRESULT hr = m_handler->SetPacket(packet.data(), static_cast<uint32_t>(packet.size()));
    m_handler->Reset(&setup);
    return hr;
}

HRESULT CSyncSession::DeleteObject(OBJID oid)
{
    REPLSETUP setup{sizeof(REPLSETUP), FALSE, 0, oid, 0};
    return m_handler->DeleteObj(&setup);
}

void CSyncSession::End()
{
    m_library.ReportStatus(kNlgObjectType, kStatusEndSync, 0);
}
