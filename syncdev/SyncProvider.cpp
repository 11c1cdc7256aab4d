#include "SyncProvider.h"

#include "ChangeTracker.h"
#include "DataLayer.h"
#include "ProviderRegistry.h"
#include "ReplObjHandler.h"
#include "TextConvert.h"
#include "WalkStage.h"

#include <Clock.h>
#include <LibraryMessageBox.h>
#include <MessageWindow.h>
#include <NamedMutex.h>
#include <RegValue.h>
#include <Utf16.h>

#include <algorithm>
#include <sys/stat.h>
#include <vector>

namespace {

// Statuses after which the service lets the provider rest: the file is let go until it is needed again.
constexpr uint32_t kStatusesThatClose[] = {3, 6, 7, 9, 26};

FILETIME ToFileTime(const timespec& time)
{
    const uint64_t ticks = platform::FileTimeFromUnix(time);
    return {static_cast<uint32_t>(ticks), static_cast<uint32_t>(ticks >> 32)};
}

// The file's write time and the low 32 bits of its size; zeros when they can't be read.
void DescribeFile(const std::wstring& path, OBJTYPEINFO& info)
{
    struct stat facts = {};
    if (path.empty() || ::stat(textconv::Utf8FromWide(path).c_str(), &facts) != 0) {
        info.ftLastModified = {0, 0};
        info.cbAllObj = 0;
        return;
    }
    info.ftLastModified = ToFileTime(facts.st_mtim);
    info.cbAllObj = static_cast<uint32_t>(facts.st_size);
}

} // namespace

CSyncProvider::CSyncProvider() = default;

CSyncProvider::~CSyncProvider() = default;

// ---- initialisation ----

BOOL CSyncProvider::InitObjType(const char16_t* objType, IReplObjHandler** handler, uint32_t partnerBit)
{
    m_providerMutex.reset();
    if (!objType)
        return TRUE; // the service is done with the object type
    if (!handler)
        return FALSE;
    try {
        // Held while the provider is initialised; should another process hold it, we go on without, as a
        // named mutex that exists already is opened without being owned.
        m_providerMutex = std::make_unique<platform::NamedMutex>(kProviderMutexName);
        m_providerMutex->TryLock();
        m_partnerBit = partnerBit;
        *handler = new CReplObjHandler(m_connection);
        if (const auto path = CProviderRegistry::ReadDatabasePath())
            m_connection.SetDatabasePath(*path);
        return TRUE;
    } catch (...) {
        return FALSE;
    }
}

// ---- the object type's summary ----

BOOL CSyncProvider::GetObjTypeInfo(OBJTYPEINFO* info)
{
    if (!info || info->cbStruct != sizeof(OBJTYPEINFO))
        return FALSE;
    const std::u16string path = textconv::Utf16FromWide(m_connection.GetDatabasePath());
    if (path.size() + 1 > kMaxObjTypeInfoName)
        return FALSE;
    std::copy(path.begin(), path.end(), info->szName);
    info->szName[path.size()] = u'\0';
    DescribeFile(m_connection.GetDatabasePath(), *info);
    info->cObjects = CountObjects();
    return TRUE;
}

// The records that the walk visits, deletion records aside; a list that can't be read counts 0.
uint32_t CSyncProvider::CountObjects()
{
    try {
        if (!m_connection.Reopen())
            return 0;
        uint32_t count = 0;
        for (int i = 0; i < kWalkStageCount; ++i) {
            if (kWalkStages[i].kind == eItemDeletion)
                continue;
            if (const auto list = kWalkStages[i].loadList(m_connection.GetLayer()))
                count += static_cast<uint32_t>(list->GetCount());
        }
        return count;
    } catch (...) {
        return 0;
    }
}

// ---- status ----

BOOL CSyncProvider::ReportStatus(uint32_t status)
{
    if (status == kStatusEndSync)
        EndSynchronisation();
    else if (std::ranges::find(kStatusesThatClose, status) != std::end(kStatusesThatClose))
        m_connection.Close();
    return TRUE;
}

// Every step runs whatever happened in the one before, and nothing of it reaches the service.
void CSyncProvider::EndSynchronisation()
{
    try {
        // Rows that the partner brought back under a key the device deleted go again.
        if (m_connection.Open())
            m_connection.GetLayer().ApplyRecordsDeletion();
    } catch (...) {
    }
    m_connection.Close();
    try {
        CProviderRegistry::StoreLastSyncTime(m_partnerBit);
    } catch (...) {
    }
    try {
        // The answer is awaited for a while only: a program that hangs must not hang the service.
        if (platform::FindWindowByTitle(kProgramWindowTitle))
            platform::SendMessageToWindow(kProgramWindowTitle, kMsgSyncDone, 0, 0,
                                          contract::kSyncDoneAnswerTimeoutMs);
    } catch (...) {
    }
}

// ---- custom data ----

HRESULT CSyncProvider::SyncData(SDREQUEST* request)
{
    if (!request)
        return S_OK;
    try {
        if (request->uCode == kSyncDataErrorText && request->fSet)
            ShowErrorText(*request);
        else if (request->uCode == kSyncDataStoreID && !request->fSet)
            AnswerStoreID(*request);
    } catch (...) {
    }
    return S_OK;
}

void CSyncProvider::ShowErrorText(const SDREQUEST& request)
{
    if (!request.lpbData)
        return;
    // The text ends at its terminator, or where the bytes the desktop sent end, whichever comes first; an
    // odd last byte is no character.
    const std::vector<uint8_t> bytes(request.lpbData, request.lpbData + (request.cbData & ~1u));
    const std::u16string text = platform::TextOfUtf16Le(bytes).value_or(u"");
    platform::LibraryMessageBox(textconv::Utf8FromWide(textconv::WideFromUtf16(text)), kErrorCaption,
                                platform::kMbOk | platform::kMbIconError);
}

void CSyncProvider::AnswerStoreID(SDREQUEST& request)
{
    const uint32_t room = request.cbData;
    request.cbData = sizeof(uint32_t);
    // Without a buffer the desktop only asks for the size; a smaller buffer than the answer stays as it is.
    if (!request.lpbData || room < sizeof(uint32_t))
        return;
    const uint32_t storeID = m_connection.Open() ? m_connection.GetLayer().GetStoreID() : 0;
    std::ranges::copy(platform::DwordBytes(storeID), request.lpbData);
}

// ---- objects ----

HRESULT CSyncProvider::FindObjects(FINDOBJINFO* find)
{
    return CChangeTracker(m_connection, m_partnerBit).FindObjects(find);
}

BOOL CSyncProvider::ObjectNotify(OBJNOTIFY* notify)
{
    return CChangeTracker(m_connection, m_partnerBit).ObjectNotify(notify);
}
