#pragma once

#include "ScalePanel.h"
#include "SharedLooks.h"

#include <juce_audio_processors/juce_audio_processors.h>

class GlobalData;

// Stand-in for the bottom panel (sequencer controls, scale panel, pattern
// panel) until those panels exist: the real panel's constructor, a plain panel
// in the bottom panels' colour holding the scale panel in its column, and the
// three calls the editor already makes into it, which the scale panel (and
// later the pattern panel) answers.
class BottomPanel : public juce::Component
{
public:
    static constexpr float corner = 4.0f;
    static constexpr float captionPointHeight = 13.0f;
    static constexpr juce::uint32 captionColour = 0x4cffffff;
    // The scale panel's column: after the 373 wide sequencer column and a gap of 4.
    static inline const juce::Rectangle<int> scalePanelBounds { 377, 0, 373, 153 };

    BottomPanel (juce::AudioProcessorValueTreeState& parameters, GlobalData& globalData, juce::ValueTree mainTree,
                 juce::UndoManager& undoManager);
    ~BottomPanel() override;

    // The main tree handed to the panels 300 ms after the editor opens and
    // after a state restore: the scale panel attaches its "scaletree".
    void attachScaleTree (juce::ValueTree mainTree);
    // After a state restore: the scale panel re-attaches its scale tree and
    // refreshes, the pattern panel re-binds its scale-lock tree.
    void rebindAfterStateLoad();
    // After an undo or redo: the scale panel refreshes its selector.
    void refreshAfterUndo();

    void paint (juce::Graphics& g) override;
    void resized() override;

    ScalePanel& getScalePanel() noexcept { return scalePanel; }

private:
    Shared<QuilSeq_ColorTheme> theme;
    ScalePanel scalePanel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BottomPanel)
};
