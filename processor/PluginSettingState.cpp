/*
 * Keeps the user's preset folder, scale folder, window size and window scale in a per-user XML
 * properties file. loadSettings must run first: it sets the file's options, then reads each value
 * and swaps any folder path that is not an absolute, existing directory for a fallback.
 * saveSettings writes everything back, and setWindowScale and applyChosenPresetFolder call it as
 * soon as a value changes. The preset name also has a mutex-guarded copy that getPresetName reads.
 */
#include "PluginSettingState.h"

#include "DialogStartFolder.h"
#include "FloatCompare.h"

#include <cmath>

namespace
{
// Key names in the settings file; renaming one leaves a value already stored under the old name
// unread.
const char* const presetLocationKey = "presetLocation";
const char* const scaleFolderKey = "presetLocation_scale";
const char* const windowWidthKey = "window_width";
const char* const windowHeightKey = "window_height";
const char* const windowScaleKey = "window_scalefactor";

juce::File documentsChild (const char* relativePath)
{
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getChildFile (relativePath);
}

// A scale that is not a number means nothing; the default takes its place.
float limitWindowScale (double scale)
{
    // NaN or infinity becomes 1; every other value is clamped into the minimum-to-maximum range.
    if (!std::isfinite (scale))
        return 1.0f;

    return juce::jlimit (PluginSettingState::minimumWindowScale, PluginSettingState::maximumWindowScale,
                         static_cast<float> (scale));
}
} // namespace

PluginSettingState::PluginSettingState() : scaleFolder (defaultScaleFolder().getFullPathName()) { }

PluginSettingState::~PluginSettingState() = default;

juce::PropertiesFile::Options PluginSettingState::settingsFileOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "Quendril";
    options.filenameSuffix = "ini";
#if JUCE_LINUX || JUCE_BSD
    // The framework would put the folder straight into the home folder; keep it
    // in the user's application-data folder like the other systems do.
    options.folderName = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
                             .getChildFile ("Yarv")
                             .getFullPathName();
#else
    options.folderName = "Yarv";
#endif
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = false;
    // Changes are written three seconds after they are made; saveSettings forces an immediate
    // write with saveIfNeeded.
    options.millisecondsBeforeSaving = 3000;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    return options;
}

juce::File PluginSettingState::defaultPresetFolder()
{
    return documentsChild ("Quendril/Quendril Presets");
}

juce::File PluginSettingState::defaultScaleFolder()
{
    return documentsChild ("Quendril/User Scale Folder");
}

void PluginSettingState::setCurrentPresetPath (const juce::String& filePath)
{
    currentPresetPath = filePath;
}

void PluginSettingState::setPresetName (const juce::String& name)
{
    {
        const std::lock_guard<std::mutex> guard (presetNameLock);
        presetNameText = name;
    }

    presetName = name;
}

juce::String PluginSettingState::getPresetName() const
{
    const std::lock_guard<std::mutex> guard (presetNameLock);
    return presetNameText;
}

void PluginSettingState::setLastPresetFolder (const juce::String& folderPath)
{
    lastPresetFolder = folderPath;
}

void PluginSettingState::loadSettings()
{
    properties.setStorageParameters (settingsFileOptions());
    auto* settings = properties.getUserSettings();

    if (settings == nullptr)
        return;

    const auto defaultPresets = defaultPresetFolder().getFullPathName();
    presetLocation = settings->getValue (presetLocationKey, defaultPresets);

    const int storedWidth = settings->getIntValue (windowWidthKey, defaultWindowWidth);
    const int storedHeight = settings->getIntValue (windowHeightKey, defaultWindowHeight);
    windowScale = limitWindowScale (settings->getDoubleValue (windowScaleKey, 1.0));

    // Width and height are taken together, and only when the stored width differs from the current
    // one; an equal width leaves the current height too.
    if (storedWidth != windowWidth)
    {
        windowWidth = storedWidth;
        windowHeight = storedHeight;
    }

    // The value held before reading, so an unusable stored path falls back to it.
    const auto constructorScaleFolder = scaleFolder;
    scaleFolder = settings->getValue (scaleFolderKey, scaleFolder);

    // A relative or missing folder falls back to the default preset folder, which itself is not
    // checked to exist.
    if (!juce::File::isAbsolutePath (presetLocation.toString())
        || !juce::File (presetLocation.toString()).isDirectory())
        presetLocation = defaultPresets;

    if (!juce::File::isAbsolutePath (scaleFolder) || !juce::File (scaleFolder).isDirectory())
        scaleFolder = constructorScaleFolder;
}

void PluginSettingState::saveSettings()
{
    auto* settings = properties.getUserSettings();

    if (settings == nullptr)
        return;

    // A width below 1 counts as unknown, and both defaults are written instead.
    const bool sizeKnown = windowWidth >= 1;
    settings->setValue (presetLocationKey, presetLocation.toString());
    settings->setValue (scaleFolderKey, scaleFolder);
    settings->setValue (windowWidthKey, sizeKnown ? windowWidth : defaultWindowWidth);
    settings->setValue (windowHeightKey, sizeKnown ? windowHeight : defaultWindowHeight);
    settings->setValue (windowScaleKey, static_cast<double> (limitWindowScale (windowScale)));
    settings->saveIfNeeded();
}

void PluginSettingState::setWindowScale (float scale)
{
    // A near-equal scale returns early, so the file is not rewritten when nothing changed.
    if (approximatelyEqualDefault (scale, windowScale))
        return;

    windowScale = scale;
    saveSettings();
}

void PluginSettingState::selectPresetFolderLocation()
{
    folderChooser = std::make_unique<juce::FileChooser> ("Select Preset Folder of Quendril", presetFolderDialogStart(),
                                                         juce::String(), true, false, nullptr);

    folderChooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories,
                                [this] (const juce::FileChooser& chooser)
                                { applyChosenPresetFolder (chooser.getResult()); });
}

juce::File PluginSettingState::presetFolderDialogStart()
{
    const auto path = presetLocation.toString();

    // A relative path gives an empty start, leaving the dialog's starting folder to the chooser.
    if (!juce::File::isAbsolutePath (path))
        return {};

    const juce::File presetFolder (path);
    const auto start = DialogStartFolder::prepare (presetFolder);
    // When prepare hands back the preset folder itself, the dialog opens at its parent.
    return start == presetFolder ? presetFolder.getParentDirectory() : start;
}

void PluginSettingState::applyChosenPresetFolder (const juce::File& folder)
{
    // A cancelled dialog returns an empty file, so nothing changes or is saved.
    if (folder == juce::File() || !folder.isDirectory())
        return;

    presetLocation = folder.getFullPathName();
    saveSettings();
}
