#pragma once

// The interface between the synchronisation service and a provider library such as ours: result codes,
// the structures the service hands to the provider's entry points, the object handler, and the entry
// points themselves. Wide text is UTF-16 (char16_t) whatever the width of wchar_t, because the same bytes
// travel between the service and the desktop partner. Layouts are fixed by the static_asserts below; a
// service fills cbStruct with the size it was built with, and the provider refuses sizes it doesn't know.
#include <cstddef>
#include <cstdint>

using HRESULT = int32_t;
using BOOL = int32_t;
// An object's identifier: the record's RefID, the same in every database that holds the record.
using OBJID = uint32_t;

inline constexpr BOOL FALSE = 0;
inline constexpr BOOL TRUE = 1;

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
inline constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
inline constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
// GetPacket: this was the object's last (with us, its only) packet.
inline constexpr HRESULT S_LAST_PACKET = 0x00140001;
// SetPacket: the received object was not stored.
inline constexpr HRESULT E_OBJECT_REFUSED = static_cast<HRESULT>(0x80140100u);
// GetPacket: there is no object with the identifier asked for.
inline constexpr HRESULT E_OBJECT_NOT_FOUND = static_cast<HRESULT>(0x80140101u);

// FindObjects: the database is locked by another process past the wait, so not every table could be read.
inline constexpr HRESULT E_DATABASE_BUSY = static_cast<HRESULT>(0x800700AAu);
// FindObjects: the file is no database of the version this provider synchronises; nothing was written.
inline constexpr HRESULT E_DATABASE_NOT_CURRENT = static_cast<HRESULT>(0x8007000Bu);

// The one object type of our provider: the whole database.
inline constexpr char16_t kNlgObjectType[] = u"NLG";
inline constexpr size_t kMaxObjTypeName = 100;
inline constexpr size_t kMaxPathName = 260;
inline constexpr size_t kMaxObjTypeInfoName = 80;

// 100 ns units since 1601-01-01, UTC, in two halves so that the structures have no 8-byte alignment.
struct FILETIME
{
    uint32_t dwLowDateTime;
    uint32_t dwHighDateTime;
};

struct IID
{
    uint32_t data1;
    uint16_t data2;
    uint16_t data3;
    uint8_t data4[8];
};

// ---- GetObjTypeInfo ----

struct OBJTYPEINFO
{
    uint32_t cbStruct;                    // in: sizeof(OBJTYPEINFO)
    char16_t szObjType[kMaxObjTypeName];  // in: the object type asked about
    uint32_t uReserved;                   // the service's; the provider leaves it alone
    char16_t szName[kMaxObjTypeInfoName]; // out: where the objects live (our database path)
    uint32_t cObjects;                    // out: how many objects there are
    uint32_t cbAllObj;                    // out: bytes they take (our file size, low 32 bits)
    FILETIME ftLastModified;              // out: when they last changed (our file's write time)
};
static_assert(sizeof(OBJTYPEINFO) == 384);
static_assert(offsetof(OBJTYPEINFO, szName) == 208 && offsetof(OBJTYPEINFO, ftLastModified) == 376);

// ---- ObjectNotify ----

inline constexpr uint32_t kNotifyRecord = 0x8;       // the change concerns a record
inline constexpr uint32_t kNotifyDeleted = 0x20;     // the object was deleted
inline constexpr uint32_t kNotifyClearChange = 0x40; // a request to clear the object's change flag
inline constexpr uint32_t kMinObjNotifySize = 780;

struct OBJNOTIFY
{
    uint32_t cbStruct;                   // in: sizeof(OBJNOTIFY)
    char16_t szObjType[kMaxObjTypeName]; // in
    uint32_t uFlags;                     // in: kNotify*
    uint32_t uPartnerBit;                // in
    char16_t szName[kMaxPathName];       // in: the file concerned, for changes of files
    OBJID oidObject;                     // in: the record concerned
    OBJID oidParent;                     // in: its folder, for changes of files
    FILETIME ftModified;                 // in: the file's write time, for changes of files
    uint32_t cbFile;                     // in: the file's size, for changes of files
    uint32_t cOidChg;                    // out: how many identifiers in poid changed
    uint32_t cOidDel;                    // out: how many identifiers in poid were deleted
    OBJID* poid;                         // out: the identifiers
    uint32_t uReserved[4];               // room the service keeps for later use
};
static_assert(sizeof(OBJNOTIFY) >= kMinObjNotifySize);

// ---- FindObjects ----

inline constexpr uint32_t kFindDoneWithList = 0x2; // the service is done with the list it was given

struct FINDOBJINFO
{
    uint32_t uFlags;      // in: kFindDoneWithList, or 0 to ask for the list
    uint32_t cUnChg;      // out: unchanged identifiers at the start of poid
    uint32_t cChg;        // out: changed identifiers after them
    uint32_t cbVolumeID;  // out: always 0, the database has no volumes
    OBJID* poid;          // out: allocated by the provider, freed by it when the service is done
    uint8_t* lpbVolumeID; // out: always null
};

// ---- SyncData ----

inline constexpr uint32_t kSyncDataStoreID = 2;    // fSet FALSE: the desktop asks for the store identifier
inline constexpr uint32_t kSyncDataErrorText = 10; // fSet TRUE: the desktop sends an error text

struct SDREQUEST
{
    char16_t szObjType[kMaxObjTypeName];
    BOOL fSet;        // TRUE: the desktop sends data; FALSE: it asks for data
    uint32_t uCode;   // kSyncData*
    uint8_t* lpbData; // the data, or the buffer for the answer (may be null to ask for the size)
    uint32_t cbData;  // bytes in lpbData; set to the size of the answer
};

// ---- ReportStatus ----

inline constexpr uint32_t kStatusEndSync = 2;

// ---- the object handler ----

inline constexpr uint32_t kSetupNewObject = 0x2; // REPLSETUP::dwFlags: the object is new on this side

struct REPLSETUP
{
    uint32_t cbStruct;
    BOOL fRead;       // TRUE: the object goes to the desktop; FALSE: it comes from there
    uint32_t dwFlags; // kSetupNewObject
    OBJID oid;        // the object
    OBJID oidNew;     // out: the identifier a new object was stored under
};

// Moves single objects: GetPacket sends one to the desktop, SetPacket stores one received from there,
// DeleteObj removes one. The handler keeps the REPLSETUP pointers it is given (they are not copied), so
// the service keeps them alive until the matching Reset. Packet bytes from GetPacket stay valid until the
// next GetPacket, a Reset for reading or the handler's last Release.
class IReplObjHandler
{
public:
    virtual HRESULT QueryInterface(const IID& iid, void** object) = 0;
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;
    virtual HRESULT Setup(REPLSETUP* setup) = 0;
    virtual HRESULT Reset(REPLSETUP* setup) = 0;
    virtual HRESULT GetPacket(const uint8_t** data, uint32_t* size, uint32_t recommendedSize) = 0;
    virtual HRESULT SetPacket(const uint8_t* data, uint32_t size) = 0;
    virtual HRESULT DeleteObj(REPLSETUP* setup) = 0;

protected:
    // A handler goes with its last Release, never through delete.
    ~IReplObjHandler() = default;
};

// ---- the provider's entry points ----

#define NLGSYNC_EXPORT extern "C" __attribute__((visibility("default")))

NLGSYNC_EXPORT HRESULT DllRegisterServer();
NLGSYNC_EXPORT HRESULT DllUnregisterServer();
NLGSYNC_EXPORT BOOL InitObjType(const char16_t* objType, IReplObjHandler** handler, uint32_t partnerBit);
NLGSYNC_EXPORT BOOL ObjectNotify(OBJNOTIFY* notify);
NLGSYNC_EXPORT BOOL GetObjTypeInfo(OBJTYPEINFO* info);
NLGSYNC_EXPORT BOOL ReportStatus(const char16_t* objType, uint32_t status, uint32_t param);
NLGSYNC_EXPORT HRESULT FindObjects(FINDOBJINFO* find);
NLGSYNC_EXPORT HRESULT SyncData(SDREQUEST* request);
