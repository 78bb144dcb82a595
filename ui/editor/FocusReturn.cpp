/*
 * Gives the focus back to the component remembered at construction. It does nothing if that
 * component has gone or is hidden, or if the user has moved the focus into another top-level
 * window.
 */
#include "FocusReturn.h"

FocusReturn::FocusReturn() : previous (juce::Component::getCurrentlyFocusedComponent()) { }

void FocusReturn::giveBack (const juce::Component& closingWindow) const
{
    auto* target = previous.getComponent();

    if (target == nullptr || !target->isShowing())
        return;

    const auto* now = juce::Component::getCurrentlyFocusedComponent();
    // Focus on nothing, inside the closing window, or in the target's own window does not count as
    // moved.
    const bool movedElsewhere = now != nullptr && now != &closingWindow && !closingWindow.isParentOf (now)
                                && now->getTopLevelComponent() != target->getTopLevelComponent();

    if (!movedElsewhere)
        target->grabKeyboardFocus();
}
