#pragma once

#include "ProviderLibrary.h"

namespace synctest {

// The clock of the test process and of the library it loads: 6 December 2026 10:30 UTC.
inline constexpr const char* kPinnedNow = "2026-12-06T10:30:00Z";
inline constexpr double kPinnedOleDate = 46362.4375;

// The provider library, loaded as the service loads it, once for the whole test process.
CProviderLibrary& SyncLibrary();

} // namespace synctest
