/*
 * Walks a folder tree into a ScannedFolder tree. One Scan object carries the extension, the limits
 * and an entry budget shared by the whole recursion. Each fill lists one folder, sorts its
 * sub-folders and files, and only then descends into them. filesDepthFirst flattens the tree in
 * the order the menus show it, and scanUserFolder returns an empty root for a default file or a
 * path that is not a folder.
 */
#include "UserFolderScan.h"

#include "UserFileNames.h"

#include <algorithm>
#include <filesystem>

namespace
{
namespace fs = std::filesystem;

juce::File fileOf (const fs::path& path)
{
    return juce::File (juce::String::fromUTF8 (path.c_str()));
}

bool inMenuOrder (const juce::File& a, const juce::File& b)
{
    const auto& pathA = a.getFullPathName();
    const auto& pathB = b.getFullPathName();

    // Ties under the case-insensitive comparison are broken case-sensitively, so "a.qdx" and
    // "A.qdx" still get a fixed order and the sort sees a strict ordering.
    if (const int ignoringCase = pathA.compareIgnoreCase (pathB); ignoringCase != 0)
        return ignoringCase < 0;

    return pathA.compare (pathB) < 0;
}

class Scan
{
public:
    Scan (const juce::String& extensionToFind, FolderScanLimits scanLimits)
        : extension (extensionToFind), limits (scanLimits), entriesLeft (scanLimits.maximumEntries)
    {
    }

    void fill (ScannedFolder& node, int depth)
    {
        std::vector<juce::File> subFolders;
        std::error_code error;

        // The budget falls with every entry, hidden ones included, since continue still runs the
        // increment. A listing error ends this folder quietly, and a budget at zero also stops
        // every folder listed after it.
        for (fs::directory_iterator
                 it (node.folder.getFullPathName().toStdString(), fs::directory_options::skip_permission_denied, error),
             end;
             !error && it != end && entriesLeft > 0; it.increment (error), --entriesLeft)
        {
            const auto name = it->path().filename().string();

            if (name.empty() || name.front() == '.')
                continue;

            std::error_code statusError;

            if (it->is_symlink (statusError))
            {
                // A linked file is listed when it leads to a regular file; a
                // linked folder is never entered.
                if (it->is_regular_file (statusError) && matches (name))
                    node.files.push_back (fileOf (it->path()));
            }
            else if (it->is_directory (statusError))
            {
                // The root is depth 0, so with the default of 8, folders down to eight levels
                // below it are listed, and those on the eighth level add no sub-folders.
                if (depth < limits.maximumDepth)
                    subFolders.push_back (fileOf (it->path()));
            }
            else if (it->is_regular_file (statusError) && matches (name))
            {
                node.files.push_back (fileOf (it->path()));
            }
        }

        std::sort (subFolders.begin(), subFolders.end(), inMenuOrder);
        std::sort (node.files.begin(), node.files.end(), inMenuOrder);

        // The iterator is out of scope here, so a folder's listing is finished before any
        // sub-folder is opened. Each child is filled before the next is added, so the reference
        // from back() stays valid while it is used.
        for (const auto& subFolder : subFolders)
        {
            node.subFolders.push_back ({ subFolder, {}, {} });
            fill (node.subFolders.back(), depth + 1);
        }
    }

private:
    bool matches (const std::string& name) const
    {
        return UserFileNames::hasExtension (juce::String::fromUTF8 (name.c_str()), extension);
    }

    juce::String extension;
    FolderScanLimits limits;
    int entriesLeft;
};

void appendDepthFirst (const ScannedFolder& node, std::vector<juce::File>& files)
{
    for (const auto& subFolder : node.subFolders)
        appendDepthFirst (subFolder, files);

    files.insert (files.end(), node.files.begin(), node.files.end());
}
} // namespace

std::vector<juce::File> ScannedFolder::filesDepthFirst() const
{
    std::vector<juce::File> inOrder;
    appendDepthFirst (*this, inOrder);
    return inOrder;
}

ScannedFolder scanUserFolder (const juce::File& folder, const juce::String& extension, FolderScanLimits limits)
{
    ScannedFolder root { folder, {}, {} };

    if (folder != juce::File() && folder.isDirectory())
        Scan (extension, limits).fill (root, 0);

    return root;
}
