#pragma once

#include "DeferredCalls.h"
#include "HoverFadeWidgets.h"
#include "OwnedMenus.h"
#include "RenameWindow.h"
#include "ScaleFile.h"
#include "ScaleKeys.h"
#include "ScalePresetLibrary.h"
#include "SharedLooks.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class GlobalData;
class PluginProcessor;

// The scale editor of the bottom panel: twelve key toggles laid out like one
// keyboard octave, the root key, the scale's name (which opens the list of
// built-in and user scales), the edit mode in which single keys are switched,
// the scale lock and the scale menu with the scale files.
//
// The scale lives in the state, not here: the keys are properties of the main
// tree's "scaletree", relative to the root ("Z_e1" is the root's degree); the
// root key and root shift are main-tree properties. The panel shows the keys
// moved to the root key, reading back the scale the engine built, and names
// the key set after the first built-in or user scale with the same keys.
class ScaleType1Panel : public juce::Component, private juce::MultiTimer
{
public:
    enum TimerId
    {
        refreshTimer = 0, // edit mode, keys, key window, name
        relayoutTimer = 1, // keys and name after a state load
        commitKeysTimer = 2, // stores the keys after a key click
        chromaticTimer = 3, // applies "Chromatic" chosen over a smaller scale
        menuButtonTimer = 5 // returns the menu button to normal once the pointer has left
    };

    static constexpr int rootKeyRefreshMs = 100;
    static constexpr int appliedScaleRefreshMs = 350;
    static constexpr int initializedRefreshMs = 200;
    static constexpr int commitKeysMs = 10;
    static constexpr int chromaticDelayMs = 300;
    static constexpr int menuButtonPollMs = 200;
    static constexpr int firstShowDelayMs = 400;
    static constexpr int stateLoadRelayoutMs = 100;
    static constexpr int stateLoadRefreshMs = 200;
    static constexpr int undoRefreshMs = 100;

    struct Colours
    {
        static constexpr juce::uint32 title = 0x99cccccc;
        static constexpr juce::uint32 keyOn = 0xff737fbc;
        static constexpr juce::uint32 keyOff = 0xff37393c;
        static constexpr juce::uint32 keyTextOff = 0xff909090;
        static constexpr juce::uint32 keyTextOn = 0xff1a1c1f;
        static constexpr juce::uint32 iconOn = 0xff737fbc;
        static constexpr juce::uint32 iconOff = 0x80cccccc;
        static constexpr juce::uint32 iconButton = 0xff1a1b1e;
        static constexpr juce::uint32 accent = 0xff737fbc;
        static constexpr juce::uint32 box = 0xff27282c;
        static constexpr juce::uint32 boxText = 0xb2ffffff;
        static constexpr juce::uint32 selectorText = 0xb2ffffff;
        static constexpr juce::uint32 lockTextOff = 0x99ffffff;
        static constexpr juce::uint32 lockTextOn = 0xff1a1b1e;
        static constexpr juce::uint32 menuBackground = 0x0040434a;
    };

    // Places inside the panel, at its natural size of 373 x 153.
    struct Layout
    {
        static constexpr int width = 373;
        static constexpr int height = 153;
        static inline const juce::Rectangle<float> title { 16.0f, 7.0f, 36.0f, 10.0f };
        static inline const juce::Rectangle<int> editModeButton { 327, 5, 20, 20 };
        static inline const juce::Rectangle<int> scaleMenuButton { 351, 5, 20, 20 };
        static inline const juce::Rectangle<int> scaleLockButton { 16, 116, 86, 24 };
        static inline const juce::Rectangle<int> rootKeyBox { 151, 116, 56, 24 };
        static inline const juce::Rectangle<int> scaleSelector { 208, 116, 154, 24 };
        static constexpr int keySize = 34;
        // Slot order: the white keys C..B, then the black keys C#, D#, F#, G#, A#.
        static constexpr std::array<int, 12> slotSemitones { 0, 2, 4, 5, 7, 9, 11, 1, 3, 6, 8, 10 };
        static constexpr std::array<juce::Point<int>, 12> slotPositions { { { 46, 62 },
                                                                            { 88, 62 },
                                                                            { 130, 62 },
                                                                            { 172, 62 },
                                                                            { 214, 62 },
                                                                            { 256, 62 },
                                                                            { 298, 62 },
                                                                            { 68, 28 },
                                                                            { 110, 28 },
                                                                            { 193, 28 },
                                                                            { 235, 28 },
                                                                            { 277, 28 } } };
        // The selection menu opens at the pointer; the scale menu at its button.
        static constexpr int scaleMenuMinimumWidth = 180;
        static constexpr int scaleMenuItemHeight = 40;
        static constexpr int scaleMenuColumns = 16;
        static constexpr int selectMenuMinimumWidth = 120;
        static constexpr int selectMenuItemHeight = 28;
        // The rename window's place relative to the panel's top left, on the screen.
        static constexpr juce::Point<int> renameWindowOffset { 150, -40 };
    };

    static constexpr std::array<const char*, 12> noteNames { "C",  "C#", "D",  "D#", "E",  "F",
                                                             "F#", "G",  "G#", "A",  "A#", "B" };

    // The parameter state stands for the processor: its settings hold the
    // scale folder.
    ScaleType1Panel (juce::AudioProcessorValueTreeState& parameters, GlobalData& globalData, juce::ValueTree mainTree,
                     juce::UndoManager& undoManager);
    ~ScaleType1Panel() override;

    void resized() override;
    void enablementChanged() override;

    // Takes the scale tree of the main tree (one with every key on is made
    // when it has none), shows it and binds the scale lock to it.
    void attachScaleTree (juce::ValueTree mainTree);
    // After a state load: keys and name in 100 ms, the full refresh in 200 ms.
    void refreshAfterStateLoad();
    // After an undo or redo: the full refresh in 100 ms.
    void refreshAfterUndo();

    // Lights the keys of the engine's scale at the root key and places them.
    void layoutKeys();
    // Out of edit mode no key can be clicked and only the root shows its name;
    // in edit mode every key but the root can be switched and shows its name.
    void refreshEditMode();
    // Stores the keys as shown into the scale tree, relative to the root.
    void commitKeyToggles();
    // The scale's name on the selector: the first built-in or user scale with
    // these keys, else "Custom Scale".
    void findScaleName();

    // A choice of the selection menu: a built-in scale (its "Factory" id) or a
    // user scale (its "User" id) written into the scale tree as keys relative
    // to the root; the root key stays.
    void selectScale (int menuId);
    // All keys on, named "Preset", root C, root shift on; undoable.
    void initializeScale();

    void openScaleMenu();
    void openScaleSelectMenu();
    void menuHandler (int result);
    // The "Overwrite" / "Save as new" question of "Save Scale" when the shown
    // scale has a file: only a click answers "Overwrite".
    static juce::PopupMenu buildOverwriteMenu();

    // The results of the save and folder dialogs.
    void saveAsChosen (const juce::File& chosen);
    void scaleFolderChosen (const juce::File& folder);
    // The rename window's confirmed name.
    void renameTo (const juce::String& typedName);

    // Called whenever the root key or the keys may have changed, for the
    // sequencer controls' MIDI key window.
    std::function<void()> onScaleSettingsChanged;

    juce::TextButton& getKeyButton (int semitone) noexcept { return keyButtons[static_cast<size_t> (semitone)]; }
    juce::TextButton& getScaleSelector() noexcept { return scaleSelector; }
    juce::TextButton& getScaleMenuButton() noexcept { return scaleMenuButton; }
    juce::TextButton& getEditModeButton() noexcept { return editModeButton; }
    juce::TextButton& getScaleLockButton() noexcept { return scaleLockButton; }
    juce::TextButton& getRootShiftButton() noexcept { return rootShiftButton; }
    juce::ComboBox& getRootKeyBox() noexcept { return rootKeyBox; }
    juce::ComboBox& getScaleOrderBox() noexcept { return scaleOrderBox; }
    const juce::ValueTree& getScaleTree() const noexcept { return scaleTree; }
    ScalePresetLibrary& getLibrary() noexcept { return library; }
    juce::FileChooser* getFileChooser() noexcept { return scaleFileChooser.get(); }
    RenameWindow* getRenameWindow() noexcept { return scaleRenameWindow.get(); }
    const juce::DrawablePath& getTitleShape() const noexcept { return titleShape; }

private:
    void timerCallback (int timerId) override;
    void setUpKeyButton (AniButton& key, int semitone);
    void setUpIconButton (AniButton& button, const char* icon, const char* tooltip);
    void setUpComboBox (AniCombo& box);
    void bindMainTreeControls();
    void refreshAll();
    void writeKeys (const ScaleKeySet& keys);
    int rootIndex() const;
    ScaleFile::Content currentContent() const;
    // A written file's name becomes the shown name; a failure is told under
    // failedTitle.
    void showSavedName (const FileOperationResult& result, const juce::String& failedTitle);
    void saveScale();
    void openSaveDialog();
    void openFolderDialog();
    void openRenameWindow();
    // A write onto another existing file: asks before doing it again with the
    // overwrite allowed.
    void confirmOverwrite (const FileOperationResult& result, std::function<void()> overwrite);

    Shared<QuilSeq_ColorTheme> theme;
    Shared<ZoCLAF_Label2> labelLook;
    Shared<ZoCLAF_DirButton> dirButtonLook;
    Shared<ZoCLAF_ScaleNoteButton> keyLook;
    Shared<ZoCLAF_IconMenuButton> iconMenuLook;
    Shared<ZoCLAF_ClkGateButton> lockLook;
    Shared<ZoCLAF_ScalePresetButton> selectorLook;
    ZoCLAF_MenuBox menuBoxLook;

    std::array<juce::Rectangle<int>, 12> keyBounds;
    juce::DrawablePath titleShape;
    AniCombo scaleOrderBox;
    AniButton scaleMenuButton;
    AniButton editModeButton;
    AniButton scaleLockButton;
    AniCombo rootKeyBox;
    juce::TextButton rootShiftButton;
    AniButton scaleSelector;
    std::array<AniButton, 12> keyButtons; // by semitone from C

    juce::ValueTree mainTree;
    juce::ValueTree scaleTree;
    GlobalData& data;
    juce::UndoManager& undoManager;
    ScalePresetLibrary library;
    std::optional<ScaleKeySet> pendingChromatic;

    std::unique_ptr<juce::FileChooser> scaleFileChooser;
    std::unique_ptr<RenameWindow> scaleRenameWindow;
    DeferredCalls deferred;
    OwnedMenus menus;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScaleType1Panel)
};
