/*
 * Makes the folder when it can. Otherwise walks up through its parents to the nearest existing
 * one, and gives up at the root, which is its own parent.
 */
#include "DialogStartFolder.h"

namespace DialogStartFolder
{
juce::File prepare (const juce::File& folder)
{
    if (folder == juce::File())
        return {};

    if (folder.createDirectory().wasOk() && folder.isDirectory())
        return folder;

    for (auto above = folder.getParentDirectory();; above = above.getParentDirectory())
    {
        if (above.isDirectory())
            return above;

        if (above == above.getParentDirectory())
            return {};
    }
}
} // namespace DialogStartFolder
