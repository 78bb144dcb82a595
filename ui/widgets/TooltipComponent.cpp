#include "TooltipComponent.h"

TooltipComponent::TooltipComponent() : juce::Label ("tooltip", {})
{
    if (juce::Desktop::getInstance().getMainMouseSource().canHover())
        startTimer (pollIntervalMs);
}

TooltipComponent::~TooltipComponent()
{
    stopTimer();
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
    auto* component = pointer.isMouse() ? pointer.getComponentUnderMouse() : nullptr;
    setText (getTipFor (component), juce::dontSendNotification);
}

void TooltipComponent::timerCallback()
{
    poll();
}
