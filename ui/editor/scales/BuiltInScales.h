#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// The semitones of a scale that are on, relative to its root (0 = the root),
// ascending.
using ScaleKeySet = std::vector<int>;

struct BuiltInScale
{
    juce::String name;
    ScaleKeySet semitones;
};

// The 36 scales the scale panel offers under "Factory", in menu order; menu id
// firstMenuId + index. No two sets are equal, so the first equal set in table
// order names a set of keys.
namespace BuiltInScales
{
constexpr int count = 36;
constexpr int firstMenuId = 2000;
constexpr int chromaticIndex = 0;

const std::vector<BuiltInScale>& table();

// The index of the scale with exactly these keys, or -1.
int indexOf (const ScaleKeySet& keys);
} // namespace BuiltInScales
