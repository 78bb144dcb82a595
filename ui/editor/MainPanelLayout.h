#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// Where the main panel puts its children, for a panel of a given size, an
// expanded section ("A_h") and the bottom panel's state. The top bar and the
// tooltip bar are laid out on fractional rectangles and rounded; the sections
// on whole units. Every height and gap is clamped to what is left, so a panel
// too small for the layout gives the last children less height, never a
// negative one.
struct MainPanelLayout
{
    // Section index: the order of the sections from top to bottom is GATE,
    // PITCH, LENGTH, HOLD, VELOCITY.
    enum Section
    {
        gate = 0,
        pitch = 1,
        length = 2,
        hold = 3,
        velocity = 4,
        numSections = 5
    };

    static constexpr float topBarHeight = 48.0f;
    static constexpr float tooltipBarHeight = 32.0f;
    static constexpr int sectionX = 8;
    static constexpr int sectionGap = 8;
    static constexpr int collapsedHeight = 32;
    static constexpr std::array<int, numSections> fullHeights { 244, 308, 308, 244, 308 };
    static constexpr int bottomPanelHeight = 153;
    static inline const juce::Rectangle<float> menuPanelArea { 391.0f, 0.0f, 480.0f, 0.0f }; // full top-bar height

    static MainPanelLayout compute (int width, int height, int expandedSection, bool bottomHidden);

    juce::Rectangle<int> wordmark;
    juce::Rectangle<float> makerLogo;
    juce::Rectangle<float> versionText;
    juce::Rectangle<int> menuPanel;
    juce::Rectangle<int> tooltipPanel;
    std::array<juce::Rectangle<int>, numSections> sections;
    std::array<bool, numSections> expanded {}; // GATE and PITCH always show their lanes
    bool bottomPanelVisible = true;
    juce::Rectangle<int> bottomPanel;
};
