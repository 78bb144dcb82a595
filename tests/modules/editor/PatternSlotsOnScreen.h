#pragma once

#include "MenuTextOnScreen.h"

#include <optional>

// The pattern slots of the hosted editor at its natural layout, and the menus
// that open beside them.
namespace PatternSlotsOnScreen
{
// A slot of the grid row in the pattern panel, the bottom panel's third
// column: patterns 1 to 6 on top, 7 to 12 below.
inline juce::Rectangle<float> slotArea (int slot)
{
    const juce::Point<float> grid { 8.0f + 754.0f + 27.0f,
                                    static_cast<float> (ExpectedLayout::bottomPanelTop (0)) + 29.0f };
    return { grid.x + 53.0f * (float) (slot % 6), grid.y + 33.0f * (float) (slot / 6), 52.0f, 32.0f };
}

inline juce::Point<float> slotCentre (int slot)
{
    return slotArea (slot).getCentre();
}

// A menu near a slot on the screen: the menus' colour over an area at least
// 60 units wide and 100 high.
inline std::optional<juce::Rectangle<int>> menuNear (HostedEditor& editor, int slot)
{
    const auto centre = editor.screenPoint (slotCentre (slot));
    const auto found = colourBounds ({ centre.x - 600, centre.y - 600, 1200, 1200 }, MenuTextOnScreen::menuBackground);

    const float scale = editor.scale();

    if (!found.has_value() || (float) found->getWidth() < 60.0f * scale || (float) found->getHeight() < 100.0f * scale)
        return std::nullopt;

    return found;
}
} // namespace PatternSlotsOnScreen
