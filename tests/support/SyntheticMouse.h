#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A mouse event at a point of a component, in its own coordinates, as the
// framework would deliver it from the main mouse source.
inline juce::MouseEvent syntheticMouseEvent (juce::Component& component, juce::Point<float> position,
                                             juce::ModifierKeys mods, int clicks = 1)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(),
             position,
             mods,
             juce::MouseInputSource::defaultPressure,
             juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation,
             juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY,
             &component,
             &component,
             now,
             position,
             now,
             clicks,
             false };
}
