#pragma once

#include "PresetFilesOnScreen.h"

#include <cstdlib>

// The top bar's menus as a picture of the hosted editor at its natural size
// shows them: the preset list opens below the preset name, the menu of preset
// commands (and the question before an overwrite) below its button, each at
// least 180 wide. The columns cross each menu clear of its texts.
namespace MenusOnScreen
{
const juce::Colour popupColour (0xff40434a);

constexpr int presetListColumn = 630;
constexpr int commandMenuColumn = 850;
constexpr int commandMenuHeight = 8 * 40;

// How far the popups' colour reaches down a column of the picture, from its
// first pixel to its last: a menu's borders have it, its lit item and its
// texts have not.
struct Extent
{
    int top = 0, bottom = 0;

    int height() const noexcept { return bottom - top; }
};

inline Extent popupExtentDown (const juce::Image& shown, int column)
{
    Extent extent;

    for (int y = 0; y < shown.getHeight(); ++y)
    {
        if (shown.getPixelAt (column, y) != popupColour)
            continue;

        if (extent.height() == 0)
            extent.top = y;

        extent.bottom = y + 1;
    }

    return extent;
}

inline bool presetListIn (const juce::Image& shown)
{
    return popupExtentDown (shown, presetListColumn).height() >= 30;
}

inline bool commandMenuIn (const juce::Image& shown)
{
    return std::abs (popupExtentDown (shown, commandMenuColumn).height() - commandMenuHeight) <= 10;
}

inline bool noMenuIn (const juce::Image& shown)
{
    return popupExtentDown (shown, presetListColumn).height() == 0
           && popupExtentDown (shown, commandMenuColumn).height() == 0;
}

// The previous-preset arrow: its background brightens while the pointer rests
// on it, in a spot clear of its icon.
const juce::Point<float> previousPresetButton { 391.0f + 16.0f, 24.0f };
const juce::Point<float> previousPresetBackground { 391.0f + 16.0f, 8.0f };

// The editor after the keys pressed so far. Keys and pointer events reach the
// editor in the order they were made: once the pointer that came after the
// keys lights the previous-preset arrow, the keys have been handled. A menu
// that a key opened keeps the arrow dark (the menu holds the pointer's events)
// and shows itself. The pointer goes away again.
inline juce::Image pictureAfterTheKeys (HostedEditor& editor)
{
    std::optional<juce::Image> after;
    EXPECT_TRUE (editor.pointAt (previousPresetButton));
    EXPECT_TRUE (editor.waitForPicture (
        [&] (const juce::Image& shown)
        {
            after = shown;
            return pixelAt (shown, 1.0f, previousPresetBackground) != EditorColours::background || !noMenuIn (shown);
        }));
    EXPECT_TRUE (HostedEditor::movePointerAway());
    return after.value_or (juce::Image());
}
} // namespace MenusOnScreen
