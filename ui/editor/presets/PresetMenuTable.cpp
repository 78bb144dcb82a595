/*
 * Builds preset menus and, alongside them, a table of their files in which an item's id is its
 * index plus one, so id 0 never names a file. MenuFiller shares the table and the tick flag by
 * reference across nested sub-menus. The numbering therefore runs on through every level, and only
 * the first item whose path equals the current one is ticked. steppedId and fileForId read the
 * same table for stepping and for ids chosen from a menu.
 */
#include "PresetMenuTable.h"

#include "UserFolderScan.h"

namespace
{
// Fills a menu from one scanned folder and appends its files to the table.
class MenuFiller
{
public:
    MenuFiller (std::vector<juce::File>& tableToFill, bool& tickedFlag, const juce::String& currentPath)
        : table (tableToFill), ticked (tickedFlag), current (currentPath)
    {
    }

    void fill (juce::PopupMenu& menu, const ScannedFolder& folder)
    {
        for (const auto& subFolder : folder.subFolders)
            addSubFolder (menu, subFolder);

        for (const auto& file : folder.files)
            addFile (menu, file);

        // A folder with neither sub-folders nor files, the root or a sub-folder, gets one disabled
        // placeholder item instead of an empty menu.
        if (menu.getNumItems() == 0)
            menu.addItem (PresetMenuTable::noPresetsItemId, PresetMenuTable::noPresetsText, false);
    }

    void addSubFolder (juce::PopupMenu& menu, const ScannedFolder& subFolder)
    {
        juce::PopupMenu subMenu;
        fill (subMenu, subFolder);
        menu.addSubMenu (subFolder.folder.getFileName(), subMenu, true);
    }

private:
    void addFile (juce::PopupMenu& menu, const juce::File& file)
    {
        // The id is taken before the push: the third file added gets id 3, at index 2.
        const int id = static_cast<int> (table.size()) + 1;
        const bool isCurrent = !ticked && file.getFullPathName() == current;
        ticked = ticked || isCurrent;
        menu.addItem (id, file.getFileNameWithoutExtension(), true, isCurrent);
        table.push_back (file);
    }

    std::vector<juce::File>& table;
    bool& ticked;
    juce::String current;
};
} // namespace

void PresetMenuTable::clear()
{
    presetFiles.clear();
    currentPresetTicked = false;
}

juce::PopupMenu PresetMenuTable::buildMenu (const juce::File& presetFolder, const juce::String& currentPresetPath)
{
    clear();
    juce::PopupMenu menu;
    MenuFiller (presetFiles, currentPresetTicked, currentPresetPath)
        .fill (menu, scanUserFolder (presetFolder, extension));
    return menu;
}

void PresetMenuTable::buildSteppingOrder (const juce::File& presetFolder)
{
    clear();
    juce::PopupMenu discarded;
    // The menu is thrown away and only the table is kept; with an empty current path nothing is
    // ticked.
    MenuFiller filler (presetFiles, currentPresetTicked, {});

    for (const auto& subFolder : scanUserFolder (presetFolder, extension).subFolders)
        filler.addSubFolder (discarded, subFolder);
}

juce::String PresetMenuTable::startingPath (const juce::String& currentPresetPath, const juce::String& presetName) const
{
    // A name match is used only when there is no current path, and the first matching file wins.
    if (currentPresetPath.isEmpty() && presetName.isNotEmpty())
        for (const auto& file : presetFiles)
            if (file.getFileNameWithoutExtension() == presetName)
                return file.getFullPathName();

    return currentPresetPath;
}

int PresetMenuTable::steppedId (bool next, const juce::String& currentPresetPath, const juce::String& presetName) const
{
    const int n = static_cast<int> (presetFiles.size());
    const auto current = startingPath (currentPresetPath, presetName);

    if (n == 0)
        return 0;

    if (current.isEmpty())
        return next ? 1 : n;

    // A current path missing from the table leaves position at n, which steps like having no
    // current file: next gives 1, previous gives n.
    int position = n;

    for (int i = 0; i < n; ++i)
        if (presetFiles[static_cast<size_t> (i)].getFullPathName() == current)
        {
            position = i;
            break;
        }

    // With n = 3 and the current file at index 1, next gives id 3 and previous gives id 1. At
    // index 2, next wraps to 1; at index 0, previous wraps to 3.
    if (next)
        return position + 1 <= n - 1 ? position + 2 : 1;

    return position >= 1 ? position : n;
}

juce::File PresetMenuTable::fileForId (int id) const
{
    if (id < 1 || id > static_cast<int> (presetFiles.size()))
        return {};

    return presetFiles[static_cast<size_t> (id - 1)];
}
