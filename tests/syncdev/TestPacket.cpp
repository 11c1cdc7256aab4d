/*
 * Packets are encoded and decoded by hand. A packet is a header holding the property count and a
 * reserved zero, each a 32-bit little-endian word, followed by each property's 32-bit identifier
 * and a value whose layout is chosen by the identifier's low 16 bits: 3 a 32-bit integer, 4 a
 * float, 5 a double as low then high word, 31 a zero-terminated UTF-16LE string. Each value
 * builder fills one field of a CValue and leaves the rest zero, so a parsed value compares equal
 * to the one built from the same identifier and value.
 */
#include "TestPacket.h"

#include <gtest/gtest.h>

#include <bit>

namespace synctest {
namespace {

// Little-endian: 0x80010003 goes out as 03 00 01 80.
void PutUint32(std::vector<uint8_t>& bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

uint32_t GetUint32(const std::vector<uint8_t>& bytes, size_t at)
{
    // Callers make sure four bytes remain at `at` before reading.
    return uint32_t{bytes[at]} | uint32_t{bytes[at + 1]} << 8 | uint32_t{bytes[at + 2]} << 16 |
           uint32_t{bytes[at + 3]} << 24;
}

} // namespace

CValue IntValue(uint32_t id, int32_t value)
{
    CValue v;
    v.id = id;
    v.integer = value;
    return v;
}

CValue SingleValue(uint32_t id, float value)
{
    CValue v;
    v.id = id;
    v.single = value;
    return v;
}

CValue DoubleValue(uint32_t id, double value)
{
    CValue v;
    v.id = id;
    v.real = value;
    return v;
}

CValue TextValue(uint32_t id, std::u16string text)
{
    CValue v;
    v.id = id;
    v.text = std::move(text);
    return v;
}

std::vector<uint8_t> BuildPacket(const std::vector<CValue>& values)
{
    return BuildPacket(values, static_cast<uint32_t>(values.size()));
}

// count is written as given and not checked against values, so a test can build a packet whose
// header disagrees with its body.
std::vector<uint8_t> BuildPacket(const std::vector<CValue>& values, uint32_t count)
{
    std::vector<uint8_t> bytes;
    PutUint32(bytes, count);
    PutUint32(bytes, 0);
    for (const CValue& v : values) {
        PutUint32(bytes, v.id);
        // Any other type writes only the identifier, with no value bytes.
        switch (v.id & 0xFFFF) {
        case 3:
            PutUint32(bytes, static_cast<uint32_t>(v.integer));
            break;
        case 4:
            PutUint32(bytes, std::bit_cast<uint32_t>(v.single));
            break;
        case 5: {
            const auto bits = std::bit_cast<uint64_t>(v.real);
            PutUint32(bytes, static_cast<uint32_t>(bits));
            PutUint32(bytes, static_cast<uint32_t>(bits >> 32));
            break;
        }
        // Each unit goes out low byte first, then a zero unit ends the string: u"Ab" becomes 41 00
        // 62 00 00 00.
        case 31:
            for (char16_t c : v.text) {
                bytes.push_back(static_cast<uint8_t>(c));
                bytes.push_back(static_cast<uint8_t>(c >> 8));
            }
            bytes.push_back(0);
            bytes.push_back(0);
            break;
        default:
            break;
        }
    }
    return bytes;
}

std::vector<CValue> ParsePacket(const std::vector<uint8_t>& bytes)
{
    std::vector<CValue> values;
    if (bytes.size() < 8) {
        ADD_FAILURE() << "a packet of " << bytes.size() << " bytes has no header";
        return values;
    }
    EXPECT_EQ(GetUint32(bytes, 4), 0u) << "reserved header field";
    const uint32_t count = GetUint32(bytes, 0);
    size_t at = 8;
    // at never passes the end, since each advance follows a successful need, so bytes.size() - at
    // cannot wrap.
    const auto need = [&](size_t n) {
        if (bytes.size() - at >= n)
            return true;
        ADD_FAILURE() << "property " << values.size() + 1 << " runs past the end";
        return false;
    };
    for (uint32_t i = 0; i < count; ++i) {
        if (!need(4))
            return values;
        CValue v;
        v.id = GetUint32(bytes, at);
        at += 4;
        switch (v.id & 0xFFFF) {
        case 3:
            if (!need(4))
                return values;
            v.integer = static_cast<int32_t>(GetUint32(bytes, at));
            at += 4;
            break;
        case 4:
            if (!need(4))
                return values;
            v.single = std::bit_cast<float>(GetUint32(bytes, at));
            at += 4;
            break;
        case 5:
            if (!need(8))
                return values;
            // The high word comes from at + 4, matching BuildPacket's low-then-high order.
            v.real = std::bit_cast<double>(uint64_t{GetUint32(bytes, at + 4)} << 32 | GetUint32(bytes, at));
            at += 8;
            break;
        case 31:
            for (;;) {
                if (!need(2))
                    return values;
                // A zero unit ends the string and is not stored, so texts round-trip without their
                // terminator.
                const auto c = static_cast<char16_t>(bytes[at] | bytes[at + 1] << 8);
                at += 2;
                if (c == 0)
                    break;
                v.text.push_back(c);
            }
            break;
        // Unknown types read no value bytes, so a packet using one shows up as a misread next
        // identifier or bytes left over.
        default:
            break;
        }
        values.push_back(v);
    }
    // Reached only when every counted property was read in full; the early returns have already
    // reported their failure.
    EXPECT_EQ(at, bytes.size()) << "bytes after the last property";
    return values;
}

const CValue& ValueOf(const std::vector<CValue>& values, uint32_t id)
{
    for (const CValue& v : values)
        if (v.id == id)
            return v;
    ADD_FAILURE() << "no property " << std::hex << id;
    // A default CValue keeps the returned reference valid after the failure is recorded.
    static const CValue none;
    return none;
}

} // namespace synctest
