#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The one-line field of the bottom bar that shows, without delay and without a
// pop-up window, the tooltip of whatever the mouse is over. It polls the
// component under the mouse and copies that component's tooltip into its text,
// without telling its listeners.
class TooltipComponent : public juce::Label, private juce::Timer
{
public:
    static constexpr int pollIntervalMs = 123;

    // Polls only when the main pointer can hover (not on a touch screen).
    TooltipComponent();
    ~TooltipComponent() override;

    // The text to show for a component (or none): its tooltip when it has one
    // and no modal component blocks it, otherwise empty.
    virtual juce::String getTipFor (juce::Component* component);

    // One poll, as the timer runs it.
    void poll();

private:
    void timerCallback() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TooltipComponent)
};
