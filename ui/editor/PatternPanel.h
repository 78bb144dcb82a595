#pragma once

#include "DdMidiFileItem.h"
#include "DeferredCalls.h"
#include "HoverFadeWidgets.h"
#include "ParameterBindings.h"
#include "PatternRows.h"
#include "SharedLooks.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class GlobalData;

// The right column of the bottom panel: the twelve pattern slots (a grid, or
// a keyboard while patterns are selected by MIDI), the MIDI pattern-select
// and "Retrig" toggles, the export length, the generate button that renders
// that many bars offline, and the item from which the rendered sequence is
// dragged into the host as a MIDI file.
class PatternPanel : public juce::Component, public juce::MultiTimer
{
public:
    enum TimerId
    {
        renderWaitTimer = 0,
        enableExportTimer = 3
    };

    static constexpr int renderWaitMs = 300;
    static constexpr int enableExportMs = 100;
    static constexpr int captionDelayMs = 500;
    static constexpr int patternSelectLow = 24; // the notes that select patterns by MIDI
    static constexpr int patternSelectHigh = 35;
    static constexpr int maximumBarExponent = 7; // 2^7 = 128 bars
    static constexpr juce::uint32 backgroundFill = 0xff1a1b1e;
    static constexpr juce::uint32 titleFill = 0x99cccccc;
    static constexpr float corner = 2.0f;

    PatternPanel (juce::ValueTree mainTree, juce::UndoManager& undoManager, GlobalData& globalData);
    ~PatternPanel() override;

    // Binds MIDI pattern select ("Y_b") and "Retrig" ("A_t"); shows the row
    // that the toggle asks for.
    void setAttachment (juce::AudioProcessorValueTreeState& parameters, juce::UndoManager& undoManager);
    // Takes the main tree's "scaletree" when it has one that is not held yet.
    void rebindScaleTree();
    // The generate button's action: renders 2^n bars on the message thread and
    // enables the export item once a render has finished.
    void generateMidiFile();
    // The caption of the MIDI pattern-select toggle; only inside an editor.
    void updateKeyRangeText();

    void resized() override;
    void timerCallback (int timerId) override;

    // The bars the knob asks for: 1, 2, 4 ... 128.
    int barsToRender() const;

    PatternButton& getPatternButton() noexcept { return patternButton; }
    PatternButton2& getPatternButton2() noexcept { return patternButton2; }
    AniButton& getMidiSelectButton() noexcept { return midiSelectButton; }
    AniButton& getGenerateButton() noexcept { return generateButton; }
    AniButton& getRetrigButton() noexcept { return retrigButton; }
    AniSlider& getBarSizeSlider() noexcept { return barSizeSlider; }
    DdMidiFileItem& getMidiFileItem() noexcept { return midiFileItem; }
    const juce::ValueTree& getScaleTree() const noexcept { return scaleTree; }

private:
    void styleButton (AniButton& button, juce::LookAndFeel& look);
    void showRowForToggle();

    Shared<QuilSeq_ColorTheme> colourTheme;
    Shared<ZoCLAF_MidiKeyButton> midiKeyButtonLook;
    Shared<NoteDispHandler> noteNames;
    Shared<ZoCLAF_Barbox> barboxLook;
    Shared<ZoCLAF_GenButton> genButtonLook;
    Shared<ZoCLAF_ClkGateButton> clkGateButtonLook;

    juce::DrawablePath background;
    juce::DrawablePath title;
    juce::Path titleOutline;
    PatternButton patternButton;
    PatternButton2 patternButton2;
    AniButton midiSelectButton;
    AniButton generateButton;
    AniButton retrigButton;
    AniSlider barSizeSlider;
    DdMidiFileItem midiFileItem;
    std::unique_ptr<UndoableButtonAttachment> retrigAttachment;
    juce::ValueTree mainTree;
    juce::ValueTree scaleTree;
    GlobalData& globalData;
    DeferredCalls deferred;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PatternPanel)
};
