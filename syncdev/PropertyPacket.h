#pragma once

#include "ReplService.h"

#include <cstddef>
#include <cstdint>
#include <string>

// One property of a packet: the identifier (high 16 bits the property number, low 16 bits the value type)
// and its value in the field that the type selects.
struct CProperty
{
    static constexpr uint16_t kTypeInt = 3;     // 4-byte signed integer
    static constexpr uint16_t kTypeSingle = 4;  // 4-byte IEEE single
    static constexpr uint16_t kTypeDouble = 5;  // 8-byte IEEE double
    static constexpr uint16_t kTypeString = 31; // UTF-16 with its terminating zero

    uint32_t id = 0;
    int32_t integer = 0;
    float single = 0;
    double real = 0;
    std::u16string text;

    uint16_t Type() const { return static_cast<uint16_t>(id & 0xFFFF); }
};

// The bytes of one object on the wire, little-endian without padding: a 32-bit property count, 4 reserved
// bytes, then the properties one after another, each a 32-bit identifier followed by its value.
//
// A packet is either built (Start, Append: the bytes are ours) or read (Attach, ReadNext: the bytes are
// the service's, and nothing past the byte count it gave is ever read).
class CPropertyPacket
{
public:
    static constexpr uint32_t kHeaderSize = 8;
    static constexpr uint32_t kMaxSize = 260000;
    static constexpr uint32_t kGrowthSlack = 1024;

    CPropertyPacket() = default;
    CPropertyPacket(const CPropertyPacket&) = delete;
    CPropertyPacket& operator=(const CPropertyPacket&) = delete;
    ~CPropertyPacket() { Free(); }

    // Prepares an empty packet in a buffer of at least `capacity` bytes (kept when big enough); a
    // capacity of 0 leaves no buffer, so that every Append fails.
    HRESULT Start(uint32_t capacity);
    // Adds a property, growing the buffer when needed: E_POINTER past kMaxSize, E_OUTOFMEMORY when
    // memory runs out, E_FAIL without a buffer of our own.
    HRESULT Append(const CProperty& property);
    void Free();

    // Reads `size` bytes that belong to someone else.
    void Attach(const uint8_t* bytes, uint32_t size);
    // The count in the header; false when the bytes are too few to hold a header.
    bool ReadCount(uint32_t& count) const;
    // The next property; false when it would run past the end of the bytes.
    bool ReadNext(CProperty& property);

    const uint8_t* GetData() const { return m_start; }
    uint32_t GetUsedSize() const { return static_cast<uint32_t>(m_position); }

private:
    static uint32_t ValueSize(const CProperty& property);
    bool Reserve(size_t needed);
    void Write(const void* bytes, size_t size);
    void WriteUint32(uint32_t value);
    bool ReadUint32(uint32_t& value);
    bool ReadUint64(uint64_t& value);
    bool ReadText(std::u16string& text);

    uint8_t* m_start = nullptr;
    size_t m_position = 0;
    bool m_owned = false;
    size_t m_size = 0; // the buffer's capacity while building, the readable bytes while reading
};
