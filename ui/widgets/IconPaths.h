#pragma once

#include "IconData.h"

#include <juce_graphics/juce_graphics.h>

// Decodes the stored outlines. The looks decode an icon at every paint, which
// costs a few microseconds and keeps them free of per-widget caches.
namespace IconPaths
{
inline juce::Path decode (PathBytes bytes)
{
    juce::Path path;
    juce::MemoryInputStream stream (bytes.data, bytes.size, false);
    path.loadPathFromStream (stream);
    return path;
}

inline juce::Path load (Icon icon)
{
    return decode (iconBytes (icon));
}

inline juce::Path numeral (int numeral)
{
    return decode (numeralBytes (numeral));
}

// The icon of a play mode 0..5; an empty path for any other mode.
inline juce::Path playMode (int mode)
{
    if (mode < 0 || mode > 5)
        return {};

    return load (static_cast<Icon> (static_cast<int> (Icon::playForward) + mode));
}
} // namespace IconPaths
