#pragma once

#include <juce_graphics/juce_graphics.h>

// Captions and titles drawn as filled outlines rather than text: a word set in
// the interface typeface, as one path that the panels scale into their boxes.
namespace CaptionOutlines
{
// The word's outline at a cap height of about 8.4 units, starting near x 0.
juce::Path of (const juce::String& word);
} // namespace CaptionOutlines
