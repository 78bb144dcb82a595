#pragma once

#include <juce_core/juce_core.h>

// Where a file dialog starts that belongs in one of the user's folders (the
// preset folder, the scale folder). A first session has neither, and a folder
// may have been deleted since it was set. Given a folder that is not there,
// the dialogs open in the folder above it with the missing folder's name as
// the file name, and the first file saved lands beside the folder, where no
// menu lists it. So the folder is made here, when the user starts something
// that needs it; never when an instance is made (hosts make instances while
// they scan, and a scan must leave no folders behind).
namespace DialogStartFolder
{
// The folder, made with any folders above it that are missing. When it cannot
// be made, the nearest existing folder above it, so that the dialog still
// opens somewhere the user can save; nothing for the default file.
juce::File prepare (const juce::File& folder);
} // namespace DialogStartFolder
