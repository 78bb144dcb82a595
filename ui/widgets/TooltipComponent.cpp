/*
 * Keeps the label's text equal to the tooltip of the component under the mouse by polling on a
 * timer. A listener on the top-level window restarts polling whenever the pointer enters or moves
 * over any part of it. Each timer tick polls, then stops the timer once the pointer is outside
 * that window.
 */
#include "TooltipComponent.h"

TooltipComponent::TooltipComponent() : juce::Label ("tooltip", {})
{
    startPolling();
}

TooltipComponent::~TooltipComponent()
{
    stopTimer();

    // SafePointer reads null once the window is deleted, so the listener is only removed from a
    // window that still exists.
    if (watchedWindow != nullptr)
        watchedWindow->removeMouseListener (&pointerWatch);
}

juce::String TooltipComponent::getTipFor (juce::Component* component)
{
    if (component == nullptr || component->isCurrentlyBlockedByAnotherModalComponent())
        return {};

    if (auto* client = dynamic_cast<juce::TooltipClient*> (component))
        return client->getTooltip();

    return {};
}

void TooltipComponent::poll()
{
    const auto pointer = juce::Desktop::getInstance().getMainMouseSource();
    // A touch or pen pointer counts as over nothing, so the line is emptied.
    auto* component = pointer.isMouse() ? pointer.getComponentUnderMouse() : nullptr;
    setText (getTipFor (component), juce::dontSendNotification);
}

void TooltipComponent::parentHierarchyChanged()
{
    juce::Label::parentHierarchyChanged();
    auto* window = getTopLevelComponent();

    // Returning here for the same window keeps the listener from being added twice.
    if (window == watchedWindow.getComponent())
        return;

    if (watchedWindow != nullptr)
        watchedWindow->removeMouseListener (&pointerWatch);

    watchedWindow = window;
    // Passing true makes the listener hear events from every child of the window, not only the
    // window itself.
    window->addMouseListener (&pointerWatch, true);
    startPolling();
}

void TooltipComponent::startPolling()
{
    if (!isTimerRunning() && juce::Desktop::getInstance().getMainMouseSource().canHover())
        startTimer (pollIntervalMs);
}

bool TooltipComponent::pointerIsOverWindow() const
{
    const auto pointer = juce::Desktop::getInstance().getMainMouseSource();
    auto* under = pointer.getComponentUnderMouse();
    return watchedWindow != nullptr && under != nullptr
           && (under == watchedWindow.getComponent() || watchedWindow->isParentOf (under));
}

void TooltipComponent::timerCallback()
{
    poll();

    // The tick polls before testing, so the text is updated for the pointer's new position before
    // the timer stops.
    if (!pointerIsOverWindow())
        stopTimer();
}
