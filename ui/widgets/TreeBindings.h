#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Ties a control to a property of the state tree. Every edit becomes an
// undoable property change through the undo manager, and every change of the
// property moves the control; writing the value the property already holds,
// in any form (1, 1.0, "1.0"), changes nothing and records no undo step. A
// missing property is created with the default, without undo (creating it is
// not an edit); an existing value is kept. A property taken away later shows
// as the default.

// The slider takes the range; a double-click or an Alt-click returns it to the
// default value.
void attachSliderToTree (juce::ValueTree& tree, juce::UndoManager* undoManager, const juce::Identifier& property,
                         float defaultValue, juce::NormalisableRange<double> range, juce::Slider& slider);

// The combo box's selected id follows the property (created as 1).
void attachComboToTree (juce::ValueTree& tree, juce::UndoManager* undoManager, const juce::Identifier& property,
                        juce::ComboBox& box);

// The button's toggle state follows the property (created as 0).
void attachButtonToTree (juce::ValueTree& tree, juce::UndoManager* undoManager, const juce::Identifier& property,
                         juce::Button& button);
