/*
 * Writes and reads the little-endian property packets. When building, Start zeroes the header, and
 * each Append checks the size ceiling, reserves room, writes the identifier and the value, and
 * then raises the count in the first four bytes. When reading, Attach points at borrowed bytes
 * past the header, and ReadCount and ReadNext check each read against m_size so that nothing runs
 * past the given bytes.
 */
#include "PropertyPacket.h"

#include <Utf16.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

namespace {

uint32_t LoadUint32(const uint8_t* p)
{
    // Assembles the bytes lowest first, so the result is the same on any host byte order: bytes 01
    // 00 00 00 give 1.
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

void StoreUint32(uint8_t* p, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(value >> (8 * i));
}

// The text up to its first zero character: that is where the receiver will stop reading it.
size_t TextLength(const std::u16string& text)
{
    const size_t zero = text.find(u'\0');
    return zero == std::u16string::npos ? text.size() : zero;
}

} // namespace

// ---- building ----

HRESULT CPropertyPacket::Start(uint32_t capacity)
{
    // A borrowed buffer, one too small, or a request for none is dropped; an owned buffer at least
    // as large is kept, and only its header is cleared.
    if (!m_owned || m_size < capacity || capacity == 0)
        Free();
    if (capacity == 0)
        return S_OK;
    if (!m_start) {
        // Even a smaller recommendation gets room for the header; the packet grows from there.
        const size_t size = capacity < kHeaderSize ? kHeaderSize : capacity;
        m_start = static_cast<uint8_t*>(std::malloc(size));
        if (!m_start)
            return E_OUTOFMEMORY;
        m_owned = true;
        m_size = size;
    }
    std::memset(m_start, 0, kHeaderSize);
    m_position = kHeaderSize;
    return S_OK;
}

HRESULT CPropertyPacket::Append(const CProperty& property)
{
    if (!m_start || !m_owned)
        return E_FAIL;
    // Example: at position 8, an int property needs 8 + 4 + 4 = 16 bytes.
    const size_t needed = m_position + 4 + ValueSize(property);
    if (needed > kMaxSize)
        return E_POINTER;
    if (!Reserve(needed))
        return E_OUTOFMEMORY;
    WriteUint32(property.id);
    switch (property.Type()) {
    case CProperty::kTypeInt:
        WriteUint32(static_cast<uint32_t>(property.integer));
        break;
    case CProperty::kTypeSingle:
        WriteUint32(std::bit_cast<uint32_t>(property.single));
        break;
    case CProperty::kTypeDouble: {
        const uint64_t bits = std::bit_cast<uint64_t>(property.real);
        WriteUint32(static_cast<uint32_t>(bits));
        WriteUint32(static_cast<uint32_t>(bits >> 32));
        break;
    }
    case CProperty::kTypeString: {
        const auto bytes = platform::TerminatedUtf16Le(
            std::u16string_view(property.text).substr(0, TextLength(property.text)));
        Write(bytes.data(), bytes.size());
        break;
    }
    default:
        break; // other types carry no value
    }
    // The count goes up only once the property is fully written; every earlier return leaves both
    // the count and the position unchanged.
    StoreUint32(m_start, LoadUint32(m_start) + 1);
    return S_OK;
}

void CPropertyPacket::Free()
{
    if (m_owned)
        std::free(m_start);
    m_start = nullptr;
    m_owned = false;
    m_position = 0;
    m_size = 0;
}

uint32_t CPropertyPacket::ValueSize(const CProperty& property)
{
    switch (property.Type()) {
    case CProperty::kTypeInt:
    case CProperty::kTypeSingle:
        return 4;
    case CProperty::kTypeDouble:
        return 8;
    // Example: the text "ab" takes (2 + 1) * 2 = 6 bytes, its terminator included.
    case CProperty::kTypeString:
        // A text longer than any packet would overflow the sum; it fails the ceiling as it is.
        return static_cast<uint32_t>(std::min<size_t>((TextLength(property.text) + 1) * 2, kMaxSize + 1));
    default:
        return 0;
    }
}

bool CPropertyPacket::Reserve(size_t needed)
{
    if (needed <= m_size)
        return true;
    // Grows by kGrowthSlack beyond the need so that a run of small appends doesn't reallocate each
    // time; when realloc fails, the old buffer stays valid and owned.
    const size_t size = needed + kGrowthSlack;
    auto* grown = static_cast<uint8_t*>(std::realloc(m_start, size));
    if (!grown)
        return false;
    m_start = grown;
    m_size = size;
    return true;
}

void CPropertyPacket::Write(const void* bytes, size_t size)
{
    std::memcpy(m_start + m_position, bytes, size);
    m_position += size;
}

void CPropertyPacket::WriteUint32(uint32_t value)
{
    uint8_t bytes[4];
    StoreUint32(bytes, value);
    Write(bytes, 4);
}

// ---- reading ----

void CPropertyPacket::Attach(const uint8_t* bytes, uint32_t size)
{
    Free();
    // The cast only lets one pointer serve both modes. m_owned stays false after Free, so Append
    // refuses these bytes and Free never releases them.
    m_start = const_cast<uint8_t*>(bytes);
    m_size = bytes ? size : 0;
    m_position = kHeaderSize;
}

bool CPropertyPacket::ReadCount(uint32_t& count) const
{
    if (m_size < kHeaderSize)
        return false;
    count = LoadUint32(m_start);
    return true;
}

bool CPropertyPacket::ReadNext(CProperty& property)
{
    // Reset first, so that a failed read leaves no value of the previous property behind.
    property = CProperty();
    if (!ReadUint32(property.id))
        return false;
    uint32_t bits32 = 0;
    uint64_t bits64 = 0;
    switch (property.Type()) {
    case CProperty::kTypeInt:
        if (!ReadUint32(bits32))
            return false;
        property.integer = static_cast<int32_t>(bits32);
        return true;
    case CProperty::kTypeSingle:
        if (!ReadUint32(bits32))
            return false;
        property.single = std::bit_cast<float>(bits32);
        return true;
    case CProperty::kTypeDouble:
        if (!ReadUint64(bits64))
            return false;
        property.real = std::bit_cast<double>(bits64);
        return true;
    case CProperty::kTypeString:
        return ReadText(property.text);
    default:
        return true;
    }
}

bool CPropertyPacket::ReadUint32(uint32_t& value)
{
    // The first test makes the subtraction safe from wrapping, so a position past the end fails
    // instead of passing.
    if (m_position > m_size || m_size - m_position < 4)
        return false;
    value = LoadUint32(m_start + m_position);
    m_position += 4;
    return true;
}

bool CPropertyPacket::ReadUint64(uint64_t& value)
{
    uint32_t low = 0;
    uint32_t high = 0;
    if (!ReadUint32(low) || !ReadUint32(high))
        return false;
    value = uint64_t{high} << 32 | low;
    return true;
}

bool CPropertyPacket::ReadText(std::u16string& text)
{
    // Reads two bytes per character, low byte first; a trailing odd byte is never read.
    for (size_t at = m_position; at <= m_size && m_size - at >= 2; at += 2) {
        const auto c = static_cast<char16_t>(m_start[at] | m_start[at + 1] << 8);
        if (c == u'\0') {
            // The position moves past the terminator only on success; on failure it stays where it
            // was.
            m_position = at + 2;
            return true;
        }
        text.push_back(c);
    }
    return false; // no terminator before the end of the bytes
}
