#pragma once

#include <algorithm>
#include <chrono>

namespace platform {

// A point in time after a number of milliseconds; -1 milliseconds never comes. Loops that retry after
// an interruption ask it how long is left, so the caller's time-out holds for the whole operation.
class Deadline
{
public:
    explicit Deadline(int timeoutMs)
        : infinite_(timeoutMs < 0),
          end_(std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs))
    {}

    // -1 for no limit, else the milliseconds left (0 once passed); the form poll() takes.
    int RemainingMs() const
    {
        if (infinite_)
            return -1;
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(end_ - std::chrono::steady_clock::now());
        return static_cast<int>(std::max<long long>(0, left.count()));
    }

    bool Passed() const { return RemainingMs() == 0; }

private:
    bool infinite_;
    std::chrono::steady_clock::time_point end_;
};

} // namespace platform
