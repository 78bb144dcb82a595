#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <memory>
#include <mutex>

// What the plug-in remembers per user rather than per project (preset folder,
// scale folder, window size and scale, kept in the per-user settings file) and
// the current-preset bookkeeping of the editor.
class PluginSettingState
{
public:
    PluginSettingState();
    virtual ~PluginSettingState();

    virtual void setCurrentPresetPath (const juce::String& filePath);
    // Message thread. Set the name through here, not through presetName, so
    // that getPresetName sees it.
    virtual void setPresetName (const juce::String& name);
    // Any thread.
    virtual juce::String getPresetName() const;

    // Opens the settings file and reads it; writes nothing. A missing or
    // unreadable file gives the defaults.
    void loadSettings();
    // Writes the five keys and saves the file at once when any of them changed.
    void saveSettings();
    void selectPresetFolderLocation();
    // Where the folder dialog of selectPresetFolderLocation starts: the folder
    // above the preset folder, which is made for it when it is missing, so
    // that the dialog shows it (DialogStartFolder).
    juce::File presetFolderDialogStart();
    // The folder dialog's result: an existing folder becomes the preset folder.
    void applyChosenPresetFolder (const juce::File& folder);
    void setLastPresetFolder (const juce::String& folderPath);
    void setWindowScale (float scale);

    static juce::PropertiesFile::Options settingsFileOptions();
    static juce::File defaultPresetFolder();
    static juce::File defaultScaleFolder();

    juce::ApplicationProperties properties;
    juce::String currentPresetPath;
    juce::String lastPresetFolder;
    juce::Value presetName { juce::var (juce::String()) };
    juce::String scaleFolder;
    int windowWidth = defaultWindowWidth;
    int windowHeight = defaultWindowHeight;
    static constexpr int defaultWindowWidth = 1142;
    static constexpr int defaultWindowHeight = 921;
    float windowScale = 1.0f;
    juce::Value presetLocation { juce::var (juce::String()) };

    static constexpr float minimumWindowScale = 0.4f;
    static constexpr float maximumWindowScale = 8.0f;

private:
    std::unique_ptr<juce::FileChooser> folderChooser;
    // A copy of presetName for threads other than the message thread.
    mutable std::mutex presetNameLock;
    juce::String presetNameText;
};
