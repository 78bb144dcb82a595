#include "TreeBindings.h"

void attachSliderToTree (juce::ValueTree& tree, juce::UndoManager* undoManager, const juce::Identifier& property,
                         float defaultValue, juce::NormalisableRange<double> range, juce::Slider& slider)
{
    if (!tree.hasProperty (property))
        tree.setProperty (property, static_cast<double> (defaultValue), nullptr);

    slider.setNormalisableRange (range);
    slider.getValueObject().referTo (tree.getPropertyAsValue (property, undoManager));
    slider.setDoubleClickReturnValue (true, defaultValue, juce::ModifierKeys::altModifier);
}

void attachComboToTree (juce::ValueTree& tree, juce::UndoManager* undoManager, const juce::Identifier& property,
                        juce::ComboBox& box)
{
    if (!tree.hasProperty (property))
        tree.setProperty (property, 1, nullptr);

    box.getSelectedIdAsValue().referTo (tree.getPropertyAsValue (property, undoManager));
    box.setSelectedId (static_cast<int> (tree.getProperty (property, 1)), juce::sendNotification);
}

void attachButtonToTree (juce::ValueTree& tree, juce::UndoManager* undoManager, const juce::Identifier& property,
                         juce::Button& button)
{
    if (!tree.hasProperty (property))
        tree.setProperty (property, 0, nullptr);

    button.getToggleStateValue().referTo (tree.getPropertyAsValue (property, undoManager));
}
