#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The one-line field of the bottom bar that shows, without delay and without a
// pop-up window, the tooltip of whatever the mouse is over. It polls the
// component under the mouse and copies that component's tooltip into its text,
// without telling its listeners. It polls only while the pointer is over its
// window: the poll that finds the pointer gone empties the line and stops, and
// the pointer's next entry into the window starts it again.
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
    bool isPolling() const noexcept { return isTimerRunning(); }

    void parentHierarchyChanged() override;

private:
    // Sees the pointer enter or move over any component of the window.
    struct PointerWatch : public juce::MouseListener
    {
        explicit PointerWatch (TooltipComponent& line) : owner (line) { }
        void mouseEnter (const juce::MouseEvent&) override { owner.startPolling(); }
        void mouseMove (const juce::MouseEvent&) override { owner.startPolling(); }

        TooltipComponent& owner;
    };

    void timerCallback() override;
    void startPolling();
    bool pointerIsOverWindow() const;

    PointerWatch pointerWatch { *this };
    juce::Component::SafePointer<juce::Component> watchedWindow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TooltipComponent)
};
