#pragma once

#include "FileOperationResult.h"
#include "FolderOpener.h"
#include "ScaleFile.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <limits>
#include <optional>
#include <vector>

class PluginSettingState;

// One scale file of the scale folder. A file that cannot be read keeps its
// place in the list without keys, so names, files and keys never part.
struct UserScale
{
    juce::String name;
    juce::File file;
    std::optional<ScaleKeySet> keys;
};

// The scale panel's files and menus, without the panel: the "User" list of the
// scale folder, the scale menu and the selection menu as data, naming a set of
// keys, and saving, renaming and the scale folder. The panel shows the menus
// and dialogs and hands the results here; all on the message thread.
//
// The current scale file is the user scale last chosen, saved or renamed; a
// built-in choice or an initialisation forgets it. "Save Scale" overwrites it
// (after the panel's "Overwrite" / "Save as new" question) and "Rename"
// renames it. Writes replace files only once the new content is complete; a
// write onto another existing file returns targetExists unless allowed.
class ScalePresetLibrary
{
public:
    enum MenuId
    {
        saveScaleId = 1000,
        saveScaleAsId = 1001,
        openScaleFolderId = 1002,
        setScaleFolderId = 1003,
        initializeId = 1004,
        renameId = 1005,
        rootShiftId = 3000,
        firstFactoryId = 2000,
        firstUserId = 5000,
        overwriteId = 1000,
        saveAsNewId = 1001
    };

    static constexpr const char* saveDialogTitle = "save preset as...";
    static constexpr int saveDialogFlags = juce::FileBrowserComponent::saveMode
                                           | juce::FileBrowserComponent::canSelectFiles
                                           | juce::FileBrowserComponent::warnAboutOverwriting;
    static constexpr const char* folderDialogTitle = "Select Preset Folder";
    static constexpr int folderDialogFlags =
        juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories;
    static constexpr const char* customScaleName = "Custom Scale";
    static constexpr const char* noScalesText = "No scales in this folder";
    // The disabled line is never chosen; its id names no scale.
    static constexpr int noScalesItemId = std::numeric_limits<int>::max();

    explicit ScalePresetLibrary (PluginSettingState& settings);

    // Lists the scale folder again: its sub-folders' files depth first, then
    // its own, sorted by full path ignoring case.
    void rescan();
    const std::vector<UserScale>& userScales() const noexcept { return scales; }

    // The name of a set of keys: the first built-in scale with these keys, else
    // the first user scale, else "Custom Scale" (also for no keys at all).
    juce::String nameOf (const ScaleKeySet& keys) const;

    // The scale menu; "Rename" is enabled while the scale shown is a user
    // scale, "Root Shift" ticked while it is on.
    juce::PopupMenu buildScaleMenu (const juce::String& shownName, bool rootShiftOn) const;
    // The selection menu: "Factory" and "User", the items named like the shown
    // scale ticked. A user file that cannot be read is listed disabled; a
    // "User" list without scales shows one disabled line that says so.
    juce::PopupMenu buildSelectMenu (const juce::String& shownName) const;

    // The keys of a selection-menu choice to apply to the scale tree; nothing
    // for an id of no scale or of a file that cannot be read. Choosing a user
    // scale makes it the current scale file; a built-in one forgets it.
    std::optional<ScaleKeySet> choose (int menuId);
    void forgetCurrentScaleFile() { currentScaleFile = juce::File(); }
    const juce::File& currentFile() const noexcept { return currentScaleFile; }

    enum class SaveStep
    {
        askOverwriteOrSaveAsNew,
        openSaveDialog,
        nothing // no scale folder is set
    };

    // What "Save Scale" does first.
    SaveStep saveStep() const;
    // "Overwrite": the current scale file gets the scale, under its own name.
    FileOperationResult overwriteCurrent (const ScaleFile::Content& content);
    // The save dialog's result. The file name is made legal and gets the
    // extension; a target other than the file chosen in the dialog is only
    // overwritten when allowed.
    FileOperationResult saveAs (const juce::File& chosen, const ScaleFile::Content& content,
                                Overwrite overwrite = Overwrite::ask);
    // Whether "Rename" applies to the scale shown.
    bool canRename (const juce::String& shownName) const;
    // Renames the user scale shown: its file gets the typed name in its folder
    // and the scale given (the panel's current one).
    FileOperationResult rename (const juce::String& typedName, const juce::String& shownName,
                                const ScaleFile::Content& content, Overwrite overwrite = Overwrite::ask);

    // The scale folder of the settings, when it is an existing folder.
    juce::File scaleFolder() const;
    // The folder dialog's result: an existing folder becomes the scale folder,
    // the settings are saved and the list is scanned again. False, changing
    // nothing, for anything else.
    bool applyChosenScaleFolder (const juce::File& folder);
    // Where the save dialog starts: the scale folder, made for the dialog
    // when it is missing (DialogStartFolder).
    juce::File saveDialogFolder();
    // Where the folder dialog starts: the folder above the scale folder, which
    // is made for it when it is missing.
    juce::File folderDialogStart();
    // Shows the scale folder, made for it when it is missing. False when there
    // is nothing to show. A folder that is there but could not be shown goes
    // to onFailure: at once when it could not be made, or once the desktop's
    // program failed.
    bool openScaleFolder (FolderOpener::FailureHandler onFailure = {});

private:
    // The scale folder the settings name, whether it exists or not; nothing
    // for a path that is not absolute.
    juce::File settingsScaleFolder() const;
    const UserScale* renameSource (const juce::String& shownName) const;
    FileOperationResult write (const juce::File& file, const juce::String& name, const ScaleFile::Content& content,
                               const juce::String& renamedTo);

    PluginSettingState& settings;
    std::vector<UserScale> scales;
    juce::File currentScaleFile;
    FolderOpener folderOpener;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScalePresetLibrary)
};
