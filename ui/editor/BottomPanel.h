#pragma once

#include "PatternPanel.h"
#include "ScalePanel.h"
#include "SeqCtrlPanel.h"

#include <juce_audio_processors/juce_audio_processors.h>

class GlobalData;

// The strip of global controls under the step sections: the sequencer
// controls, the scale panel and the pattern panel side by side, each the full
// height. It paints nothing itself.
class BottomPanel : public juce::Component
{
public:
    static constexpr int sideColumnWidth = 373;
    static constexpr int columnGap = 4;

    BottomPanel (juce::AudioProcessorValueTreeState& parameters, GlobalData& globalData, juce::ValueTree mainTree,
                 juce::UndoManager& undoManager);
    ~BottomPanel() override;

    // The main tree handed to the panels 300 ms after the editor opens and
    // after a state restore: the scale panel attaches its "scaletree".
    void attachScaleTree (juce::ValueTree mainTree);
    // After a state restore: the scale panel re-attaches its scale tree and
    // refreshes, the pattern panel re-binds its scale tree.
    void rebindAfterStateLoad();
    // After an undo or redo: the scale panel refreshes.
    void refreshAfterUndo();
    // The controls bound to parameters show the parameters' current values.
    void showParameterValues();

    void resized() override;

    SeqCtrlPanel& getSeqCtrlPanel() noexcept { return seqCtrlPanel; }
    ScalePanel& getScalePanel() noexcept { return scalePanel; }
    PatternPanel& getPatternPanel() noexcept { return patternPanel; }

private:
    juce::AudioProcessorValueTreeState& parameterState;
    juce::UndoManager& undo;
    SeqCtrlPanel seqCtrlPanel;
    ScalePanel scalePanel;
    PatternPanel patternPanel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BottomPanel)
};
