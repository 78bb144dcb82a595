/*
 * Hover fades for buttons, sliders, combo boxes and step cells. Each widget owns a HoverFade that
 * steps its progress on the shared FadeClock and hands each value to a widget callback. That
 * callback writes the fade property and the brightened colours the looks read. Step cells light
 * fully under the playhead and fade once it leaves. The slider and combo box step by whole wheel
 * notches.
 */
#include "HoverFadeWidgets.h"

#include "ColourMaths.h"
#include "ComponentProperties.h"
#include "KeyboardFocus.h"
#include "PopupClickGuard.h"

#include <cmath>

namespace
{
const juce::Colour restingCell (0xff27282c);

void setFade (juce::Component& component, float value)
{
    // Stored as a number, which readNumber takes without parsing.
    component.getProperties().set (PropertyNames::fade, static_cast<double> (value));
}

void setCellBackground (juce::Component& component, juce::Colour colour)
{
    component.getProperties().set (PropertyNames::bgc, ColourMaths::toPropertyText (colour));
}
} // namespace

//==============================================================================
HoverFade::HoverFade (float maximum, std::function<void (float)> showValue, std::function<void()> onEnded)
    : maximumProgress (maximum), show (std::move (showValue)), ended (std::move (onEnded))
{
}

HoverFade::~HoverFade()
{
    stop();
}

void HoverFade::start (bool out)
{
    // Each start resets progress to 0, so a fade-out always begins from full brightness wherever
    // the fade-in stopped, and nothing shows until the first frame. An interval of 0 or less keeps
    // the fade off the clock, and its end is then never reported.
    fadingOut = out ? 1 : 0;
    fadeProgress = 0.0f;
    clock->start (*this, theme->fadeIntervalMs());
}

void HoverFade::stop()
{
    clock->stop (*this);
}

bool HoverFade::isRunning() const
{
    return clock->isRunning (*this);
}

void HoverFade::advance()
{
    // The frame after progress reaches 1 stops the fade and reports its end.
    if (fadeProgress >= 1.0f)
    {
        stop();

        if (ended != nullptr)
            ended();

        return;
    }

    fadeProgress += step;
    show (value());
}

float HoverFade::value() const noexcept
{
    // Progress is capped at maximumProgress, so a fade-in ends at that value and a fade-out ends
    // at 1 minus it.
    const float progress = juce::jlimit (0.0f, maximumProgress, fadeProgress);
    return fadingOut == 1 ? 1.0f - progress : progress;
}

//==============================================================================
AniButton::AniButton()
    : fade (
        1.0f, [this] (float value) { showFade (value); }, [this] { settle(); })
{
    KeyboardFocus::keepOff (*this);
    setFade (*this, 0.0f);
}

void AniButton::mouseEnter (const juce::MouseEvent&)
{
    // Disabled widgets do not fade on hover.
    if (isEnabled())
        fade.start (false);
}

void AniButton::mouseExit (const juce::MouseEvent&)
{
    if (isEnabled())
        fade.start (true);
}

void AniButton::enablementChanged()
{
    juce::TextButton::enablementChanged();
    // Drops any fade under way and restores the base colours, so an enablement change leaves
    // nothing brightened.
    fade.stop();
    fade.fadeProgress = 0.0f;
    setFade (*this, 0.0f);
    setColour (juce::TextButton::buttonOnColourId, onColour);
    setColour (juce::TextButton::buttonColourId, offColour);
}

void AniButton::showFade (float value)
{
    setFade (*this, value);
    setColour (juce::TextButton::buttonOnColourId, ColourMaths::brightened (onColour, onBrighten, value));
    setColour (juce::TextButton::buttonColourId, ColourMaths::brightened (offColour, offBrighten, value));
}

void AniButton::settle()
{
    if (fade.fadingOut == 1)
        setState (juce::Button::buttonNormal);
}

//==============================================================================
AniStepButton::AniStepButton() : fade (stepCellMaximumProgress, [this] (float value) { showFade (value); })
{
    KeyboardFocus::keepOff (*this);
    setFade (*this, 0.0f);
    setCellBackground (*this, restingCell);
}

void AniStepButton::mouseEnter (const juce::MouseEvent&)
{
    setPointerOver (true);
}

void AniStepButton::mouseExit (const juce::MouseEvent&)
{
    setPointerOver (false);
}

void AniStepButton::setPointerOver (bool over)
{
    // Repeated calls are ignored, and so is entering while disabled; leaving still fades out.
    if (over == hovered || (over && !isEnabled()))
        return;

    hovered = over;

    // Under the playhead the hover is only recorded; setPlayhead reads it once the playhead
    // leaves.
    if (!playheadOn)
        fade.start (!over);
}

void AniStepButton::showFade (float value)
{
    setFade (*this, value);
    setCellBackground (*this, ColourMaths::brightened (baseColour, brighten, value));
    repaint();
}

void AniStepButton::showLit (float factor)
{
    // Stops any fade and shows the cell at full fade with the given brightness.
    fade.stop();
    setFade (*this, 1.0f);
    setCellBackground (*this, ColourMaths::brightened (baseColour, factor, 1.0f));
    repaint();
}

void AniStepButton::setPlayhead (bool on)
{
    playheadOn = on;

    if (on)
    {
        brighten = playheadBrighten;
        showLit (playheadBrighten);
        return;
    }

    // Once the playhead leaves, a cell still under the pointer stays lit at the lower brightness;
    // otherwise it fades out from full.
    brighten = afterPlayheadBrighten;

    if (hovered)
        showLit (afterPlayheadBrighten);
    else
        fade.start (true);
}

//==============================================================================
AniSlider::AniSlider()
    : fade (stepCellMaximumProgress,
            [this] (float value)
            {
                setFade (*this, value);
                setColour (juce::Slider::backgroundColourId, ColourMaths::brightened (baseColour, brighten, value));
            })
{
    setFade (*this, 0.0f);
}

void AniSlider::mouseEnter (const juce::MouseEvent&)
{
    if (isEnabled())
        fade.start (false);
}

void AniSlider::mouseExit (const juce::MouseEvent&)
{
    if (isEnabled())
        fade.start (true);
}

void AniSlider::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    // The slider's own wheel handling covers these cases: no interval, disabled, wheel turned off,
    // a mouse button held, or an empty range.
    if (!(getInterval() > 0.0) || !isEnabled() || !isScrollWheelEnabled() || event.mods.isAnyMouseButtonDown()
        || !(getMaximum() > getMinimum()))
    {
        juce::Slider::mouseWheelMove (event, wheel);
        return;
    }

    const int notches = wheelNotches.take (event, wheel);
    const auto value = getValue();
    // Example: value 5, interval 1, three notches and range 0..6 give 6.
    const auto stepped = juce::jlimit (getMinimum(), getMaximum(), value + notches * getInterval());

    // With no whole notch, or already at a limit, nothing changes and no listener is told.
    if (notches == 0 || juce::approximatelyEqual (stepped, value))
        return;

    // The change is wrapped in drag-start and drag-end notifications.
    const ScopedDragNotification drag (*this);
    setValue (snapValue (stepped, notDragging), juce::sendNotificationSync);
}

//==============================================================================
AniStepSlider::AniStepSlider() : fade (stepCellMaximumProgress, [this] (float value) { showFade (value); })
{
    setCellBackground (*this, restingCell);
}

juce::uint8 AniStepSlider::thumbAlphaAt (float fadeValue) noexcept
{
    // Runs from 128 at fade 0 (127.5 rounds to even) to 178 at fade 1.
    const float alpha = std::nearbyint (255.0f * (0.5f + 0.2f * fadeValue));
    return static_cast<juce::uint8> (juce::jlimit (0.0f, 255.0f, alpha));
}

void AniStepSlider::showFade (float value)
{
    setFade (*this, value);
    setCellBackground (*this, ColourMaths::brightened (baseColour, brighten, value));
    setColour (juce::Slider::thumbColourId, thumbColour.withAlpha (thumbAlphaAt (value)));
    repaint();
}

void AniStepSlider::setPlayhead (bool on)
{
    playheadOn = on;

    if (on)
    {
        brighten = AniStepButton::playheadBrighten;
        fade.stop();
        setFade (*this, 1.0f);
        setCellBackground (*this, ColourMaths::brightened (baseColour, brighten, 1.0f));
        setColour (juce::Slider::thumbColourId, thumbColour);
        repaint();
        return;
    }

    // Unlike the step button, the slider fades out after the playhead whether or not the pointer
    // is on it.
    brighten = AniStepButton::afterPlayheadBrighten;
    fade.start (true);
}

//==============================================================================
AniCombo::AniCombo()
    : fade (stepCellMaximumProgress, [this] (float value)
            { setColour (juce::ComboBox::backgroundColourId, ColourMaths::brightened (baseColour, brighten, value)); })
{
    KeyboardFocus::keepOff (*this);
}

void AniCombo::showPopup()
{
    juce::ComboBox::showPopup();

    // Guarded only when the popup actually opened.
    if (isPopupActive())
        PopupClickGuard::guardShownMenu (*this);
}

void AniCombo::mouseEnter (const juce::MouseEvent&)
{
    if (isEnabled())
        fade.start (false);
}

void AniCombo::mouseExit (const juce::MouseEvent&)
{
    if (isEnabled())
        fade.start (true);
}

void AniCombo::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    // The framework handles the wheel when the box is disabled, its wheel is off, its popup is
    // open, or the event came from a child.
    if (!isEnabled() || !wheelEnabled || isPopupActive() || event.eventComponent != this)
    {
        juce::ComboBox::mouseWheelMove (event, wheel);
        return;
    }

    // The notch count is negated, so a positive count moves to earlier items.
    stepItems (-wheelNotches.take (event, wheel));
}

void AniCombo::stepItems (int items)
{
    const int direction = items > 0 ? 1 : -1;

    for (int step = 0; step < std::abs (items); ++step)
    {
        auto index = getSelectedItemIndex() + direction;

        // Disabled items are skipped. Example: with item 2 selected, a count of -2 and item 1
        // disabled, the first step selects item 0; the second runs off the start and stops,
        // keeping item 0.
        while (juce::isPositiveAndBelow (index, getNumItems()) && !isItemEnabled (getItemId (index)))
            index += direction;

        if (!juce::isPositiveAndBelow (index, getNumItems()))
            return;

        setSelectedItemIndex (index);
    }
}
