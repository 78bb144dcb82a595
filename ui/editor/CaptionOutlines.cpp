/*
 * Lays the word out on one line in the SemiBold interface face at a fixed baseline and returns all
 * of its glyphs merged into one path.
 */
#include "CaptionOutlines.h"

#include "FontFactory.h"

namespace CaptionOutlines
{
juce::Path of (const juce::String& word)
{
    constexpr float pointHeight = 11.7f; // gives capitals about 8.4 units high
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (FontFactory::withPointHeight ("SemiBold", pointHeight), word, 0.0f, 10.288f);
    juce::Path outline;
    glyphs.createPath (outline);
    return outline;
}
} // namespace CaptionOutlines
