#pragma once

#include "ScaleType1Panel.h"

// The frame of the scale editor: a dark rounded background under the panel.
class ScalePanel : public juce::Component
{
public:
    static constexpr juce::uint32 backgroundColour = 0xff1a1b1e;
    static constexpr float corner = 2.0f;

    ScalePanel (juce::AudioProcessorValueTreeState& parameters, GlobalData& globalData, juce::ValueTree mainTree,
                juce::UndoManager& undoManager);

    // The bottom panel's calls: the main tree handed over 300 ms after the
    // editor opens and after a state restore, a state restore, an undo or redo.
    void attachScaleTree (juce::ValueTree mainTree) { panel.attachScaleTree (mainTree); }
    void rebindAfterStateLoad() { panel.refreshAfterStateLoad(); }
    void refreshAfterUndo() { panel.refreshAfterUndo(); }

    void resized() override;

    ScaleType1Panel& getScaleType1Panel() noexcept { return panel; }

private:
    Shared<QuilSeq_ColorTheme> theme;
    juce::DrawablePath backgroundShape;
    ScaleType1Panel panel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScalePanel)
};
