#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// The files of one kind in a user's folder and its sub-folders, as the preset
// and scale menus list them: in each folder its sub-folders first, then its own
// files, both sorted by full path ignoring case. Hidden entries (names starting
// with a dot) are left out, and so is anything that is not a regular file
// (folders, pipes, devices, dangling links). A linked folder is never entered,
// so a link back up the tree cannot make the scan go round; the depth and the
// number of entries looked at are bounded, so a folder chosen high up in a file
// system costs no more than a short look.
struct ScannedFolder
{
    juce::File folder;
    std::vector<ScannedFolder> subFolders;
    std::vector<juce::File> files;

    // The files of the sub-folders, depth first, then the folder's own.
    std::vector<juce::File> filesDepthFirst() const;
};

struct FolderScanLimits
{
    int maximumDepth = 8; // sub-folder levels entered below the scanned folder
    int maximumEntries = 20000; // folder entries looked at in all
};

// Files whose names end in the extension, ignoring case. A folder that does not
// exist gives an empty result.
ScannedFolder scanUserFolder (const juce::File& folder, const juce::String& extension, FolderScanLimits limits = {});
