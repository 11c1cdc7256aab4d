#pragma once

#include "ReplService.h"

#include <filesystem>
#include <string>

// A synchronisation provider loaded as the service loads it: with dlopen, its entry points found by name.
// Nothing else of the library is used.
class CProviderLibrary
{
public:
    // Throws std::runtime_error when the library can't be loaded or lacks an entry point.
    explicit CProviderLibrary(const std::filesystem::path& path);
    ~CProviderLibrary();
    CProviderLibrary(const CProviderLibrary&) = delete;
    CProviderLibrary& operator=(const CProviderLibrary&) = delete;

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
    template <class Function> void Resolve(Function& function, const char* name);

    void* m_handle = nullptr;
};
