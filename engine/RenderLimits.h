#pragma once

#include "EngineTiming.h"

#include <algorithm>
#include <cmath>

// The ranges an offline render works in, whatever the host or the data hand it:
// no division by zero, no overflowing sample count and no endless render.
namespace RenderLimits
{
constexpr double minimumTempo = EngineTiming::minimumTempo;
constexpr double minimumSampleRate = 1000.0;
constexpr double maximumSampleRate = 768000.0;
constexpr int fallbackBlockSize = 512;
constexpr int maximumBlockSize = 65536;
constexpr int maximumBars = 1024;

inline double tempo (double bpm) noexcept
{
    return EngineTiming::playableTempo (bpm);
}

inline double sampleRate (double rate) noexcept
{
    return std::isfinite (rate) ? std::clamp (rate, minimumSampleRate, maximumSampleRate) : minimumSampleRate;
}

// A host that reports no block size gets a common one rather than blocks of one sample.
inline int blockSize (int size) noexcept
{
    return size > 0 ? std::min (size, maximumBlockSize) : fallbackBlockSize;
}
} // namespace RenderLimits
