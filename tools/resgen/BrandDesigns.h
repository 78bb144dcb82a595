#pragma once

#include "GlyphOutlines.h"

// The product's wordmark, the maker's logo and the about window's footer line,
// drawn from the interface font.
namespace BrandDesigns
{
// An SVG document of 166 x 18 units: the product name in light grey followed by
// two small step marks in the accent colours. The ink stays within the first
// 120 units, the width the top bar gives the wordmark.
juce::String wordmarkSvg (const EmSizedFace& regularFace);

// 251 x 96 pixels, white on transparent.
juce::Image makerLogo (const EmSizedFace& regularFace);

// One line of text as an outline, baseline at y = 0.
juce::Path footerOutline (const EmSizedFace& regularFace);
} // namespace BrandDesigns
