#pragma once

#include <juce_core/juce_core.h>

#include <array>

// Numeric labels as outlines in the framework's path text format (what
// juce::Path::toString writes, read back with restoreFromString), set in the
// light face at an em size of 36 with the baseline at y = 23.936 and centred on
// x = 37 by advance width. Consumers fit an outline's own bounds into their box,
// so the frame matters only for producing them. Generated at build time by
// tools/resgen; built when the module loads.

// The clock divisions 1/1, 1/2, 1/3, 1/4, 1/6, 1/8, 1/12, 1/16, 1/24, 1/32,
// 1/48, 1/64, 1/96, 1/128.
extern const std::array<juce::String, 14> DivisionLabelPaths;

// Entry i shows i - 100: a minus sign below 0, a plus sign above, none for 0.
extern const std::array<juce::String, 201> SignedLabelPaths;

// Entry i shows i, for 0..127.
extern const std::array<juce::String, 128> ValueLabelPaths;

namespace NumberGlyphFrame
{
constexpr float emSize = 36.0f;
constexpr float baselineY = 23.936f;
constexpr float centreX = 37.0f;
// The slash of a division label reaches beyond the digits, above and below.
constexpr float slashTop = -4.864f;
constexpr float slashBottom = 27.536f;

// The texts the tables show, shared by the generator and the tests.
juce::String divisionText (int index);
juce::String signedText (int index); // with U+2212 as the minus sign
juce::String valueText (int index);
} // namespace NumberGlyphFrame
