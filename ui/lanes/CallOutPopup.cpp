#include "CallOutPopup.h"

#include "PluginEditor.h"
#include "PopupClickGuard.h"

namespace CallOutPopup
{
juce::Rectangle<int> targetArea (juce::Component& button, juce::Component& editor, float scale)
{
    const juce::Rectangle<int> upperHalf (0, 0, button.getWidth(),
                                          juce::jmax (static_cast<int> (button.getHeight() * 0.5), 0));
    const auto area = editor.getLocalArea (&button, upperHalf);
    return area.translated (-static_cast<int> (2.0f * scale), static_cast<int> (area.getHeight() * 0.5));
}

juce::CallOutBox& launch (std::unique_ptr<juce::Component> content, juce::Component& button, PluginEditor& editor)
{
    const float scale = editor.getScale();
    const auto target = targetArea (button, editor, scale);
    auto& box = juce::CallOutBox::launchAsynchronously (std::move (content), target, &editor);
    box.setArrowSize (juce::jmax (arrowPerScale * scale, minimumArrow));
    const auto scaling = juce::AffineTransform::scale (scale, scale, static_cast<float> (target.getX()),
                                                       static_cast<float> (target.getY())
                                                           + static_cast<float> (target.getHeight()) * 0.5f);
    box.setTransform (scaling);
    // The box is laid out at its logical size and then scaled about its target:
    // it is fitted into the area that the scaling maps onto the editor, so that
    // the whole menu stays inside the window, near an edge too.
    box.updatePosition (target,
                        editor.getLocalBounds().toFloat().transformedBy (scaling.inverted()).toNearestIntEdges());
    box.setColour (juce::BubbleComponent::backgroundColourId, juce::Colour (0x00000000));
    box.setColour (juce::BubbleComponent::outlineColourId, juce::Colour (0x00000000));
    box.setWantsKeyboardFocus (false);
    PopupClickGuard::guard (editor, box);
    return box;
}
} // namespace CallOutPopup
