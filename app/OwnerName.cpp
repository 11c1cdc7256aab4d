#include "OwnerName.h"

#include <Registry.h>
#include <TextConvert.h>
#include <Utf16.h>

std::wstring COwnerName::Read()
{
    const auto value = platform::Registry::QueryValue(platform::RegRoot::CurrentUser, kKey, kValue);
    if (!value)
        return {};
    // Taken as text up to the first terminator within the buffer, whatever its stored type.
    std::vector<uint8_t> bytes(value->data.begin(),
                               value->data.begin() + std::min(value->data.size(), kBufferBytes - 2));
    if (bytes.size() % 2 != 0)
        bytes.pop_back();
    const auto text = platform::TextOfUtf16Le(bytes);
    return text ? textconv::WideFromUtf16(*text) : std::wstring();
}
