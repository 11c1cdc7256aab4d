#pragma once

#include "ReplService.h"

#include <NutrilogContract.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// The provider's registry values: its registration with the synchronisation service (local machine), the
// program's database path and the last synchronisation time with each partner (current user).
class CProviderRegistry
{
public:
    static constexpr const char* kProgramKey = contract::kProgramKey;
    static constexpr const char* kObjectsKey = contract::kObjectsKey;
    static constexpr const char* kRegistrationKey = contract::kRegistrationKey;
    // What a partner's last synchronisation counts as before the first one: 1 June 2008.
    static constexpr double kNeverSynchronised = 39600.0;

    // "DBPath": a string value with its terminator, at most kMaxPathName characters including it;
    // nothing otherwise.
    static std::optional<std::wstring> ReadDatabasePath();

    static double ReadLastSyncTime(uint32_t partnerBit);
    // The current time, as the data layer stamps records.
    static HRESULT StoreLastSyncTime(uint32_t partnerBit);

    // Writes the library's path into the registration key, when the key is there.
    static void Register(const std::filesystem::path& library);
    static void Unregister();
};
