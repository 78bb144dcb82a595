#pragma once

#include "FadeClock.h"
#include "QuilSeq_ColorTheme.h"
#include "WheelNotches.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// One hover fade: ten steps of 0.1 at the theme's frame rate, in or out, on the
// shared fade clock. Each step shows the new fade value through the owner's
// callback; the frame after the last step takes the fade off the clock and
// calls the owner's `ended` when it has one. A fade restarts from 0 whenever it
// is started again.
class HoverFade : private FadeClock::Client
{
public:
    static constexpr float step = 0.1f;

    HoverFade (float maximumProgress, std::function<void (float value)> show, std::function<void()> ended = {});
    ~HoverFade() override;

    // Starts (or restarts) a fade in or out; a frame rate of 0 or less stops it
    // instead, so nothing animates.
    void start (bool out);
    void stop();
    bool isRunning() const;
    // One frame, as the clock runs it.
    void advance();
    // The fade value: the progress (limited to the maximum progress) fading in,
    // its complement fading out.
    float value() const noexcept;

    int fadingOut = 0; // 0 while fading in (mouse entered), 1 while fading out
    float fadeProgress = 0.0f;

private:
    void nextFadeFrame() override { advance(); }

    const float maximumProgress;
    const std::function<void (float)> show;
    const std::function<void()> ended;
    juce::SharedResourcePointer<QuilSeq_ColorTheme> theme;
    juce::SharedResourcePointer<FadeClock> clock;

    JUCE_DECLARE_NON_COPYABLE (HoverFade)
};

// The cells never quite reach the end of a fade-in.
constexpr float stepCellMaximumProgress = 0.9999999f;

// A text button that brightens while the mouse is over it. The owner sets the
// two base colours and their brighten factors after construction; the fade
// drives the button-on and button colour ids and the property "fade".
class AniButton : public juce::TextButton
{
public:
    AniButton();

    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void enablementChanged() override;

    juce::Colour onColour, offColour;
    float onBrighten = 0.0f, offBrighten = 0.0f;
    HoverFade fade;

private:
    void showFade (float value);
    void settle();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AniButton)
};

// One cell of a gate or hold step row: brightens its background ("bgc") while
// the pointer is over it and is lit more strongly while it is the playing step;
// a playing cell keeps its playhead look under the pointer. A disabled cell
// does not light up, but one lit already goes out when the pointer leaves.
class AniStepButton : public juce::TextButton
{
public:
    static constexpr float hoverBrighten = 0.045f;
    static constexpr float playheadBrighten = 0.133f;
    static constexpr float afterPlayheadBrighten = 0.048f;

    AniStepButton();

    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;

    // The row that owns the cell tells it where the pointer is.
    void setPointerOver (bool over);

    void setPlayhead (bool on);

    juce::Colour baseColour { 0xff27282c };
    float brighten = hoverBrighten;
    HoverFade fade;
    bool hovered = false;
    bool playheadOn = false;

private:
    void showFade (float value);
    void showLit (float factor);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AniStepButton)
};

// A slider whose background colour fades on hover. A slider with steps (an
// interval) moves one step per notch of the wheel and stops at the ends of its
// range; one without steps moves as the framework's slider does.
class AniSlider : public juce::Slider
{
public:
    AniSlider();

    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;

    juce::Colour baseColour;
    float brighten = 0.0f;
    HoverFade fade;

private:
    WheelNotches wheelNotches;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AniSlider)
};

// One cell of a pitch, length or velocity step row. It has no hover fade of its
// own (the row drives the mouse); it fades only back after the playhead has
// left it. Besides "fade" and "bgc" it sets the thumb colour's
// alpha, 128 at rest.
class AniStepSlider : public juce::Slider
{
public:
    AniStepSlider();

    void setPlayhead (bool on);

    // The thumb's alpha byte at fade value f: 255 * (0.5 + 0.2 f), halves to even.
    static juce::uint8 thumbAlphaAt (float fadeValue) noexcept;

    juce::Colour baseColour { 0xff27282c };
    juce::Colour thumbColour;
    float brighten = AniStepButton::hoverBrighten;
    HoverFade fade;
    bool playheadOn = false;

private:
    void showFade (float value);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AniStepSlider)
};

// A combo box whose background colour fades on hover. The click that
// dismisses its list ends on the editor (PopupClickGuard). With the wheel
// enabled, each notch selects the next enabled item up the list (wheel turned
// away from the user) or down it; the ends of the list stop it.
class AniCombo : public juce::ComboBox
{
public:
    AniCombo();

    // In place of the framework's setting, which it keeps to itself: the wheel
    // steps this box only when this is on. Off at first, as there.
    void setScrollWheelEnabled (bool enabled) noexcept { wheelEnabled = enabled; }

    void showPopup() override;
    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;

    juce::Colour baseColour;
    float brighten = 0.0f;
    HoverFade fade;

private:
    // Moves the selection by whole items (positive down the list).
    void stepItems (int items);

    WheelNotches wheelNotches;
    bool wheelEnabled = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AniCombo)
};
