#include "SyncLibrary.h"

#include <dlfcn.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace synctest {

CSyncLibrary& CSyncLibrary::Get()
{
    static CSyncLibrary library;
    return library;
}

CSyncLibrary::CSyncLibrary()
{
    // Before the library reads its clock for the first time, so that its dates are exact too.
    setenv("NUTRILOG_FIXED_NOW", kPinnedNow, 1);
    m_handle = ::dlopen(NLGSYNCDEV_PATH, RTLD_NOW | RTLD_LOCAL);
    if (!m_handle)
        throw std::runtime_error(std::string("cannot load the provider: ") + ::dlerror());
    Resolve(DllRegisterServer, "DllRegisterServer");
    Resolve(DllUnregisterServer, "DllUnregisterServer");
    Resolve(InitObjType, "InitObjType");
    Resolve(ObjectNotify, "ObjectNotify");
    Resolve(GetObjTypeInfo, "GetObjTypeInfo");
    Resolve(ReportStatus, "ReportStatus");
    Resolve(FindObjects, "FindObjects");
    Resolve(SyncData, "SyncData");
}

template <class Function> void CSyncLibrary::Resolve(Function& function, const char* name)
{
    function = reinterpret_cast<Function>(::dlsym(m_handle, name));
    if (!function)
        throw std::runtime_error(std::string("the provider lacks ") + name);
}

} // namespace synctest
