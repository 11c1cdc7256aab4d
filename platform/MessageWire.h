#pragma once

#include "Deadline.h"

#include <cstddef>
#include <cstdint>

namespace platform {

// What a window's socket carries: one request, then one reply written after the handler ran. Both sides
// run on the same machine, so the layout is native; the tag keeps a stray connection from passing for a
// message.
inline constexpr uint32_t kWireTag = 0x4e4c574d; // "NLWM"

struct WireRequest
{
    uint32_t tag = kWireTag;
    uint32_t msg = 0;
    uint64_t wParam = 0;
    int64_t lParam = 0;
};

struct WireReply
{
    uint32_t tag = kWireTag;
    uint32_t reserved = 0;
    int64_t result = 0;
};

// Waits until the socket is ready for the poll event; false on time-out or error.
bool WaitReady(int fd, short event, const Deadline& deadline);

// All bytes or false: a peer that closes early or a deadline that passes is a failure.
bool SendAll(int fd, const void* data, size_t size, const Deadline& deadline);
bool ReceiveAll(int fd, void* data, size_t size, const Deadline& deadline);

} // namespace platform
