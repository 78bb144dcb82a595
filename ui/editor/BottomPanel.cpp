#include "BottomPanel.h"

#include "FontFactory.h"

BottomPanel::BottomPanel (juce::AudioProcessorValueTreeState&, GlobalData&, juce::ValueTree, juce::UndoManager&) { }

BottomPanel::~BottomPanel() = default;

void BottomPanel::attachScaleTree (juce::ValueTree) { }

void BottomPanel::rebindAfterStateLoad() { }

void BottomPanel::refreshAfterUndo() { }

void BottomPanel::paint (juce::Graphics& g)
{
    g.setColour (theme->colours[QuilSeq_ColorTheme::panelBackground]);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), corner);

    g.setColour (juce::Colour (captionColour));
    g.setFont (FontFactory::withPointHeight ("Regular", captionPointHeight));
    g.drawText ("Sequencer, scale and pattern controls", getLocalBounds(), juce::Justification::centred, false);
}
