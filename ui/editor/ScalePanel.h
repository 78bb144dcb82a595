#pragma once

#include "SharedLooks.h"

#include <juce_audio_processors/juce_audio_processors.h>

class GlobalData;

// The bottom panel's middle column, where the scale editor goes: for now a
// plain dark panel at the column's place. The scale editor takes over this
// class with the same constructor and the three calls the bottom panel makes.
class ScalePanel : public juce::Component
{
public:
    static constexpr juce::uint32 backgroundFill = 0xff1a1b1e;
    static constexpr float corner = 2.0f;

    ScalePanel (juce::AudioProcessorValueTreeState& parameters, GlobalData& globalData, juce::ValueTree mainTree,
                juce::UndoManager& undoManager);
    ~ScalePanel() override;

    // The main tree handed over 300 ms after the editor opens and after a
    // state restore.
    void attachScaleTree (juce::ValueTree mainTree);
    // After a state restore.
    void rebindAfterStateLoad();
    // After an undo or redo.
    void refreshAfterUndo();

    void paint (juce::Graphics& g) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScalePanel)
};
