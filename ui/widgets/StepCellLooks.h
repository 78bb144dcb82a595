#pragma once

#include "ZoCLAF_Base.h"

#include <array>

// The gate and hold cells of the step-button rows: a ring (filled when on) on
// the cell's hover-brightened background ("bgc"), holding the step number on a
// GATE row ("isgate" 1) or the hold arrow on a HOLD row.
class ZoCLAF_StepGateButton2 : public ZoCLAF_Base
{
public:
    struct Colours
    {
        static constexpr juce::uint32 disabledRing = 0xff383b41;
        static constexpr juce::uint32 disabledSymbolOn = 0xff1f2024;
        static constexpr juce::uint32 disabledSymbolOff = 0xff373a40;
    };

    static constexpr float ringDiameter = 32.0f;

    ZoCLAF_StepGateButton2();

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& background,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;

    juce::Path holdArrowPath;
    std::array<juce::Path, 16> stepNumberPaths; // "1" .. "16"

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZoCLAF_StepGateButton2)
};

// The small round step-lock toggles in the corner of every step cell. A
// disabled one is invisible.
class ZoCLAF_StpLckButton : public ZoCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& background,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;

    JUCE_LEAK_DETECTOR (ZoCLAF_StpLckButton)
};

// The value cells of the pitch, length and velocity rows: a bar rising from the
// bottom edge over the cell's background; while a cell is edited under the
// pointer its value text is printed across it, dark inside the bar and in the
// bar colour above it.
class ZoCLAF_MSlider : public ZoCLAF_Base
{
public:
    struct Colours
    {
        static constexpr juce::uint32 disabledBar = 0xff373a40;
    };

    void drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle style, juce::Slider& slider) override;

    // The fill ratio of a value: value / max(range minimum, range maximum, 1).
    static float fillRatio (const juce::Slider& slider) noexcept;

    JUCE_LEAK_DETECTOR (ZoCLAF_MSlider)
};
