/*
 * Owns the three bottom panels, binds two of them to the parameters and links the scale panel to
 * the key window. It passes state-restore and undo notices to the panels that need them. The
 * layout is two fixed side columns with gaps, and the pattern panel takes whatever width remains.
 */
#include "BottomPanel.h"

BottomPanel::BottomPanel (juce::AudioProcessorValueTreeState& parameters, GlobalData& globalData,
                          juce::ValueTree mainTree, juce::UndoManager& undoManager)
    : parameterState (parameters), undo (undoManager), seqCtrlPanel (mainTree, undoManager, globalData),
      scalePanel (parameters, globalData, mainTree, undoManager), patternPanel (mainTree, undoManager, globalData)
{
    addAndMakeVisible (seqCtrlPanel);
    // showParameterValues repeats this call and the pattern panel's later on, with the stored
    // parameter state and undo manager.
    seqCtrlPanel.setAttachment (parameters, undoManager);
    addAndMakeVisible (scalePanel);
    // The key window's texts name keys of the scale's root.
    scalePanel.getScaleType1Panel().onScaleSettingsChanged = [this] { seqCtrlPanel.refreshKeyWindow(); };
    addAndMakeVisible (patternPanel);
    patternPanel.setAttachment (parameters, undoManager);
}

BottomPanel::~BottomPanel() = default;

void BottomPanel::attachScaleTree (juce::ValueTree mainTree)
{
    scalePanel.attachScaleTree (mainTree);
}

void BottomPanel::rebindAfterStateLoad()
{
    scalePanel.rebindAfterStateLoad();
    patternPanel.rebindScaleTree();
}

void BottomPanel::refreshAfterUndo()
{
    scalePanel.refreshAfterUndo();
}

// New attachments start from the parameters' values.
void BottomPanel::showParameterValues()
{
    seqCtrlPanel.setAttachment (parameterState, undo);
    patternPanel.setAttachment (parameterState, undo);
}

void BottomPanel::resized()
{
    auto area = getLocalBounds();
    // Each width is capped by what remains. Example: at width 1000 the panels fall at 0–373,
    // 377–750 and 754–1000. At width 500 the scale panel gets 123, and the pattern panel gets
    // nothing.
    seqCtrlPanel.setBounds (area.removeFromLeft (juce::jmin (area.getWidth(), sideColumnWidth)));
    area.removeFromLeft (juce::jmin (area.getWidth(), columnGap));
    scalePanel.setBounds (area.removeFromLeft (juce::jmin (area.getWidth(), sideColumnWidth)));
    area.removeFromLeft (juce::jmin (area.getWidth(), columnGap));
    patternPanel.setBounds (area);
}
