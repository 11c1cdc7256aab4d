/*
 * Only the outermost Lock takes the flock, and only the last matching Unlock releases it, with
 * depth_ counting in between; LockFor polls TryLock.
 */
#include "NamedMutex.h"

#include "Deadline.h"
#include "RuntimeFile.h"

#include <thread>

namespace platform {

NamedMutex::NamedMutex(const std::string& name) : file_(RuntimeFile("mutex", name, ".lock")) {}

NamedMutex::~NamedMutex()
{
    // Destruction releases the flock whatever depth remains.
    if (depth_ > 0)
        file_.Unlock();
}

bool NamedMutex::Lock()
{
    if (depth_ == 0 && !file_.Lock())
        return false;
    ++depth_;
    return true;
}

bool NamedMutex::TryLock()
{
    if (depth_ == 0 && !file_.TryLock())
        return false;
    ++depth_;
    return true;
}

bool NamedMutex::LockFor(uint32_t ms)
{
    if (!file_.IsOpen())
        return false;
    // flock has no time-out, so poll; the pause grows so a long wait costs little.
    const Deadline deadline(static_cast<int>(std::min<uint32_t>(ms, INT32_MAX)));
    // Sleeps 1, 2, 4, 8 and 16 ms, then 20 ms per round, cut to the time left. An ms beyond
    // INT32_MAX is clamped, so it never turns into -1, which means no limit.
    auto pause = std::chrono::milliseconds(1);
    while (!TryLock()) {
        const int left = deadline.RemainingMs();
        if (left == 0)
            return false;
        std::this_thread::sleep_for(std::min(pause, std::chrono::milliseconds(left)));
        pause = std::min(pause * 2, std::chrono::milliseconds(20));
    }
    return true;
}

void NamedMutex::Unlock()
{
    if (depth_ > 0 && --depth_ == 0)
        file_.Unlock();
}

} // namespace platform
