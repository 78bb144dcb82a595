#pragma once

#include <juce_graphics/juce_graphics.h>

// A face loaded from a TrueType file, sized by em rather than by the framework's
// font height.
class EmSizedFace
{
public:
    explicit EmSizedFace (const juce::File& trueTypeFile);

    bool isValid() const noexcept { return typeface != nullptr; }
    juce::Font atEmSize (float emSize) const;

private:
    juce::MemoryBlock fileData;
    juce::Typeface::Ptr typeface;
    float heightPerEm = 1.0f;
};

// The outline of one line of text with its baseline at y = 0, starting at x = 0.
juce::Path glyphOutline (const juce::Font& font, const juce::String& text);

// The outline of a label in the frame of the number-glyph tables: em 36,
// baseline at y = 23.936, centred on x = 37 by advance width (kerning applied).
juce::Path labelOutline (const EmSizedFace& face, const juce::String& text);

// A step numeral, about 13 units high.
juce::Path numeralOutline (const EmSizedFace& face, int numeral);
