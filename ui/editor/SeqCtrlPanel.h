#pragma once

#include "DeferredCalls.h"
#include "HoverFadeWidgets.h"
#include "ParameterBindings.h"
#include "SharedLooks.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>

class GlobalData;

// The left column of the bottom panel: clock division, swing, octave and
// transposition boxes, the advance mode, MIDI transposition with the key window
// that does it, and the menu that chooses how transposition meets the scale.
// Every control edits an automatable parameter or a main-tree property; the
// panel keeps no sequence data of its own.
class SeqCtrlPanel : public juce::Component
{
public:
    static constexpr juce::uint32 backgroundFill = 0xff1a1b1e;
    static constexpr juce::uint32 captionFill = 0x99cccccc;
    static constexpr juce::uint32 comboPopupBackground = 0x0040434a;
    static constexpr juce::uint32 accent = 0xff737fbc;
    static constexpr juce::uint32 controlBackground = 0xff27282c;
    static constexpr float cellCorner = 2.0f;
    static constexpr int rowHeight = 76;
    static constexpr int columnWidth = 124;
    static constexpr int captionBand = 21;
    static constexpr int keyWindowLow = 36; // the MIDI transposition window before the root key
    static constexpr int keyWindowHigh = 60;
    static constexpr int startUpDelayMs = 500;

    enum ScaleModeItem
    {
        scaleQuantizeItem = 1000,
        classicItem = 1002,
        scaleDependentItem = 1003
    };

    static const std::array<juce::String, 14> clockLabels;

    SeqCtrlPanel (juce::ValueTree mainTree, juce::UndoManager& undoManager, GlobalData& globalData);
    ~SeqCtrlPanel() override;

    // Binds clock, swing, octave, MIDI transposition and advance mode to their
    // parameters; called once, right after the panel has been added.
    void setAttachment (juce::AudioProcessorValueTreeState& parameters, juce::UndoManager& undoManager);
    // Writes the MIDI key window onto the MIDI transposition toggle; only inside
    // an editor.
    void refreshKeyWindow();
    void openScaleModeMenu();
    // The scale-mode menu as it is opened for the tree's current values.
    juce::PopupMenu buildScaleModeMenu (bool scaleQuantizeOn, int transposeMode) const;
    void scaleModeMenuHandler (int result, bool wasQuantizeOn);

    void resized() override;

    // "A_j" as the panel reads it: a missing property counts as on.
    bool isScaleQuantizeOn() const;
    // "A_k" clamped to 0..1; missing reads 0.
    int readTransposeMode() const;

    AniSlider& getClockBox() noexcept { return clockBox; }
    AniSlider& getSwingBox() noexcept { return swingBox; }
    AniSlider& getOctaveBox() noexcept { return octaveBox; }
    AniSlider& getTransposeBox() noexcept { return transposeBox; }
    AniCombo& getAdvanceModeBox() noexcept { return advanceModeBox; }
    AniButton& getMidiTransposeButton() noexcept { return midiTransposeButton; }
    AniButton& getScaleMenuButton() noexcept { return scaleMenuButton; }
    const juce::DrawablePath& getBackgroundShape() const noexcept { return backgroundShape; }
    const juce::DrawablePath& getCaptionShape() const noexcept { return captionShape; }

private:
    void setUpValueBox (AniSlider& box, const juce::String& name, const juce::String& tooltip, int displayKind);
    void updateGateSectionMode();

    Shared<ZoCLAF_CtrlBox> boxLook;
    Shared<ZoCLAF_MidiKeyButton> midiKeyLook;
    Shared<ZoCLAF_IconMenuButton> menuButtonLook;
    Shared<QuilSeq_ColorTheme> theme;
    Shared<NoteDispHandler> noteNames;
    ZoCLAF_MenuBox advanceModeLook;

    juce::ValueTree mainTree;
    GlobalData& globalData;

    juce::DrawablePath backgroundShape;
    juce::DrawablePath captionShape;
    std::array<juce::Path, 5> captionOutlines; // CLOCK, SWING, ADV MODE, OCTAVE, TRANSPOSE

    AniSlider clockBox, swingBox, octaveBox, transposeBox;
    AniCombo advanceModeBox;
    AniButton midiTransposeButton;
    AniButton scaleMenuButton;

    std::unique_ptr<UndoableSliderAttachment> clockAttachment, swingAttachment, octaveAttachment;
    std::unique_ptr<UndoableButtonAttachment> midiTransposeAttachment;
    std::unique_ptr<UndoableComboBoxAttachment> advanceModeAttachment;
    DeferredCalls deferred;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SeqCtrlPanel)
};
