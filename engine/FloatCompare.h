#pragma once

#include <cmath>
#include <limits>

// Equality with the default tolerances of JUCE 8's approximatelyEqual: an absolute
// tolerance of the smallest normalised value, a relative tolerance of epsilon
// times the larger magnitude, and exact comparison for non-finite values.
// JUCE 7's approximatelyEqual uses another formula, so the engine uses this one.
template <typename Type>
bool approximatelyEqualDefault (Type a, Type b) noexcept
{
    if (!(std::isfinite (a) && std::isfinite (b)))
        return a == b;

    const Type difference = std::abs (a - b);
    return difference <= std::numeric_limits<Type>::min()
           || difference <= std::numeric_limits<Type>::epsilon() * std::max (std::abs (a), std::abs (b));
}
