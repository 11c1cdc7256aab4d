#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Packet bytes written and read by the tests themselves, straight from the wire format, so that the
// library's packets are checked against the format rather than against its own code.
namespace synctest {

struct CValue
{
    uint32_t id = 0;
    int32_t integer = 0;
    float single = 0;
    double real = 0;
    std::u16string text;

    bool operator==(const CValue&) const = default;
};

CValue IntValue(uint32_t id, int32_t value);
CValue SingleValue(uint32_t id, float value);
CValue DoubleValue(uint32_t id, double value);
CValue TextValue(uint32_t id, std::u16string text);

// A packet of these values; `count` overrides the property count in the header.
std::vector<uint8_t> BuildPacket(const std::vector<CValue>& values);
std::vector<uint8_t> BuildPacket(const std::vector<CValue>& values, uint32_t count);

// The values of a packet; fails the test when the bytes don't follow the format exactly (a count that
// doesn't match, a value cut short, bytes left over, a reserved field that is not 0).
std::vector<CValue> ParsePacket(const std::vector<uint8_t>& bytes);

// The value with this identifier; fails the test when there is none.
const CValue& ValueOf(const std::vector<CValue>& values, uint32_t id);

} // namespace synctest
