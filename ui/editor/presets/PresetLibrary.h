#pragma once

#include "FileOperationResult.h"
#include "FolderOpener.h"
#include "PresetMenuTable.h"

#include <functional>

class PluginProcessor;

// The preset operations behind the top bar: the preset menu and the menu of
// preset commands, stepping to the previous or next preset, and reading and
// writing preset files. The editor shows the menus and the file dialogs and
// hands the chosen files here; everything else happens here, on the message
// thread.
//
// A preset file is the processor's state document as XML text. The preset
// name, the current preset file and the last preset folder change only when a
// file was read or written successfully. Writes go to a new file that then
// replaces the target, so a failed write loses nothing. A write onto another
// existing file than the one the operation started from is never silent: it
// returns targetExists, and the editor asks the user and calls again with
// Overwrite::allowed.
class PresetLibrary
{
public:
    // Ids of the menu of preset commands; preset menu ids lie below them.
    enum CommandId
    {
        savePresetId = 100000001,
        savePresetAsId = 100000002,
        newPresetId = 100000003,
        renameId = 100000004,
        setPresetFolderId = 100000005,
        openPresetFolderId = 100000006,
        openPresetId = 100000007,
        saveAsDefaultId = 100000009
    };

    // How the editor sets up its file dialogs.
    static constexpr const char* openDialogTitle = "";
    static constexpr const char* saveDialogTitle = "Save preset as...";
    static constexpr const char* saveDialogPattern = "*";
    static constexpr int openDialogFlags =
        juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles;
    // The dialog asks before it overwrites the chosen file; saveAs relies on it.
    static constexpr int saveDialogFlags = juce::FileBrowserComponent::saveMode
                                           | juce::FileBrowserComponent::canSelectFiles
                                           | juce::FileBrowserComponent::warnAboutOverwriting;

    static constexpr const char* newPresetName = "Preset Sequence";
    static constexpr const char* defaultPresetName = "New Preset";

    explicit PresetLibrary (PluginProcessor& processor);

    // The preset menu of the preset folder, the current preset ticked. A chosen
    // id goes to loadFromMenu.
    juce::PopupMenu buildPresetMenu();
    // The menu of preset commands; "Rename" is enabled while a preset file is
    // current.
    juce::PopupMenu buildCommandMenu() const;

    FileOperationResult loadFromMenu (int id);
    FileOperationResult load (const juce::File& file);
    // Loads the previous or next preset of the stepping order, stepping over
    // entries that do not load; nothingChosen, changing nothing, when no other
    // entry loads.
    FileOperationResult step (bool next);

    // Saves over the current preset file; needsFileChoice when there is none
    // (or it has gone), and the editor then opens the save dialog.
    FileOperationResult save();
    // The save dialog's result. The file name is made legal and given the
    // preset extension; a target other than the file chosen in the dialog
    // (which the dialog already asked about) is only overwritten when allowed.
    FileOperationResult saveAs (const juce::File& chosen, Overwrite overwrite = Overwrite::ask);
    // Writes the default preset into the preset folder; the current preset
    // stays as it is.
    FileOperationResult saveAsDefault();
    // Gives the current preset file a new name in its folder.
    FileOperationResult rename (const juce::String& typedName, Overwrite overwrite = Overwrite::ask);
    // Starts a new preset: every parameter and pattern to its default, the
    // scale reset by the given function (the scale panel's initialisation; may
    // be empty), no current file, then the default preset when there is one.
    void newPreset (const std::function<void()>& resetScale);

    bool canRename() const;
    // Where the open dialog starts: the folder of the current preset file
    // while it is there, else the preset folder, made for the dialog when it
    // is missing (DialogStartFolder).
    juce::File openDialogFolder();
    // Where the save dialog starts: the folder of the last preset file read or
    // written while it is there, else the preset folder, made for the dialog
    // when it is missing.
    juce::File saveDialogFolder();
    // Shows the folder of the current preset file, or else the preset folder,
    // made for it when it is missing. False when there is nothing to show.
    // A folder that is there but could not be shown goes to onFailure: at
    // once when it could not be made, or once the desktop's program failed.
    bool openPresetFolder (FolderOpener::FailureHandler onFailure = {});

    // The extension of preset files and the pattern for the open dialog.
    const juce::String& presetExtension() const;
    const juce::String& presetWildcard() const;

private:
    juce::File presetFolder() const;
    juce::File currentFile() const;
    // The state document with the given preset name, written over the file.
    juce::Result writeState (const juce::File& file, const juce::String& name);
    // As writeState, and the file becomes the current preset.
    FileOperationResult writePreset (const juce::File& file, const juce::String& name);
    void makeCurrent (const juce::File& file, const juce::String& name);

    PluginProcessor& processor;
    PresetMenuTable menuTable;
    FolderOpener folderOpener;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetLibrary)
};
