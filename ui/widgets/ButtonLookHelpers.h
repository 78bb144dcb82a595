#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

// What the button looks read of the button they draw.
namespace ButtonLookHelpers
{
inline bool isDown (const juce::Button& button) noexcept
{
    return button.getState() == juce::Button::buttonDown;
}

// Toggled or pressed.
inline bool isOn (const juce::Button& button) noexcept
{
    return button.getToggleState() || isDown (button);
}

inline juce::Colour colour (const juce::Button& button, int colourId)
{
    return button.findColour (colourId);
}

inline juce::Rectangle<float> localBounds (const juce::Component& component)
{
    return component.getLocalBounds().toFloat();
}

// A rectangle with rounded corners except where the button joins a neighbour:
// a corner is square when either of its two edges is connected.
inline juce::Path connectedShape (const juce::Button& button, juce::Rectangle<float> area, float corner)
{
    const bool left = button.isConnectedOnLeft();
    const bool right = button.isConnectedOnRight();
    const bool top = button.isConnectedOnTop();
    const bool bottom = button.isConnectedOnBottom();

    juce::Path shape;
    shape.addRoundedRectangle (area.getX(), area.getY(), area.getWidth(), area.getHeight(), corner, corner,
                               !(left || top), !(right || top), !(left || bottom), !(right || bottom));
    return shape;
}

// The number a button text names, only when the text is a number: the looks
// that pick an icon by number draw none for any other text.
inline std::optional<int> exactInteger (const juce::String& text)
{
    const auto trimmed = text.trim();

    if (trimmed.isEmpty() || !trimmed.containsOnly ("+-0123456789"))
        return std::nullopt;

    return trimmed.getIntValue();
}
} // namespace ButtonLookHelpers
