/*
 * Copies text into CAutoPtr buffers made by CAutoPtrInlineArray::Make, throwing std::bad_alloc
 * when that returns null. CDefaultStringHelper converts through textconv and stores each result in
 * its own vectors, so every returned pointer stays valid until the helper is destroyed, and its
 * memory grows with each call.
 */
#include "StringHelper.h"

#include "TextConvert.h"

#include <cstring>
#include <cwchar>

namespace {

template <class Char> CAutoPtr<Char> CopyToBuffer(const Char* text, size_t length)
{
    IAutoPtrData<Char>* holder = CAutoPtrInlineArray<Char>::Make(text, length);
    if (!holder)
        throw std::bad_alloc();
    CAutoPtr<Char> copy;
    copy.Assign(holder);
    return copy;
}

} // namespace

CAutoPtr<wchar_t> CStringHelper::StrDupW(const wchar_t* text)
{
    // Null in gives an empty pointer, not an empty string.
    if (!text)
        return CAutoPtr<wchar_t>();
    return CopyToBuffer(text, std::wcslen(text));
}

const char* CDefaultStringHelper::Encode(const wchar_t* text)
{
    const std::string utf8 = textconv::Utf8FromWide(text);
    m_narrow.push_back(CopyToBuffer(utf8.data(), utf8.size()));
    return m_narrow.back().GetPtr();
}

const wchar_t* CDefaultStringHelper::Decode(const char* text)
{
    const std::wstring wide = textconv::WideFromUtf8(text);
    m_wide.push_back(CopyToBuffer(wide.data(), wide.size()));
    return m_wide.back().GetPtr();
}

const char* CDefaultStringHelper::SystemEncodingToUtf8(const wchar_t* text)
{
    // Wide text is Unicode on this platform, so the system encoding is UTF-8's own source.
    return Encode(text);
}

CAutoPtr<CStringHelper> CDefaultStringHelperFactory::Create()
{
    return CAutoPtr<CStringHelper>(new CDefaultStringHelper());
}
