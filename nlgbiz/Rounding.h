#pragma once

#include <climits>
#include <cmath>

namespace nlgbiz {

// Calories are shown as whole numbers: round to the nearest, halves away from zero, and keep absurd
// inputs (a mistyped weight of millions) inside the range of an int instead of overflowing.
inline int RoundToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= INT_MAX)
        return INT_MAX;
    if (value <= INT_MIN)
        return INT_MIN;
    return static_cast<int>(std::lround(value));
}

} // namespace nlgbiz
