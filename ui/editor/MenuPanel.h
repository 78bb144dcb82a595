#pragma once

#include "DeferredCalls.h"
#include "HoverFadeWidgets.h"
#include "SharedLooks.h"

#include <array>

// The strip of controls in the middle of the top bar: the preset group (previous,
// next, the preset's name, the preset menu), undo and redo, and the step-lock
// switch, which turns the step locks of every lane on or off through "A_x".
// The preset buttons call the editor's preset operations; undo and redo work on
// the processor's undo manager through the editor.
class MenuPanel : public juce::Component, private juce::Value::Listener, private juce::Timer
{
public:
    enum ButtonId
    {
        previousPreset,
        nextPreset,
        presetName,
        presetMenu,
        undo,
        redo,
        stepLock,
        numButtons
    };

    struct Colours
    {
        static constexpr juce::uint32 buttonOn = 0x00d0d0d0;
        static constexpr juce::uint32 button = 0xff0d0d0d;
        static constexpr juce::uint32 textOff = 0xff808080;
        static constexpr juce::uint32 textOn = 0xff282828;
        static constexpr juce::uint32 fadeOn = 0xffd0d0d0;
        static constexpr juce::uint32 fadeOff = 0xff0d0d0d;
        static constexpr juce::uint32 lockTextOff = 0xff282828;
        static constexpr juce::uint32 lockTextOn = 0xffb0b0b0;
    };

    static constexpr float fadeOffBrighten = 0.09f;
    static constexpr double cornerFactor = 3.0;
    static constexpr double fontSize = 0.63;
    static constexpr int presetNameDelayMs = 500;
    static constexpr int stepLockFlagDelayMs = 100;
    static constexpr const char* unnamedPreset = "Preset Sequence";

    MenuPanel();
    ~MenuPanel() override;

    void resized() override;

    // Binds the step-lock switch to "A_x" of the tree (created as 0 when
    // missing, without undo). An invalid tree binds nothing.
    void setMainTree (juce::ValueTree tree);
    // The preset button shows the current preset's name, or "Preset Sequence".
    void updatePresetName();
    // Enables undo when can-undo and redo when can-redo; a button that already
    // agrees is left alone.
    void setUndoRedoEnabled (const std::array<bool, 2>& canUndoAndRedo);
    // While the switch is off, writes 0 to every per-step lock flag of the tree
    // that does not hold 0 yet, without undo.
    void clearStepLockFlags();

    AniButton& getButton (ButtonId id) noexcept { return *buttons[static_cast<size_t> (id)]; }
    // Invalid until the main panel hands the tree over.
    const juce::ValueTree& getMainTree() const noexcept { return mainTree; }

private:
    void valueChanged (juce::Value& value) override;
    void timerCallback() override;
    void setUpButton (AniButton& button, const juce::String& text, const juce::var& svg, const juce::String& tooltip);
    void bindPresetName();

    Shared<ZoCLAF_PresetButton> presetButtonLook;
    Shared<ZoCLAF_StpLockButton> stepLockLook;
    AniButton prevButton, nextButton, presetNameButton, menuButton, undoButton, redoButton, lockButton;
    const std::array<AniButton*, numButtons> buttons { &prevButton, &nextButton, &presetNameButton, &menuButton,
                                                       &undoButton, &redoButton, &lockButton };
    juce::Value presetNameValue;
    juce::ValueTree mainTree;
    DeferredCalls deferred;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MenuPanel)
};
