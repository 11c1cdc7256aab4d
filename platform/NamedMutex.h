#pragma once

#include "LockFile.h"

#include <cstdint>
#include <string>

namespace platform {

// A mutex that two processes share by name, e.g. "{B6A9CEA8-4775-79a6-4E01-EBEBDFEEDB79}". It is a lock
// file in RuntimeDir() held with flock, so a holder that crashes never blocks the other process.
// Like the handheld's mutexes, the holder may lock again; each Lock needs its Unlock. Two objects of the
// same name exclude each other even in one process. One object belongs to one thread at a time.
class NamedMutex
{
public:
    explicit NamedMutex(const std::string& name);
    NamedMutex(const NamedMutex&) = delete;
    NamedMutex& operator=(const NamedMutex&) = delete;
    ~NamedMutex();

    bool Lock();
    bool TryLock();
    bool LockFor(uint32_t ms);
    void Unlock();

private:
    LockFile file_;
    int depth_ = 0;
};

} // namespace platform
