#pragma once

#include "ZoCLAF_Base.h"

#include <array>

// The value boxes: rotary sliders that show their value as a number, label or
// symbol, most with a pair of chevrons that fades in on hover ("fade"). Every
// look takes the value from the slider and draws over the slider's bounds.

// The sequencer controls: the value as a pre-built label chosen by "prmid"
// (clock division, swing, percentage, MIDI value, octave, semitones), any other
// kind as the slider's text in "Light" at 36 points.
class ZoCLAF_CtrlBox : public ZoCLAF_Base
{
public:
    static constexpr juce::uint32 disabledColour = 0xff464646;

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

    JUCE_LEAK_DETECTOR (ZoCLAF_CtrlBox)
};

// A lane's step size: the numeral 1..16 between two hover arrows.
class ZoCLAF_StepSizebox : public ZoCLAF_Base
{
public:
    static constexpr juce::uint32 disabledColour = 0xff51565e;

    ZoCLAF_StepSizebox();

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

    std::array<juce::Path, 16> numeralPaths; // "1" .. "16"

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZoCLAF_StepSizebox)
};

// A lane's play direction: the play-mode symbol on a hover background.
class ZoCLAF_Dirbox : public ZoCLAF_Base
{
public:
    static constexpr juce::uint32 disabledColour = 0xff51565e;

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

    JUCE_LEAK_DETECTOR (ZoCLAF_Dirbox)
};

// The export length: the slider's text on its background colour.
class ZoCLAF_Barbox : public ZoCLAF_Base
{
public:
    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

    JUCE_LEAK_DETECTOR (ZoCLAF_Barbox)
};

// The lane menus' number boxes: the text at 20 points with chevrons that are
// always faintly visible; nothing at all while disabled.
class ZoCLAF_Numbox2 : public ZoCLAF_Base
{
public:
    static constexpr float textPointHeight = 20.0f;

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

    // Where a box of that size shows its value, and how: "Regular", centred at
    // the bottom, set smaller when the value would not fit whole.
    static juce::Rectangle<float> textArea (float width, float height);
    static juce::GlyphArrangement layOutValue (const juce::String& text, float width, float height);

    JUCE_LEAK_DETECTOR (ZoCLAF_Numbox2)
};
