/*
 * Finds a default preset file. It first looks for "Default" plus the extension in the given
 * absolute folder. Otherwise it searches breadth-first below that folder's parent, visiting each
 * level in name order within a depth limit and an entry budget. An empty File means nothing
 * matched.
 */
#include "DefaultPresetLocator.h"

#include "UntrustedXmlFile.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace
{
namespace fs = std::filesystem;

juce::File fileOf (const fs::path& path)
{
    return juce::File (juce::String::fromUTF8 (path.string().c_str()));
}

// The suffix comparison is case-sensitive, so ".xml" does not match ".XML".
bool hasExtension (const fs::path& path, const std::string& extension)
{
    const auto name = path.filename().string();
    return name.size() >= extension.size()
           && name.compare (name.size() - extension.size(), extension.size(), extension) == 0;
}

// One folder's entries in name order, without links; stops early when the
// budget of entries runs out.
std::vector<fs::directory_entry> entriesOf (const fs::path& folder, int& budget)
{
    std::vector<fs::directory_entry> entries;
    std::error_code error;

    // Every entry visited counts against the budget, skipped links included. The budget is shared
    // by all folders of the search, and an error ends this folder's listing without a report.
    for (fs::directory_iterator it (folder, fs::directory_options::skip_permission_denied, error), end;
         !error && it != end && budget > 0; it.increment (error), --budget)
    {
        std::error_code statusError;

        // Links are left out, so the search never follows them elsewhere or round in a loop.
        if (!it->is_symlink (statusError) && !statusError)
            entries.push_back (*it);
    }

    std::sort (entries.begin(), entries.end(),
               [] (const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
    return entries;
}

juce::File searchBelow (const fs::path& root, const std::string& extension)
{
    int budget = DefaultPresetLocator::maximumEntriesSearched;
    std::vector<fs::path> level { root };

    // A match at a shallower level always wins; within a level the first match in name order is
    // returned.
    for (int depth = 0; depth <= DefaultPresetLocator::maximumSearchDepth && !level.empty(); ++depth)
    {
        std::vector<fs::path> nextLevel;

        for (const auto& folder : level)
        {
            for (const auto& entry : entriesOf (folder, budget))
            {
                std::error_code error;

                if (entry.is_regular_file (error) && hasExtension (entry.path(), extension))
                    return fileOf (entry.path());

                if (entry.is_directory (error))
                    nextLevel.push_back (entry.path());
            }
        }

        level = std::move (nextLevel);
    }

    return {};
}
} // namespace

namespace DefaultPresetLocator
{
juce::File find (const juce::String& presetFolderPath, const juce::String& extension)
{
    if (!juce::File::isAbsolutePath (presetFolderPath))
        return {};

    const juce::File presetFolder (presetFolderPath);

    if (!presetFolder.isDirectory())
        return {};

    if (const auto saved = presetFolder.getChildFile ("Default" + extension); UntrustedXmlFile::isRegularFile (saved))
        return saved;

    const auto parent = presetFolder.getParentDirectory();
    // Searching from the parent also covers sibling folders; the folder itself is used when it has
    // no distinct parent directory.
    const auto root = parent != presetFolder && parent.isDirectory() ? parent : presetFolder;
    return searchBelow (fs::path (root.getFullPathName().toStdString()), extension.toStdString());
}
} // namespace DefaultPresetLocator
