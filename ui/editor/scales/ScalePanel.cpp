/*
 * Frames the scale panel: the constructor puts a rounded background shape behind the panel, and
 * resized redraws that shape to the current bounds and gives the panel the whole area.
 */
#include "ScalePanel.h"

ScalePanel::ScalePanel (juce::AudioProcessorValueTreeState& parameters, GlobalData& globalData,
                        juce::ValueTree mainTree, juce::UndoManager& undoManager)
    : panel (parameters, globalData, mainTree, undoManager)
{
    backgroundShape.setFill (juce::Colour (backgroundColour));
    addAndMakeVisible (backgroundShape);
    addAndMakeVisible (panel);
    backgroundShape.toBack();
}

void ScalePanel::resized()
{
    juce::Path background;
    background.addRoundedRectangle (getLocalBounds().toFloat(), corner);
    backgroundShape.setPath (background);
    panel.setBounds (getLocalBounds());
}
