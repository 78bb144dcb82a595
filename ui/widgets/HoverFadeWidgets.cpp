#include "HoverFadeWidgets.h"

#include "ColourMaths.h"
#include "ComponentProperties.h"
#include "PopupClickGuard.h"

#include <cmath>

namespace
{
const juce::Colour restingCell (0xff27282c);

void setFade (juce::Component& component, float value)
{
    component.getProperties().set (PropertyNames::fade, static_cast<double> (value));
}

void setCellBackground (juce::Component& component, juce::Colour colour)
{
    component.getProperties().set (PropertyNames::bgc, ColourMaths::toPropertyText (colour));
}
} // namespace

//==============================================================================
void HoverFade::startTimer (juce::Timer& timer, const QuilSeq_ColorTheme& theme)
{
    const int interval = theme.fadeIntervalMs();

    if (interval > 0)
        timer.startTimer (interval);
    else
        timer.stopTimer();
}

void HoverFade::start (bool out, juce::Timer& timer, const QuilSeq_ColorTheme& theme)
{
    fadingOut = out ? 1 : 0;
    fadeProgress = 0.0f;
    startTimer (timer, theme);
}

bool HoverFade::advance (juce::Timer& timer)
{
    if (fadeProgress >= 1.0f)
    {
        timer.stopTimer();
        return false;
    }

    fadeProgress += step;
    return true;
}

float HoverFade::value (float maximumProgress) const noexcept
{
    const float progress = juce::jlimit (0.0f, maximumProgress, fadeProgress);
    return fadingOut == 1 ? 1.0f - progress : progress;
}

//==============================================================================
AniButton::AniButton()
{
    setFade (*this, 0.0f);
}

AniButton::~AniButton()
{
    stopTimer();
}

void AniButton::mouseEnter (const juce::MouseEvent&)
{
    if (isEnabled())
        fade.start (false, *this, *theme);
}

void AniButton::mouseExit (const juce::MouseEvent&)
{
    if (isEnabled())
        fade.start (true, *this, *theme);
}

void AniButton::enablementChanged()
{
    juce::TextButton::enablementChanged();
    stopTimer();
    fade.fadeProgress = 0.0f;
    setFade (*this, 0.0f);
    setColour (juce::TextButton::buttonOnColourId, onColour);
    setColour (juce::TextButton::buttonColourId, offColour);
}

void AniButton::timerCallback()
{
    if (!fade.advance (*this))
    {
        if (fade.fadingOut == 1)
            setState (juce::Button::buttonNormal);

        return;
    }

    const float value = fade.value (1.0f);
    setFade (*this, value);
    setColour (juce::TextButton::buttonOnColourId, ColourMaths::brightened (onColour, onBrighten, value));
    setColour (juce::TextButton::buttonColourId, ColourMaths::brightened (offColour, offBrighten, value));
}

//==============================================================================
AniStepButton::AniStepButton()
{
    setFade (*this, 0.0f);
    setCellBackground (*this, restingCell);
}

AniStepButton::~AniStepButton()
{
    stopTimer();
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
    if (over == hovered || (over && !isEnabled()))
        return;

    hovered = over;

    if (!playheadOn)
        fade.start (!over, *this, *theme);
}

void AniStepButton::timerCallback()
{
    if (!fade.advance (*this))
        return;

    const float value = fade.value (stepCellMaximumProgress);
    setFade (*this, value);
    setCellBackground (*this, ColourMaths::brightened (baseColour, brighten, value));
    repaint();
}

void AniStepButton::showLit (float factor)
{
    stopTimer();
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

    brighten = afterPlayheadBrighten;

    if (hovered)
        showLit (afterPlayheadBrighten);
    else
        fade.start (true, *this, *theme);
}

//==============================================================================
AniSlider::AniSlider()
{
    setFade (*this, 0.0f);
}

AniSlider::~AniSlider()
{
    stopTimer();
}

void AniSlider::mouseEnter (const juce::MouseEvent&)
{
    if (isEnabled())
        fade.start (false, *this, *theme);
}

void AniSlider::mouseExit (const juce::MouseEvent&)
{
    if (isEnabled())
        fade.start (true, *this, *theme);
}

void AniSlider::timerCallback()
{
    if (!fade.advance (*this))
        return;

    const float value = fade.value (stepCellMaximumProgress);
    setFade (*this, value);
    setColour (juce::Slider::backgroundColourId, ColourMaths::brightened (baseColour, brighten, value));
}

//==============================================================================
AniStepSlider::AniStepSlider()
{
    setCellBackground (*this, restingCell);
}

AniStepSlider::~AniStepSlider()
{
    stopTimer();
}

juce::uint8 AniStepSlider::thumbAlphaAt (float fadeValue) noexcept
{
    const float alpha = std::nearbyint (255.0f * (0.5f + 0.2f * fadeValue));
    return static_cast<juce::uint8> (juce::jlimit (0.0f, 255.0f, alpha));
}

void AniStepSlider::timerCallback()
{
    if (!fade.advance (*this))
        return;

    const float value = fade.value (stepCellMaximumProgress);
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
        stopTimer();
        setFade (*this, 1.0f);
        setCellBackground (*this, ColourMaths::brightened (baseColour, brighten, 1.0f));
        setColour (juce::Slider::thumbColourId, thumbColour);
        repaint();
        return;
    }

    brighten = AniStepButton::afterPlayheadBrighten;
    fade.start (true, *this, *theme);
}

//==============================================================================
AniCombo::AniCombo() = default;

AniCombo::~AniCombo()
{
    stopTimer();
}

void AniCombo::showPopup()
{
    juce::ComboBox::showPopup();

    if (isPopupActive())
        PopupClickGuard::guardShownMenu (*this);
}

void AniCombo::mouseEnter (const juce::MouseEvent&)
{
    if (isEnabled())
        fade.start (false, *this, *theme);
}

void AniCombo::mouseExit (const juce::MouseEvent&)
{
    if (isEnabled())
        fade.start (true, *this, *theme);
}

void AniCombo::timerCallback()
{
    if (!fade.advance (*this))
        return;

    setColour (juce::ComboBox::backgroundColourId,
               ColourMaths::brightened (baseColour, brighten, fade.value (stepCellMaximumProgress)));
}
