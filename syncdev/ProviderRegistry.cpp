/*
 * Reads and writes the provider's registry values: the database path, and for each partner the
 * time of the last synchronisation, stored as the eight little-endian bytes of an OLE date double.
 * ReadLastSyncTime gives kNeverSynchronised for a value that is missing or malformed. Register
 * writes only when the registration key already exists, and Unregister deletes that key only when
 * kObjectsKey exists.
 */
#include "ProviderRegistry.h"

#include "DataLayerBase.h"
#include "TextConvert.h"

#include <Registry.h>
#include <Utf16.h>

#include <bit>

using platform::RegRoot;
using platform::RegType;

namespace {

// Example: bit 0x80000000 gives the prefix followed by -2147483648.
std::string PartnerValueName(uint32_t partnerBit)
{
    // Named with the bit as a signed decimal, as the partner values have always been named.
    return contract::kPartnerDataValuePrefix + std::to_string(static_cast<int32_t>(partnerBit));
}

bool IsTerminatedString(const platform::RegValue& value)
{
    const auto& bytes = value.data;
    // Accepts only string types whose byte count is even and that end in a zero UTF-16 character;
    // an empty value fails the size test.
    return (value.type == RegType::String || value.type == RegType::ExpandString) && bytes.size() >= 2 &&
           bytes.size() % 2 == 0 && bytes[bytes.size() - 2] == 0 && bytes[bytes.size() - 1] == 0;
}

} // namespace

std::optional<std::wstring> CProviderRegistry::ReadDatabasePath()
{
    const auto value =
        platform::Registry::QueryValue(RegRoot::CurrentUser, kProgramKey, contract::kDatabasePathValue);
    // The limit is in characters, so the byte count is halved, and it counts the terminator.
    if (!value || !IsTerminatedString(*value) || value->data.size() / 2 > kMaxPathName)
        return std::nullopt;
    const auto text = platform::TextOfUtf16Le(value->data);
    if (!text)
        return std::nullopt;
    return textconv::WideFromUtf16(*text);
}

double CProviderRegistry::ReadLastSyncTime(uint32_t partnerBit)
{
    const auto value =
        platform::Registry::QueryValue(RegRoot::CurrentUser, kProgramKey, PartnerValueName(partnerBit));
    if (!value || value->type != RegType::Binary || value->data.size() != sizeof(double))
        return kNeverSynchronised;
    uint64_t bits = 0;
    // Built from the last byte down, so data[0] becomes the lowest byte, the order
    // StoreLastSyncTime writes.
    for (int i = 7; i >= 0; --i)
        bits = bits << 8 | value->data[i];
    return std::bit_cast<double>(bits);
}

HRESULT CProviderRegistry::StoreLastSyncTime(uint32_t partnerBit)
{
    const uint64_t bits = std::bit_cast<uint64_t>(CDataLayerBase::GetSystemTimeAsOLEDate());
    uint8_t bytes[sizeof(double)];
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
    // The key is created first so that the first synchronisation can store its time; a failure of
    // either call gives E_FAIL.
    const bool stored =
        platform::Registry::CreateKey(RegRoot::CurrentUser, kProgramKey) &&
        platform::Registry::SetValue(RegRoot::CurrentUser, kProgramKey, PartnerValueName(partnerBit),
                                     RegType::Binary, bytes, sizeof bytes);
    return stored ? S_OK : E_FAIL;
}

void CProviderRegistry::Register(const std::filesystem::path& library)
{
    // The key comes from the installation; without it the provider is not meant to be registered.
    const auto text = platform::Utf16FromUtf8(library.string());
    if (text && platform::Registry::KeyExists(RegRoot::LocalMachine, kRegistrationKey))
        platform::Registry::SetString(RegRoot::LocalMachine, kRegistrationKey,
                                      contract::kRegistrationStoreValue, *text);
}

void CProviderRegistry::Unregister()
{
    if (platform::Registry::KeyExists(RegRoot::LocalMachine, kObjectsKey))
        platform::Registry::DeleteKey(RegRoot::LocalMachine, kRegistrationKey);
}
