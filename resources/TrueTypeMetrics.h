#pragma once

#include <cstddef>

// The vertical metrics of a TrueType file that decide how the framework sizes
// text set in it: the framework's font height spans the face's ascender to its
// descender (as FreeType reports them), while a point height names the em size.
struct TrueTypeMetrics
{
    int unitsPerEm = 0;
    int ascender = 0;
    int descender = 0; // negative below the baseline

    bool isValid() const noexcept { return unitsPerEm > 0 && ascender - descender > 0; }

    // The framework font height that gives an em of 1.
    float heightPerEm() const noexcept
    {
        return isValid() ? static_cast<float> (ascender - descender) / static_cast<float> (unitsPerEm) : 1.0f;
    }
};

// Reads the head and hhea tables (the OS/2 typographic values when hhea gives
// none, as FreeType does). Returns invalid metrics for data that is not a
// readable TrueType file.
TrueTypeMetrics readTrueTypeMetrics (const void* data, size_t size) noexcept;
