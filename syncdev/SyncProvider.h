#pragma once

#include "ReplService.h"
#include "SyncConnection.h"

#include <NutrilogContract.h>

#include <cstdint>
#include <memory>

namespace platform {
class NamedMutex;
}

// The provider's state for the whole time the library is loaded, and the entry points that are not about
// single objects: initialisation, the object type's summary, the end of a synchronisation and the custom
// data the desktop exchanges with us. The service calls one entry point at a time.
class CSyncProvider
{
public:
    static constexpr const char* kProviderMutexName = contract::kProviderMutexName;
    static constexpr const char* kProgramWindowTitle = contract::kMainWindowTitle;
    // Sent to the program's main window after each synchronisation, so that it shows the new data.
    static constexpr uint32_t kMsgSyncDone = contract::kMsgSyncDone;
    // The caption of the desktop's error texts.
    static constexpr const char* kErrorCaption = "Error";

    CSyncProvider();
    ~CSyncProvider();
    CSyncProvider(const CSyncProvider&) = delete;
    CSyncProvider& operator=(const CSyncProvider&) = delete;

    BOOL InitObjType(const char16_t* objType, IReplObjHandler** handler, uint32_t partnerBit);
    BOOL GetObjTypeInfo(OBJTYPEINFO* info);
    BOOL ReportStatus(uint32_t status);
    HRESULT SyncData(SDREQUEST* request);
    HRESULT FindObjects(FINDOBJINFO* find);
    BOOL ObjectNotify(OBJNOTIFY* notify);

private:
    uint32_t CountObjects();
    void EndSynchronisation();
    void ShowErrorText(const SDREQUEST& request);
    void AnswerStoreID(SDREQUEST& request);

    uint32_t m_partnerBit = 0;
    CSyncConnection m_connection;
    std::unique_ptr<platform::NamedMutex> m_providerMutex;
};
