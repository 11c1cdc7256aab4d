// The library's entry points, as the synchronisation service finds them by name. Each one hands over to
// the provider, which lives as long as the library is loaded.
#include "ProviderRegistry.h"
#include "ReplService.h"
#include "SyncProvider.h"

#include <dlfcn.h>

namespace {

CSyncProvider theProvider;

// Where this library was loaded from, as a full path.
std::filesystem::path LibraryPath()
{
    Dl_info info{};
    if (!::dladdr(reinterpret_cast<void*>(&DllRegisterServer), &info) || !info.dli_fname)
        return {};
    std::error_code ignored;
    return std::filesystem::absolute(info.dli_fname, ignored);
}

} // namespace

// Registration problems are not reported: the installation's own entries are what counts.
HRESULT DllRegisterServer()
{
    try {
        if (const std::filesystem::path library = LibraryPath(); !library.empty())
            CProviderRegistry::Register(library);
    } catch (...) {
    }
    return S_OK;
}

HRESULT DllUnregisterServer()
{
    try {
        CProviderRegistry::Unregister();
    } catch (...) {
    }
    return S_OK;
}

BOOL InitObjType(const char16_t* objType, IReplObjHandler** handler, uint32_t partnerBit)
{
    return theProvider.InitObjType(objType, handler, partnerBit);
}

BOOL ObjectNotify(OBJNOTIFY* notify)
{
    return theProvider.ObjectNotify(notify);
}

BOOL GetObjTypeInfo(OBJTYPEINFO* info)
{
    return theProvider.GetObjTypeInfo(info);
}

// The object type is not checked: the provider has only one.
BOOL ReportStatus(const char16_t*, uint32_t status, uint32_t)
{
    return theProvider.ReportStatus(status);
}

HRESULT FindObjects(FINDOBJINFO* find)
{
    return theProvider.FindObjects(find);
}

HRESULT SyncData(SDREQUEST* request)
{
    return theProvider.SyncData(request);
}
