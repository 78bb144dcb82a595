/*
 * Fills its bounds with a dark rounded panel; the constructor ignores its arguments, and the tree,
 * state-load and undo calls do nothing.
 */
#include "ScalePanel.h"

ScalePanel::ScalePanel (juce::AudioProcessorValueTreeState&, GlobalData&, juce::ValueTree, juce::UndoManager&) { }

ScalePanel::~ScalePanel() = default;

void ScalePanel::attachScaleTree (juce::ValueTree) { }

void ScalePanel::rebindAfterStateLoad() { }

void ScalePanel::refreshAfterUndo() { }

void ScalePanel::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (backgroundFill));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), corner);
}
