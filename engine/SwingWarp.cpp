/*
 * Maps a 0..1 clock ramp spanning sixteen steps onto a swung ramp through a lookup table, which
 * apply then reads with linear interpolation for each sample. The table is rebuilt only when
 * setSwing yields a new factor.
 */
#include "SwingWarp.h"

#include "FloatCompare.h"
#include "ValueClamp.h"

#include <cmath>

namespace
{
constexpr float breakStart = 0.0f;
constexpr float breakMid = 1.0f;
constexpr float breakEnd = 2.0f;
constexpr float scaler = static_cast<float> (SwingWarp::numPoints - 1);
} // namespace

void SwingWarp::setSwing (float swing) noexcept
{
    const double x = ValueClamp::limit (swing, -1.0f, 1.0f);
    // The swing is squared with its sign kept: swing 0.5 gives balance 0.625 and factor 0.51 +
    // 0.98 * 0.625 = 1.1225, while swing 0 gives exactly 1.
    const auto balance = static_cast<float> ((x * std::abs (x) + 1.0) / 2.0);

    factor = approximatelyEqualDefault (balance, 0.5f) ? 1.0f : minFactor + (maxFactor - minFactor) * balance;

    if (!approximatelyEqualDefault (factor, lastFactor))
    {
        lastFactor = factor;
        buildTable();
    }
}

void SwingWarp::buildTable() noexcept
{
    constexpr int pairsPerCycle = numSteps / 2;

    for (int i = 0; i < numPoints; ++i)
    {
        const float g =
            static_cast<float> (i) * (1.0f / static_cast<float> (numPoints - 1)) * static_cast<float> (pairsPerCycle);
        const float f = std::fmod (g, 1.0f);
        const float t = 2.0f * f;
        const float pairStart = 2.0f * (g - f);

        // Within a pair t runs 0..2; 0..factor maps to 0..1 and factor..2 maps to 1..2, so the
        // even step takes factor of the pair's time.
        const float h = t >= factor ? breakMid + (breakEnd - breakMid) * (t - factor) / (breakEnd - factor)
                                    : breakStart + (breakMid - breakStart) * (t - breakStart) / (factor - breakStart);

        table[i] = (h + pairStart) / static_cast<float> (numSteps);
    }

    // This extra point lets an input of 1.0 (k = 511) read table[512] safely.
    table[numPoints] = table[0];
}

void SwingWarp::apply (float* block, int numSamples) const noexcept
{
    for (int i = 0; i < numSamples; ++i)
    {
        const float y = scaler * ValueClamp::limit (block[i], 0.0f, 1.0f);
        const auto k = static_cast<int> (y);
        block[i] = table[k] + (table[k + 1] - table[k]) * (y - static_cast<float> (k));
    }
}
