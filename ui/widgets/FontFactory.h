#pragma once

#include <juce_graphics/juce_graphics.h>

// Fonts as the looks ask for them, in this framework version's terms. A point
// height names the em size in pixels, whereas the framework's own font height
// spans the face's ascender to its descender: the conversion uses the metrics
// of the embedded interface font, from which every interface typeface is made.
namespace FontFactory
{
// The framework font height that gives an em of the given size.
float heightForPointHeight (float pointHeight);

// A plain font whose typeface is chosen by name ("Regular", "Light", ...; see
// ZoCLAF_Base::getTypefaceForFont), sized by point height.
juce::Font withPointHeight (const juce::String& typefaceName, float pointHeight);

// The same, sized by the framework's height (ascender to descender).
juce::Font withHeight (const juce::String& typefaceName, float height);

// Extra spacing between letters, as a proportion of the font height.
juce::Font withKerningFactor (const juce::Font& font, float kerningFactor);
} // namespace FontFactory
