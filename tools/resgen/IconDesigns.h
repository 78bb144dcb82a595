#pragma once

#include "IconData.h"

#include <juce_graphics/juce_graphics.h>

// The outline of every icon in its design box. Where the look's description
// fixes the geometry the coordinates are typed in; the others are designed here
// from primitives (strokes, ellipses, rounded rectangles) and, for the two
// random play modes, from the interface face's own glyphs.
juce::Path designIcon (Icon icon, const juce::Font& regularFace);
