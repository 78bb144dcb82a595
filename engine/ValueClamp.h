#pragma once

#include <algorithm>
#include <cmath>

// Conversions for values that arrive from outside (automation, state and preset
// files): never undefined, whatever the input.
namespace ValueClamp
{
// Truncates toward zero like a C cast, but limited to lo..hi; NaN gives lo.
inline int truncateToRange (double value, int lo, int hi) noexcept
{
    if (std::isnan (value))
        return lo;

    const double limited = std::clamp (value, static_cast<double> (lo), static_cast<double> (hi));
    return static_cast<int> (limited);
}

inline float limit (float value, float lo, float hi) noexcept
{
    return std::isnan (value) ? lo : std::clamp (value, lo, hi);
}
} // namespace ValueClamp
