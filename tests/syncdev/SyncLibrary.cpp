#include "SyncLibrary.h"

#include <cstdlib>

namespace synctest {
namespace {

// The clock is pinned before the library reads it for the first time, so that its dates are exact too.
const char* PinnedLibraryPath()
{
    setenv("NUTRILOG_FIXED_NOW", kPinnedNow, 1);
    return NLGSYNCDEV_PATH;
}

} // namespace

CProviderLibrary& SyncLibrary()
{
    static CProviderLibrary library(PinnedLibraryPath());
    return library;
}

} // namespace synctest
