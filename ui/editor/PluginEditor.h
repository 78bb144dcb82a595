#pragma once

#include "BlurComp.h"
#include "DefaultLookScope.h"
#include "DeferredCalls.h"
#include "FileProblemWindow.h"
#include "MainPanel.h"
#include "OwnedMenus.h"
#include "PlayheadPoller.h"
#include "PresetLibrary.h"
#include "RenameWindow.h"
#include "SharedLooks.h"
#include "UndoStepPerGesture.h"
#include "ZoMessageWindow.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class GlobalData;
class PluginProcessor;

// The plug-in's editor window. All content lies in the main panel, laid out at
// the logical width 1142 and scaled by one transform to the window's width;
// the scale is kept in the settings. The window's height follows the expanded
// section and whether the bottom panel is shown; it keeps its aspect ratio when
// the host or the resize corner resizes it, and shrinks to fit the display.
// The processor's timers post command messages after a state restore: 1000
// hands the main tree to the panels again, 1002 lays everything out again, 1004
// has the undo and redo buttons follow the undo manager; 1006 wakes the lanes'
// playhead clock when a playhead moves while it sleeps. The editor also owns
// the about window and the message of a failed file operation, each over a
// blurred backdrop, and the rename window. Each of the user's gestures on it
// is one undo step (UndoStepPerGesture).
class PluginEditor : public juce::AudioProcessorEditor, private juce::MultiTimer, private juce::ChangeListener
{
public:
    enum TimerId
    {
        scaleRefreshTimer = 3, // after an undo or redo: the scale panel refreshes
        undoButtonsTimer = 7, // the undo and redo buttons follow the undo manager
        backdropTimer = 12 // shows the blurred backdrop behind the about window
    };

    static constexpr juce::uint32 backgroundColour = 0xff0d0d0d;
    static constexpr int bindPanelsDelayMs = 300;
    static constexpr int followUndoManagerDelayMs = 300;
    static constexpr int undoButtonsRefreshMs = 20;
    static constexpr int scaleRefreshDelayMs = 20;
    static constexpr int backdropDelayMs = 100;
    static constexpr float aboutWindowTop = 250.0f; // logical units below the editor's top
    static constexpr int renameWindowOffsetX = 550;
    static constexpr int renameWindowOffsetY = 60;
    // The preset menus: at their button, lifted by presetMenuLift pixels.
    static constexpr int presetMenuMinimumWidth = 180;
    static constexpr int presetMenuItemHeight = 40;
    static constexpr int presetMenuColumns = 8;
    static constexpr int presetMenuLift = 8;

    PluginEditor (PluginProcessor& owner, juce::ValueTree mainTree, GlobalData& globalData,
                  juce::UndoManager& undoManager);
    ~PluginEditor() override;

    // The processor's editor factory.
    static juce::AudioProcessorEditor* create (PluginProcessor& owner);

    void paint (juce::Graphics& g) override;
    void resized() override;
    void parentHierarchyChanged() override;
    // The host's scale of the window: the window fits the display at it.
    void setScaleFactor (float newScale) override;
    void handleCommandMessage (int commandId) override;

    // Resizes the window for the current "A_g" and "A_h" and lays the main
    // panel out again.
    void updateLayoutFromState();
    // The about window: opens it over a blurred snapshot of the editor, or
    // closes it when it is open.
    void showMessageWindow();
    void closeMessageWindow();
    void removeBlurBackdrop();
    // Snapshots the editor at its pixel size and blurs the snapshot.
    void takeBlurSnapshot();
    // Reads "A_x" of the main tree.
    bool isStepLockModeOn();
    // One undo or redo step of the processor's undo manager, as the top bar's
    // buttons do it.
    void undoOrRedo (bool redo);
    // Whether each lane's mute parameter is on.
    std::array<bool, 4> getMuteStates() const;
    // The advance mode parameter, 0 "Clock", 1 "Gate", 2 "Midi Trig".
    int getAdvanceMode() const;
    // Tells the user why a file operation failed: a message window over a
    // blurred snapshot of the editor, until its OK button is pressed. Nothing
    // shows for a result without an error. A rename that was done but left the
    // old file behind tells that instead.
    void tellIfFailed (const FileOperationResult& result, const juce::String& failedTitle);
    void showFileProblem (const juce::String& title, const juce::String& reason);
    // Tells the user that the desktop did not show a folder, and where it is.
    void tellFolderNotOpened (const juce::String& title, const juce::File& folder);
    void closeFileProblem();
    FileProblemWindow* getFileProblemWindow() noexcept { return fileProblemWindow.get(); }
    // Opens the rename window over the editor; onConfirmed gets the typed name
    // when the user confirms. Closing the editor cancels it.
    void openRenameWindow (std::function<void (const juce::String&)> onConfirmed);

    // The preset operations of the top bar's preset buttons. The files and the
    // menus' contents are the preset library's; the editor shows the menus and
    // the file dialogs and asks before a file is replaced.
    void stepPreset (bool next);
    // The preset list of the preset folder, the current preset ticked.
    void openPresetMenu (juce::Component& anchor);
    // New, Open, Save, Save as, Save as Default, Rename and the preset folder.
    void openGlobalMenu (juce::Component& anchor);
    void menuHandler (int result);
    // The results of the open and save dialogs.
    void presetFileChosen (const juce::File& file);
    void presetSaveAsChosen (const juce::File& chosen);
    void renamePresetTo (const juce::String& typedName);

    PluginProcessor& getProcessor() noexcept { return pluginProcessor; }
    juce::UndoManager& getUndoManager() noexcept { return undoManager; }
    // The content's scale: the window width over the logical width.
    float getScale() const noexcept { return scale; }
    MainPanel& getMainPanel() noexcept { return *mainPanel; }
    ZoMessageWindow* getMessageWindow() noexcept { return messageWindow.get(); }
    RenameWindow* getRenameWindow() noexcept { return renameWindow.get(); }
    juce::FileChooser* getFileChooser() noexcept { return fileChooser.get(); }
    PresetLibrary& getPresetLibrary() noexcept { return presetLibrary; }
    BlurComp& getBlur() noexcept { return blur; }
    const juce::Image& getBlurSnapshot() const noexcept { return blurSnapshot; }

private:
    void timerCallback (int timerId) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    // Sizes the window for the current layout at the given width (narrower
    // when it does not fit the display), with its limits and shape.
    void applyLayout (int width);
    void applyResizeLimits (int logicalHeight);
    void refreshUndoButtons();
    void followUndoManager();
    void showBlurBackdrop();
    void placeMessageWindow();
    void placeFileProblemWindow();
    // The tallest the window may be on its display: the work area without the
    // margin below the window, at the host's scale of the window; and, while
    // the user drags the resize corner, no taller than reaches the work
    // area's bottom from where its top is, unless it was laid out taller
    // already.
    std::optional<int> tallestFittingHeight() const;
    int widthFittingTheDisplay (int width, int logicalHeight) const;
    // Shrinks the window when it does not fit the work area of its display;
    // whether it did.
    bool fitToWorkArea();
    juce::PopupMenu::Options presetMenuOptions (juce::Component& anchor);
    void openPresetFileDialog();
    void openPresetSaveDialog();
    void openPresetRenameWindow();
    // A save or rename that would replace another existing file: asked at the
    // top bar's menu button, then done again with the overwrite allowed.
    // A failure, also of the overwrite, is told under failedTitle.
    void confirmPresetOverwrite (const FileOperationResult& result, const juce::String& failedTitle,
                                 std::function<FileOperationResult()> overwrite);

    DefaultLookScope defaultLook;
    Shared<PlayheadPoller> playheadClock;
    PluginProcessor& pluginProcessor;
    juce::UndoManager& undoManager;
    juce::ValueTree mainTree;
    UndoStepPerGesture undoSteps { *this, mainTree, undoManager };
    std::unique_ptr<MainPanel> mainPanel;
    PresetLibrary presetLibrary;
    std::unique_ptr<juce::FileChooser> fileChooser;
    std::unique_ptr<RenameWindow> renameWindow;
    std::unique_ptr<ZoMessageWindow> messageWindow;
    std::unique_ptr<FileProblemWindow> fileProblemWindow;
    bool stepLockMode = false;
    bool followingUndoManager = false;
    const juce::ComponentPeer* fittedPeer = nullptr; // the window last fitted to its display
    float scale = 1.0f;
    int laidOutHeight = 0; // the height the content was last laid out for
    juce::Image blurSnapshot;
    BlurComp blur;
    DeferredCalls deferred;
    OwnedMenus menus;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginEditor)
};
