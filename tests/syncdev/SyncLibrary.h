#pragma once

#include "ReplService.h"

namespace synctest {

// The clock of the test process and of the library it loads: 6 December 2026 10:30 UTC.
inline constexpr const char* kPinnedNow = "2026-12-06T10:30:00Z";
inline constexpr double kPinnedOleDate = 46362.4375;

// The provider library as the synchronisation service holds it: loaded with dlopen once for the whole
// process, its entry points found by name.
class CSyncLibrary
{
public:
    static CSyncLibrary& Get();

    void* Handle() const { return m_handle; }

    decltype(&::DllRegisterServer) DllRegisterServer = nullptr;
    decltype(&::DllUnregisterServer) DllUnregisterServer = nullptr;
    decltype(&::InitObjType) InitObjType = nullptr;
    decltype(&::ObjectNotify) ObjectNotify = nullptr;
    decltype(&::GetObjTypeInfo) GetObjTypeInfo = nullptr;
    decltype(&::ReportStatus) ReportStatus = nullptr;
    decltype(&::FindObjects) FindObjects = nullptr;
    decltype(&::SyncData) SyncData = nullptr;

private:
    CSyncLibrary();
    template <class Function> void Resolve(Function& function, const char* name);

    void* m_handle = nullptr;
};

} // namespace synctest
