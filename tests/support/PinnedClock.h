#pragma once

#include "Clock.h"

#include <cstdint>
#include <stdexcept>

// Fixes the clock's "now" for as long as it lives.
class CPinnedClock
{
public:
    explicit CPinnedClock(const char* isoUtc)
    {
        uint64_t fileTime = 0;
        if (!platform::ParseIsoUtc(isoUtc, fileTime))
            throw std::invalid_argument(isoUtc);
        platform::PinNow(fileTime);
    }
    ~CPinnedClock() { platform::UnpinNow(); }
    CPinnedClock(const CPinnedClock&) = delete;
    CPinnedClock& operator=(const CPinnedClock&) = delete;
};
