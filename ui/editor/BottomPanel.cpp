#include "BottomPanel.h"

#include "FontFactory.h"

BottomPanel::BottomPanel (juce::AudioProcessorValueTreeState& parameters, GlobalData& globalData,
                          juce::ValueTree mainTree, juce::UndoManager& undoManager)
    : scalePanel (parameters, globalData, mainTree, undoManager)
{
    addAndMakeVisible (scalePanel);
}

BottomPanel::~BottomPanel() = default;

void BottomPanel::attachScaleTree (juce::ValueTree mainTree)
{
    scalePanel.getScaleType1Panel().attachScaleTree (mainTree);
}

void BottomPanel::rebindAfterStateLoad()
{
    scalePanel.getScaleType1Panel().refreshAfterStateLoad();
}

void BottomPanel::refreshAfterUndo()
{
    scalePanel.getScaleType1Panel().refreshAfterUndo();
}

void BottomPanel::resized()
{
    scalePanel.setBounds (scalePanelBounds.getIntersection (getLocalBounds()));
}

void BottomPanel::paint (juce::Graphics& g)
{
    g.setColour (theme->colours[QuilSeq_ColorTheme::panelBackground]);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), corner);

    g.setColour (juce::Colour (captionColour));
    g.setFont (FontFactory::withPointHeight ("Regular", captionPointHeight));
    g.drawText ("Sequencer, scale and pattern controls", getLocalBounds(), juce::Justification::centred, false);
}
