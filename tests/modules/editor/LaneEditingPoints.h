#pragma once

#include "HostedEditor.h"

#include <optional>

// Logical points of the editor at its natural layout that the lane editing
// tests click: GATE at (8, 48), PITCH at (8, 300), lane rows 53 (GATE) and 69
// (PITCH) apart below a 32-unit header, cells 57 wide from x = 96 of a row.
namespace LaneEditingPoints
{
using Point = juce::Point<float>;

inline Point gateCell (int lane, int step)
{
    return { 8.0f + 96.0f + 57.0f * (float) step + 28.0f, 48.0f + 33.0f + 53.0f * (float) lane + 26.0f };
}

inline Point pitchCell (int lane, int step, float heightProportion)
{
    return { 8.0f + 96.0f + 57.0f * (float) step + 28.0f,
             300.0f + 33.0f + 69.0f * (float) lane + 68.0f * heightProportion };
}

inline Point gateLetter (int lane)
{
    return { 8.0f + 24.0f, 48.0f + 33.0f + 53.0f * (float) lane + 26.0f };
}

inline Point gateMenuButton (int lane)
{
    return { 8.0f + 1125.0f - 116.0f + 76.0f + 16.0f, 48.0f + 33.0f + 53.0f * (float) lane + 26.0f };
}

const Point undoButton { 391.0f + 337.0f + 16.0f, 24.0f };
const juce::Rectangle<float> undoIcon { 391.0f + 337.0f, 8.0f, 32.0f, 32.0f };

// The undo arrow is drawn bright only while the button is enabled. The editor
// enables it a moment after the history gains a step to take back, and later
// still on a loaded machine: a click before then does nothing.
inline bool undoLooksEnabled (const juce::Image& shown, float scale)
{
    const auto area = undoIcon.transformedBy (juce::AffineTransform::scale (scale)).getSmallestIntegerContainer();
    float brightest = 0.0f;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            brightest = juce::jmax (brightest, shown.getPixelAt (x, y).getBrightness());

    return brightest > 0.5f;
}

// Clicks the top bar's undo once it shows enabled, as a user waits for it.
inline bool clickUndo (HostedEditor& editor)
{
    return editor.waitForPicture ([&editor] (const juce::Image& shown)
                                  { return undoLooksEnabled (shown, editor.scale()); })
           && editor.clickAt (undoButton);
}

// The Density box of a lane menu whose panel was found in a picture at scale 1
// (its pixels are logical units).
inline Point densityBoxOf (const juce::Rectangle<int>& panel)
{
    return { (float) (panel.getX() + 131 + 26), (float) (panel.getY() + 108 + 14) };
}
// Waits until the window shows the lane rows of the natural layout.
inline bool waitForLaneRows (HostedEditor& editor)
{
    return editor.waitForPicture (
        [] (const juce::Image& shown) {
            return pixelAt (shown, 1.0f, { 12.0f, 48.0f + 33.0f + 45.0f }) == EditorColours::section;
        });
}
} // namespace LaneEditingPoints
