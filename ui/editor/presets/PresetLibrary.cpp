/*
 * Carries out the preset commands against the processor. Reads go through UntrustedXmlFile and
 * loadStateFromXml; writes serialize createPresetXml and pass it to SafeFileWriter. Only a success
 * reaches makeCurrent, which sets the current path, the last folder and the name together. Paths
 * stored in the processor count only when absolute; otherwise they become the default file, which
 * the operations treat as nothing there.
 */
#include "PresetLibrary.h"

#include "DialogStartFolder.h"
#include "PluginProcessor.h"
#include "SafeFileWriter.h"
#include "UntrustedXmlFile.h"
#include "UserFileNames.h"

namespace
{
constexpr int newPresetTimersDelayMs = 100;

using UntrustedXmlFile::isRegularFile;
} // namespace

PresetLibrary::PresetLibrary (PluginProcessor& processorToUse)
    : processor (processorToUse), menuTable (processorToUse.presetExtension)
{
}

const juce::String& PresetLibrary::presetExtension() const
{
    return processor.presetExtension;
}

const juce::String& PresetLibrary::presetWildcard() const
{
    return processor.presetWildcard;
}

juce::File PresetLibrary::presetFolder() const
{
    // A relative or empty stored location yields the default file, so saveAsDefault reports that
    // no folder is set.
    const auto path = processor.presetLocation.toString();
    return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
}

juce::File PresetLibrary::currentFile() const
{
    const auto& path = processor.currentPresetPath;
    return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
}

juce::PopupMenu PresetLibrary::buildPresetMenu()
{
    // Rebuilding here keeps the ids of the shown menu in step with the table that loadFromMenu
    // reads.
    return menuTable.buildMenu (presetFolder(), processor.currentPresetPath);
}

juce::PopupMenu PresetLibrary::buildCommandMenu() const
{
    juce::PopupMenu menu;
    menu.addItem (newPresetId, "New preset");
    menu.addItem (openPresetId, "Open preset");
    menu.addItem (savePresetId, "Save Preset");
    menu.addItem (savePresetAsId, "Save Preset as...");
    menu.addItem (saveAsDefaultId, "Save as Default");
    menu.addItem (renameId, "Rename", canRename());
    menu.addItem (openPresetFolderId, "Open Preset Folder");
    menu.addItem (setPresetFolderId, "Set Preset Folder");
    return menu;
}

bool PresetLibrary::canRename() const
{
    return processor.currentPresetPath.isNotEmpty();
}

FileOperationResult PresetLibrary::loadFromMenu (int id)
{
    // A table that no menu has built yet is the one of the preset folder.
    if (menuTable.isEmpty())
        menuTable.buildMenu (presetFolder(), {});

    // Ids outside the table map to the default file and end as nothingChosen; command ids lie
    // there too, since the scan's entry budget keeps the table far below them.
    const auto file = menuTable.fileForId (id);

    if (file == juce::File())
        return FileOperationResult::of (FileOutcome::nothingChosen, file);

    return load (file);
}

FileOperationResult PresetLibrary::load (const juce::File& file)
{
    if (file == juce::File())
        return FileOperationResult::of (FileOutcome::nothingChosen, file);

    // The checks run in this order: existence, then the capped read, then the processor's own test
    // of the document. The preset name comes from the file name, not from the file's content.
    if (!isRegularFile (file))
        return FileOperationResult::of (FileOutcome::noSuchFile, file, "the preset file does not exist");

    const auto state = UntrustedXmlFile::read (file);

    // A file that holds no state of this plug-in is not made the current
    // preset: a later Save would write a preset over a file that is not one.
    if (state == nullptr || !processor.loadStateFromXml (state.get(), PluginProcessor::LoadSource::plugIn))
        return FileOperationResult::of (FileOutcome::unreadable, file, "the file holds no preset of this plug-in");

    makeCurrent (file, file.getFileNameWithoutExtension());
    return FileOperationResult::of (FileOutcome::done, file);
}

// An entry that does not load (gone, too large, no XML, no preset) is stepped
// over in the same direction, each entry tried once. Coming back past failed
// entries to the one stepping started from means that nothing else loads: it is
// not read again over the edits made since. (A lone entry is its own neighbour
// and loads as before.)
FileOperationResult PresetLibrary::step (bool next)
{
    menuTable.buildSteppingOrder (presetFolder());
    // With no current file, the start can still come from a file whose name matches the preset
    // name, which lets the loop stop when it comes round to that file.
    const auto start = menuTable.startingPath (processor.currentPresetPath, processor.getPresetName());
    auto from = start;

    for (size_t tried = 0; tried < menuTable.files().size(); ++tried)
    {
        // An empty presetName makes steppedId go by from alone. With files A, B, C, B current and
        // stepping next, C is tried, then A, and reaching B again ends the loop with nothing
        // changed.
        const auto file = menuTable.fileForId (menuTable.steppedId (next, from, {}));

        if (file == juce::File() || (tried > 0 && start.isNotEmpty() && file.getFullPathName() == start))
            break;

        if (auto result = load (file); result.succeeded())
            return result;

        from = file.getFullPathName();
    }

    return FileOperationResult::of (FileOutcome::nothingChosen, {});
}

FileOperationResult PresetLibrary::save()
{
    auto file = currentFile();

    if (file == juce::File())
        return FileOperationResult::of (FileOutcome::needsFileChoice, file);

    // withFileExtension swaps any other extension for the preset one, so a current "Lead.xml" is
    // saved as Lead with the preset extension, and only when that file already exists.
    if (!UserFileNames::hasExtension (file.getFileName(), presetExtension()))
        file = file.withFileExtension (presetExtension());

    // Save never creates a file: a missing target sends the user to the save dialog.
    if (!isRegularFile (file))
        return FileOperationResult::of (FileOutcome::needsFileChoice, file);

    return writePreset (file, file.getFileNameWithoutExtension());
}

FileOperationResult PresetLibrary::saveAs (const juce::File& chosen, Overwrite overwrite)
{
    if (chosen == juce::File())
        return FileOperationResult::of (FileOutcome::nothingChosen, chosen);

    const auto target = UserFileNames::withExtension (UserFileNames::withLegalName (chosen), presetExtension());

    if (target == juce::File())
        return FileOperationResult::of (FileOutcome::invalidName, chosen, "the name is no legal file name");

    // No question is needed when the target is the chosen file, which the dialog asked about. One
    // is needed when the name changed: a chosen "Bass" becomes "Bass" plus the extension, which
    // may be another existing file.
    if (target.exists() && overwrite == Overwrite::ask && !UserFileNames::sameFile (target, chosen))
        return FileOperationResult::of (FileOutcome::targetExists, target);

    if (const auto folder = target.getParentDirectory(); !folder.createDirectory())
        return FileOperationResult::of (FileOutcome::writeFailed, target,
                                        "cannot create the folder " + folder.getFullPathName());

    return writePreset (target, target.getFileNameWithoutExtension());
}

FileOperationResult PresetLibrary::saveAsDefault()
{
    const auto folder = presetFolder();

    if (folder == juce::File())
        return FileOperationResult::of (FileOutcome::writeFailed, folder, "no preset folder is set");

    const auto file = folder.getChildFile ("Default" + processor.defaultPresetExtension);

    if (!folder.createDirectory())
        return FileOperationResult::of (FileOutcome::writeFailed, file,
                                        "cannot create the preset folder " + folder.getFullPathName());

    // No makeCurrent here, so the name, the current path and the last folder stay as they were.
    if (const auto written = writeState (file, defaultPresetName); written.failed())
        return FileOperationResult::of (FileOutcome::writeFailed, file, written.getErrorMessage());

    return FileOperationResult::of (FileOutcome::done, file);
}

FileOperationResult PresetLibrary::rename (const juce::String& typedName, Overwrite overwrite)
{
    const auto old = currentFile();

    if (!isRegularFile (old))
        return FileOperationResult::of (FileOutcome::noSuchFile, old, "no current preset file");

    const auto name = UserFileNames::legalName (typedName);

    if (name.isEmpty())
        return FileOperationResult::of (FileOutcome::invalidName, old, "the name is no legal file name");

    // The file stays in its folder and keeps its old extension, whatever that is.
    const auto target = old.getSiblingFile (name + old.getFileExtension());
    const bool sameFile = UserFileNames::sameFile (target, old);

    if (!sameFile && target.exists() && overwrite == Overwrite::ask)
        return FileOperationResult::of (FileOutcome::targetExists, target);

    // The new file is written from the processor's present state, not copied, so edits not yet
    // saved go into it.
    auto result = writePreset (target, name);

    // The old file is removed only after the new one is written. A failed removal keeps the
    // write's outcome and sets only its message.
    if (result.succeeded() && !sameFile && !old.deleteFile())
        result.error = "the preset was saved as " + target.getFileName() + ", but the old file " + old.getFullPathName()
                       + " could not be removed";

    return result;
}

juce::Result PresetLibrary::writeState (const juce::File& file, const juce::String& name)
{
    auto state = processor.createPresetXml();
    // The name goes into the document's pname attribute. The whole text is built in memory, so the
    // writer gets it as one block.
    state->setAttribute ("pname", name);
    juce::MemoryOutputStream text;
    state->writeTo (text);
    return SafeFileWriter::replaceWith (file, text.getMemoryBlock());
}

FileOperationResult PresetLibrary::writePreset (const juce::File& file, const juce::String& name)
{
    if (const auto written = writeState (file, name); written.failed())
        return FileOperationResult::of (FileOutcome::writeFailed, file, written.getErrorMessage());

    makeCurrent (file, name);
    return FileOperationResult::of (FileOutcome::done, file);
}

void PresetLibrary::makeCurrent (const juce::File& file, const juce::String& name)
{
    processor.setCurrentPresetPath (file.getFullPathName());
    processor.setLastPresetFolder (file.getParentDirectory().getFullPathName());
    processor.setPresetName (name);
}

void PresetLibrary::newPreset (const std::function<void()>& resetScale)
{
    processor.resetParametersToDefault();

    for (int slot = 0; slot < SequenceLimits::numPatterns; ++slot)
        processor.clearSnapshot (slot);

    processor.setPresetName (newPresetName);

    // The engine is flagged only when it exists. The timers fire after this call has returned, so
    // the relayout and the clearing of undo history come after every step below.
    if (processor.mainEngine != nullptr)
        processor.mainEngine->flushRequested = true;

    processor.startTimer (PluginProcessor::editorRelayoutTimer, newPresetTimersDelayMs);
    processor.startTimer (PluginProcessor::clearUndoHistoryTimer, newPresetTimersDelayMs);

    if (resetScale)
        resetScale();

    processor.setCurrentPresetPath ({});
    processor.loadDefaultPreset();
}

juce::File PresetLibrary::openDialogFolder()
{
    // The current file's folder is used only while it is still a folder.
    if (const auto current = currentFile(); current != juce::File() && current.getParentDirectory().isDirectory())
        return current.getParentDirectory();

    return DialogStartFolder::prepare (presetFolder());
}

juce::File PresetLibrary::saveDialogFolder()
{
    // The stored last folder counts only as an absolute path to an existing folder.
    if (const auto& last = processor.lastPresetFolder;
        juce::File::isAbsolutePath (last) && juce::File (last).isDirectory())
        return juce::File (last);

    return DialogStartFolder::prepare (presetFolder());
}

bool PresetLibrary::openPresetFolder (FolderOpener::FailureHandler onFailure)
{
    const auto current = currentFile();
    // The current file's folder is used only while that file is a regular file. A default result
    // means no folder at all, and then the opener is not called.
    const auto folder = isRegularFile (current) ? current.getParentDirectory() : presetFolder();

    if (folder == juce::File())
        return false;

    return folderOpener.makeAndOpen (folder, onFailure);
}
