#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <limits>
#include <vector>

// The preset menu and the order of stepping through presets. The menu lists
// the preset folder by folder: each sub-folder a sub-menu (also when empty),
// sorted, filled the same way, then the folder's own presets; the current
// preset is ticked. A folder with nothing to list (or a preset folder that
// does not exist yet) shows one disabled line that says so, so that its list
// still opens. Menu id k stands for entry k - 1 of the table that the last
// build made, so an id always refers to the menu it came from. Stepping goes
// through the presets inside the sub-folders only, depth first; presets lying
// directly in the preset folder are listed but not stepped through.
class PresetMenuTable
{
public:
    static constexpr const char* noPresetsText = "No presets in this folder";
    // The disabled line is never chosen; its id lies outside every table.
    static constexpr int noPresetsItemId = std::numeric_limits<int>::max();

    // Presets are the files whose names end in the extension, ignoring case.
    explicit PresetMenuTable (juce::String presetFileExtension) : extension (std::move (presetFileExtension)) { }

    // Builds the menu and the table for it.
    juce::PopupMenu buildMenu (const juce::File& presetFolder, const juce::String& currentPresetPath);

    // Builds the table of the stepping order.
    void buildSteppingOrder (const juce::File& presetFolder);

    // The menu id to step to from the current preset (or, without a current
    // path, from the first entry named like the preset), wrapping at both
    // ends; 0 when there is nothing to step to.
    int steppedId (bool next, const juce::String& currentPresetPath, const juce::String& presetName) const;

    // Where stepping starts: the current path, or without one the path of the
    // first entry named like the preset (empty when there is none).
    juce::String startingPath (const juce::String& currentPresetPath, const juce::String& presetName) const;

    // The file of a menu id of the last build; the default file for an id
    // outside the table.
    juce::File fileForId (int id) const;

    bool isEmpty() const noexcept { return presetFiles.empty(); }
    const std::vector<juce::File>& files() const noexcept { return presetFiles; }

private:
    void clear();

    juce::String extension;
    std::vector<juce::File> presetFiles;
    bool currentPresetTicked = false;
};
