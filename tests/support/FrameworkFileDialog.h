#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The framework's own file dialog, which users without a desktop dialog
// program get: the folder it shows when asked to start in a folder, and the
// file it gives back for a name typed into it. Given a folder that does not
// exist, it shows the folder above and takes the missing folder's name as the
// file name.
namespace FrameworkFileDialog
{
inline juce::File folderShown (const juce::File& startFolder, int flags)
{
    const juce::FileBrowserComponent browser (flags, startFolder, nullptr, nullptr);
    return browser.getRoot();
}

inline juce::File typedIn (const juce::File& startFolder, int flags, const juce::String& typedName)
{
    juce::FileBrowserComponent browser (flags, startFolder, nullptr, nullptr);
    browser.setFileName (typedName);
    return browser.getSelectedFile (0);
}
} // namespace FrameworkFileDialog
