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
