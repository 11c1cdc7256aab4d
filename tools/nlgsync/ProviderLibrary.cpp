/*
 * Loads a provider with dlopen and binds each entry point by name into its member pointer. A
 * missing one makes the constructor close the library and throw, and the destructor closes it
 * otherwise.
 */
#include "ProviderLibrary.h"

#include <dlfcn.h>

#include <stdexcept>

CProviderLibrary::CProviderLibrary(const std::filesystem::path& path)
{
    // RTLD_NOW makes unresolved symbols fail the load here rather than at a later call.
    m_handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle)
        throw std::runtime_error("cannot load the provider library: " + std::string(::dlerror()));
    // A throwing constructor runs no destructor, so the catch below closes the handle itself.
    try {
        Resolve(DllRegisterServer, "DllRegisterServer");
        Resolve(DllUnregisterServer, "DllUnregisterServer");
        Resolve(InitObjType, "InitObjType");
        Resolve(ObjectNotify, "ObjectNotify");
        Resolve(GetObjTypeInfo, "GetObjTypeInfo");
        Resolve(ReportStatus, "ReportStatus");
        Resolve(FindObjects, "FindObjects");
        Resolve(SyncData, "SyncData");
    } catch (...) {
        ::dlclose(m_handle);
        throw;
    }
}

CProviderLibrary::~CProviderLibrary()
{
    ::dlclose(m_handle);
}

template <class Function> void CProviderLibrary::Resolve(Function& function, const char* name)
{
    function = reinterpret_cast<Function>(::dlsym(m_handle, name));
    if (!function)
        throw std::runtime_error(std::string("the provider library lacks ") + name);
}
