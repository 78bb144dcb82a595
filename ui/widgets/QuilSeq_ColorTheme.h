#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// The interface's colour table and hover-fade frame rate. One instance is shared
// process-wide while anything holds it (juce::SharedResourcePointer); it never
// changes after construction.
struct QuilSeq_ColorTheme
{
    // Palette indexes that panels read by name.
    enum Index
    {
        panelBackground = 2, // the bottom panels
        sectionBackground = 3, // section header bars, lane rows
        playModeButton = 5, // first colour of the play-mode buttons
        stepLockOff = 11, // off colour of the step-lock buttons under the cells
        laneA = 12 // lanes A..D are laneA + lane
    };

    static constexpr int numColours = 16;
    static constexpr int defaultFrameRate = 45;

    QuilSeq_ColorTheme();

    juce::Colour laneColour (int lane) const noexcept;

    // The period of a hover-fade timer: 1000 / frameRate in integer division
    // (22 ms at 45 frames per second), or 0 when the rate turns animation off.
    int fadeIntervalMs() const noexcept { return frameRate > 0 ? juce::jmax (1, 1000 / frameRate) : 0; }

    std::array<juce::Colour, numColours> colours;
    int frameRate = defaultFrameRate;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuilSeq_ColorTheme)
};
