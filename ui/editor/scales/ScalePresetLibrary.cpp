/*
 * Keeps the list of user scale files, turns menu ids into keys, and writes, renames and locates
 * scale files for the scale panel. rescan rebuilds the list from the folder; each successful
 * write, each rename and each folder change call it, so menus built afterwards index the new list.
 * currentScaleFile links choose, saveStep, overwriteCurrent and rename: choosing a user scale or
 * writing sets it, and a built-in choice or a new folder clears it. User menu ids are indices into
 * the list, so a menu built before a rescan can point at another scale.
 */
#include "ScalePresetLibrary.h"

#include "DialogStartFolder.h"
#include "PluginSettingState.h"
#include "SafeFileWriter.h"
#include "UntrustedXmlFile.h"
#include "UserFileNames.h"
#include "UserFolderScan.h"

ScalePresetLibrary::ScalePresetLibrary (PluginSettingState& settingsToUse) : settings (settingsToUse) { }

juce::File ScalePresetLibrary::settingsScaleFolder() const
{
    const auto& path = settings.scaleFolder;
    // A relative or empty path gives the default File, which every caller here reads as "no
    // folder".
    return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
}

juce::File ScalePresetLibrary::scaleFolder() const
{
    const auto folder = settingsScaleFolder();
    // Listing and the "User" menu use only a folder that exists, while saving, the dialogs and
    // opening use the configured path even when it is missing.
    return folder.isDirectory() ? folder : juce::File();
}

void ScalePresetLibrary::rescan()
{
    scales.clear();

    // A file whose keys cannot be read is still pushed, with its keys left empty, so list index
    // and menu id stay aligned.
    for (const auto& file : scanUserFolder (scaleFolder(), ScaleFile::extension).filesDepthFirst())
        scales.push_back ({ file.getFileNameWithoutExtension(), file, ScaleFile::readKeys (file) });
}

juce::String ScalePresetLibrary::nameOf (const ScaleKeySet& keys) const
{
    // The early return keeps an all-off set named "Custom Scale" even when a user file also has
    // every key off.
    if (keys.empty())
        return customScaleName;

    // Built-ins are checked first, so a user file holding the same keys as a factory scale is
    // named after the factory scale.
    if (const int index = BuiltInScales::indexOf (keys); index >= 0)
        return BuiltInScales::table()[static_cast<size_t> (index)].name;

    for (const auto& scale : scales)
        if (scale.keys == keys)
            return scale.name;

    return customScaleName;
}

juce::PopupMenu ScalePresetLibrary::buildScaleMenu (const juce::String& shownName, bool rootShiftOn) const
{
    juce::PopupMenu menu;
    menu.addItem (saveScaleId, "Save Scale");
    menu.addItem (saveScaleAsId, "Save Scale as...");
    menu.addItem (renameId, "Rename", canRename (shownName));
    menu.addItem (rootShiftId, "Root Shift", true, rootShiftOn);
    menu.addItem (initializeId, "Initialize");
    menu.addItem (openScaleFolderId, "Open Scale Folder");
    menu.addItem (setScaleFolderId, "Set Scale Folder");
    return menu;
}

juce::PopupMenu ScalePresetLibrary::buildSelectMenu (const juce::String& shownName) const
{
    juce::PopupMenu factory;
    const auto& table = BuiltInScales::table();

    for (size_t index = 0; index < table.size(); ++index)
        factory.addItem (BuiltInScales::firstMenuId + static_cast<int> (index), table[index].name, true,
                         table[index].name == shownName);

    juce::PopupMenu user;

    // Without an existing scale folder no user items are added, so the list falls through to the
    // disabled line.
    if (scaleFolder() != juce::File())
        for (size_t index = 0; index < scales.size(); ++index)
            user.addItem (firstUserId + static_cast<int> (index), scales[index].name, scales[index].keys.has_value(),
                          scales[index].name == shownName);

    if (user.getNumItems() == 0)
        user.addItem (noScalesItemId, noScalesText, false);

    juce::PopupMenu menu;
    menu.addSubMenu ("Factory", factory);
    menu.addSubMenu ("User", user);
    return menu;
}

std::optional<ScaleKeySet> ScalePresetLibrary::choose (int menuId)
{
    // User ids are tested first because they lie above the factory range (2000..2035).
    // noScalesItemId lands here too and fails the index bound.
    if (menuId >= firstUserId)
    {
        const auto index = static_cast<size_t> (menuId - firstUserId);

        if (index >= scales.size() || !scales[index].keys.has_value())
            return std::nullopt;

        currentScaleFile = scales[index].file;
        return scales[index].keys;
    }

    // For example, 2001 gives index 1, which is "Major". Ids below 2000 or from 2036 up to 4999,
    // such as rootShiftId 3000, give nothing.
    const int index = menuId - BuiltInScales::firstMenuId;

    if (index < 0 || index >= BuiltInScales::count)
        return std::nullopt;

    forgetCurrentScaleFile();
    return BuiltInScales::table()[static_cast<size_t> (index)].semitones;
}

ScalePresetLibrary::SaveStep ScalePresetLibrary::saveStep() const
{
    // The overwrite question comes up only while the current file is still in the scanned list. A
    // file that has since left the list, after a rescan, leads to the save dialog instead.
    for (const auto& scale : scales)
        if (currentScaleFile != juce::File() && scale.file == currentScaleFile)
            return SaveStep::askOverwriteOrSaveAsNew;

    return settingsScaleFolder() != juce::File() ? SaveStep::openSaveDialog : SaveStep::nothing;
}

// A current file that was deleted since (with its folder, even) is written
// anew where it was.
FileOperationResult ScalePresetLibrary::overwriteCurrent (const ScaleFile::Content& content)
{
    if (currentScaleFile == juce::File())
        return FileOperationResult::of (FileOutcome::noSuchFile, currentScaleFile, "no current scale file");

    // juce::File::createDirectory also succeeds when the folder already exists, so this fails only
    // when the folder cannot be made.
    if (const auto folder = currentScaleFile.getParentDirectory(); !folder.createDirectory())
        return FileOperationResult::of (FileOutcome::writeFailed, currentScaleFile,
                                        "cannot create the folder " + folder.getFullPathName());

    // The name comes from the file name, and an empty renamedTo means no "pname" attribute is
    // written.
    return write (currentScaleFile, currentScaleFile.getFileNameWithoutExtension(), content, {});
}

FileOperationResult ScalePresetLibrary::saveAs (const juce::File& chosen, const ScaleFile::Content& content,
                                                Overwrite overwrite)
{
    if (chosen == juce::File())
        return FileOperationResult::of (FileOutcome::nothingChosen, chosen);

    // For example, a chosen "Dorian" becomes "Dorian.fraxilscl" in the same folder.
    const auto target = UserFileNames::withExtension (UserFileNames::withLegalName (chosen), ScaleFile::extension);

    if (target == juce::File())
        return FileOperationResult::of (FileOutcome::invalidName, chosen, "the name is no legal file name");

    // The dialog already warned about the file it chose, so only a target that differs from that
    // file raises the question here.
    if (target.exists() && overwrite == Overwrite::ask && !UserFileNames::sameFile (target, chosen))
        return FileOperationResult::of (FileOutcome::targetExists, target);

    if (const auto folder = target.getParentDirectory(); !folder.createDirectory())
        return FileOperationResult::of (FileOutcome::writeFailed, target,
                                        "cannot create the folder " + folder.getFullPathName());

    return write (target, target.getFileNameWithoutExtension(), content, {});
}

// The current scale file when it is the one shown, else the first user scale
// of that name (the one whose keys name the scale when several are equal).
const UserScale* ScalePresetLibrary::renameSource (const juce::String& shownName) const
{
    const UserScale* firstNamed = nullptr;

    for (const auto& scale : scales)
    {
        if (scale.name != shownName)
            continue;

        if (scale.file == currentScaleFile)
            return &scale;

        if (firstNamed == nullptr)
            firstNamed = &scale;
    }

    return firstNamed;
}

bool ScalePresetLibrary::canRename (const juce::String& shownName) const
{
    return renameSource (shownName) != nullptr;
}

FileOperationResult ScalePresetLibrary::rename (const juce::String& typedName, const juce::String& shownName,
                                                const ScaleFile::Content& content, Overwrite overwrite)
{
    const auto* source = renameSource (shownName);

    // The file may have gone since the last scan; rescanning lets the next menu build reflect
    // that.
    if (source == nullptr || !UntrustedXmlFile::isRegularFile (source->file))
    {
        rescan();
        return FileOperationResult::of (FileOutcome::noSuchFile, {}, "the scale file does not exist");
    }

    const auto old = source->file;
    const auto name = UserFileNames::legalName (typedName);

    if (name.isEmpty())
        return FileOperationResult::of (FileOutcome::invalidName, old, "the name is no legal file name");

    // The target keeps the old extension and folder. When the name is unchanged, sameFile is true,
    // so the file is rewritten in place and nothing is deleted.
    const auto target = old.getSiblingFile (name + old.getFileExtension());
    const bool sameFile = UserFileNames::sameFile (target, old);

    if (!sameFile && target.exists() && overwrite == Overwrite::ask)
        return FileOperationResult::of (FileOutcome::targetExists, target);

    // The new name is passed as renamedTo, so the written file carries the "pname" attribute.
    auto result = write (target, name, content, name);

    // The old file is deleted only after the new one was written, so a failed write leaves it
    // untouched. A failed deletion keeps the write's outcome and adds the error text.
    if (result.succeeded() && !sameFile && !old.deleteFile())
        result.error = "the scale was saved as " + target.getFileName() + ", but the old file " + old.getFullPathName()
                       + " could not be removed";

    // write has already rescanned on success; this rescan also picks up the removed old file.
    rescan();
    return result;
}

FileOperationResult ScalePresetLibrary::write (const juce::File& file, const juce::String& name,
                                               const ScaleFile::Content& content, const juce::String& renamedTo)
{
    if (const auto written = SafeFileWriter::replaceWith (file, ScaleFile::createText (name, content, renamedTo));
        written.failed())
        return FileOperationResult::of (FileOutcome::writeFailed, file, written.getErrorMessage());

    // The current file and the list change only after the write succeeded.
    currentScaleFile = file;
    rescan();
    return FileOperationResult::of (FileOutcome::done, file);
}

bool ScalePresetLibrary::applyChosenScaleFolder (const juce::File& folder)
{
    if (folder == juce::File() || !folder.isDirectory())
        return false;

    // The full path is stored, which is absolute, so settingsScaleFolder accepts it on the next
    // read.
    settings.scaleFolder = folder.getFullPathName();
    settings.saveSettings();
    // The current file belonged to the old folder, so it is forgotten before the new list is
    // built.
    forgetCurrentScaleFile();
    rescan();
    return true;
}

juce::File ScalePresetLibrary::saveDialogFolder()
{
    return DialogStartFolder::prepare (settingsScaleFolder());
}

juce::File ScalePresetLibrary::folderDialogStart()
{
    const auto folder = settingsScaleFolder();
    const auto start = DialogStartFolder::prepare (folder);
    // When prepare returns the folder itself, the dialog starts one level above it so the folder
    // can be picked; otherwise it starts wherever prepare pointed.
    return start == folder && folder != juce::File() ? folder.getParentDirectory() : start;
}

bool ScalePresetLibrary::openScaleFolder (FolderOpener::FailureHandler onFailure)
{
    const auto folder = settingsScaleFolder();

    // Only a configured absolute path goes on to makeAndOpen, which also makes the folder when it
    // is missing.
    if (folder == juce::File())
        return false;

    return folderOpener.makeAndOpen (folder, onFailure);
}
