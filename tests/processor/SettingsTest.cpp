/*
 * Checks how PluginSettingState loads and saves its settings file. Each test creates a PrivateHome
 * first so the file lands inside that home, then either writes the file directly or starts with
 * none. It loads a PluginSettingState and reads back both the values in memory and what saving
 * leaves on disk. writeSettings and storedValue use the same PROPERTIES/VALUE name/val layout.
 * Cases cover defaults, range clamping, folder fallbacks, corrupt files, saving only on change,
 * and values kept in memory only.
 */
#include "PluginSettingState.h"
#include "PrivateHome.h"

#include <gtest/gtest.h>

namespace
{
juce::File settingsFile()
{
    return PluginSettingState::settingsFileOptions().getDefaultFile();
}

// Writes a PROPERTIES root with one VALUE element per entry; a failing ASSERT_TRUE here returns
// only from this helper, so the calling test keeps running.
void writeSettings (const std::map<juce::String, juce::String>& values)
{
    juce::XmlElement document ("PROPERTIES");

    for (const auto& [key, value] : values)
    {
        auto* entry = document.createNewChildElement ("VALUE");
        entry->setAttribute ("name", key);
        entry->setAttribute ("val", value);
    }

    ASSERT_TRUE (settingsFile().getParentDirectory().createDirectory());
    ASSERT_TRUE (document.writeTo (settingsFile()));
}

// Returns "<no file>" or "<missing>" instead of a value, so a failing comparison shows which case
// occurred; with duplicate names the first entry wins.
juce::String storedValue (const juce::String& key)
{
    const auto document = juce::parseXML (settingsFile());

    if (document == nullptr)
        return "<no file>";

    for (auto* entry : document->getChildWithTagNameIterator ("VALUE"))
        if (entry->getStringAttribute ("name") == key)
            return entry->getStringAttribute ("val");

    return "<missing>";
}

struct LoadedSettings
{
    // Loads in the constructor, so each instance sees the file as it is at that moment.
    LoadedSettings() { settings.loadSettings(); }
    PluginSettingState settings;
};

template <size_t size>
juce::MemoryBlock bytes (const char (&text)[size])
{
    // size counts the literal's terminating null, which is dropped; embedded nulls stay, so
    // "\0\0\0\0garbage" gives 11 bytes.
    return juce::MemoryBlock (text, size - 1);
}

juce::File documents (const char* path)
{
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getChildFile (path);
}
} // namespace

TEST (Settings, LiveInTheApplicationDataFolder)
{
    const PrivateHome home;
    EXPECT_EQ (settingsFile().getFullPathName(), juce::String (home.path()) + "/.config/Yarv/Quendril.ini");
}

TEST (Settings, MissingFileGivesTheDefaultsAndIsWrittenOnlyBySaving)
{
    const PrivateHome home;
    LoadedSettings loaded;
    auto& settings = loaded.settings;

    EXPECT_EQ (settings.presetLocation.toString(), documents ("Quendril/Quendril Presets").getFullPathName());
    EXPECT_EQ (settings.scaleFolder, documents ("Quendril/User Scale Folder").getFullPathName());
    EXPECT_EQ (settings.windowScale, 1.0f);
    EXPECT_EQ (settings.windowWidth, 1142);
    EXPECT_EQ (settings.windowHeight, 921);
    // Loading alone writes nothing; the file appears only after saveSettings.
    EXPECT_FALSE (settingsFile().exists());

    settings.saveSettings();

    ASSERT_TRUE (settingsFile().existsAsFile());
    EXPECT_EQ (storedValue ("presetLocation"), settings.presetLocation.toString());
    EXPECT_EQ (storedValue ("presetLocation_scale"), settings.scaleFolder);
    EXPECT_EQ (storedValue ("window_width"), "1142");
    EXPECT_EQ (storedValue ("window_height"), "921");
    EXPECT_EQ (storedValue ("window_scalefactor"), "1.0");
}

TEST (Settings, WindowScaleIsKeptWithinItsRange)
{
    // Stored values are clamped to 0.4..8.0, so "12" gives 8.0, and "abc" ends at the lower bound
    // like "0.1"; "nan" and "inf" fall back to the default 1.0.
    const std::vector<std::pair<juce::String, float>> cases {
        { "0.1", 0.4f }, { "12", 8.0f }, { "2.5", 2.5f }, { "nan", 1.0f }, { "inf", 1.0f }, { "abc", 0.4f },
    };

    for (const auto& [stored, expected] : cases)
    {
        const PrivateHome home;
        writeSettings ({ { "window_scalefactor", stored } });
        LoadedSettings loaded;

        EXPECT_EQ (loaded.settings.windowScale, expected) << stored;
        loaded.settings.saveSettings();
        // Saving writes back the clamped value, not the stored text.
        EXPECT_EQ (storedValue ("window_scalefactor").getFloatValue(), expected) << stored;
    }
}

TEST (Settings, StoredHeightIsTakenOnlyWithADifferentWidth)
{
    {
        const PrivateHome home;
        writeSettings ({ { "window_width", "1142" }, { "window_height", "700" } });
        LoadedSettings loaded;
        // The stored height 700 is dropped because the width equals the default 1142, and the
        // default 921 is then saved over it.
        EXPECT_EQ (loaded.settings.windowHeight, 921);
        loaded.settings.saveSettings();
        EXPECT_EQ (storedValue ("window_height"), "921");
    }
    {
        const PrivateHome home;
        writeSettings ({ { "window_width", "1500" }, { "window_height", "1200" } });
        LoadedSettings loaded;
        EXPECT_EQ (loaded.settings.windowWidth, 1500);
        EXPECT_EQ (loaded.settings.windowHeight, 1200);
        loaded.settings.saveSettings();
        EXPECT_EQ (storedValue ("window_width"), "1500");
        EXPECT_EQ (storedValue ("window_height"), "1200");
    }
    {
        const PrivateHome home;
        LoadedSettings loaded;
        // Out-of-range sizes set in memory are saved as the defaults, 1142 by 921.
        loaded.settings.windowWidth = 0;
        loaded.settings.windowHeight = 5;
        loaded.settings.saveSettings();
        EXPECT_EQ (storedValue ("window_width"), "1142");
        EXPECT_EQ (storedValue ("window_height"), "921");
    }
}

TEST (Settings, MissingFoldersFallBackInMemoryOnly)
{
    const PrivateHome home;
    const auto presets = juce::File (home.path()).getChildFile ("my presets");
    const auto scales = juce::File (home.path()).getChildFile ("my scales");
    ASSERT_TRUE (presets.createDirectory());
    ASSERT_TRUE (scales.createDirectory());

    writeSettings ({ { "presetLocation", presets.getFullPathName() },
                     { "presetLocation_scale", scales.getFullPathName() },
                     { "other_key", "kept" } });

    {
        LoadedSettings loaded;
        EXPECT_EQ (loaded.settings.presetLocation.toString(), presets.getFullPathName());
        EXPECT_EQ (loaded.settings.scaleFolder, scales.getFullPathName());
    }

    // Deleting the folders after the first load makes the second load fall back to the default
    // folders.
    ASSERT_TRUE (presets.deleteRecursively());
    ASSERT_TRUE (scales.deleteRecursively());

    LoadedSettings loaded;
    EXPECT_EQ (loaded.settings.presetLocation.toString(), documents ("Quendril/Quendril Presets").getFullPathName());
    EXPECT_EQ (loaded.settings.scaleFolder, documents ("Quendril/User Scale Folder").getFullPathName());
    // The fallback exists only in memory: the file keeps the old preset path until a save.
    EXPECT_EQ (storedValue ("presetLocation"), presets.getFullPathName());

    loaded.settings.saveSettings();
    EXPECT_EQ (storedValue ("presetLocation"), loaded.settings.presetLocation.toString());
    EXPECT_EQ (storedValue ("other_key"), "kept");
    // Saving keeps keys the settings do not own, and the fallback folder is not created on disk.
    EXPECT_FALSE (documents ("Quendril").exists());
}

TEST (Settings, UnreadableFileGivesTheDefaultsWithoutACrash)
{
    // A truncated XML document, leading null bytes, a binary header and a file with the wrong root
    // tag; each must load as the defaults and then save a readable file.
    const std::vector<juce::MemoryBlock> corruptContents {
        bytes ("<PROPERTIES><VALUE name=\"window_scalefactor\" val="),
        bytes ("\0\0\0\0garbage"),
        bytes ("PROP\xff\xff\xff\x7f"), // a binary header that claims 2^31 entries
        bytes ("<OTHER><VALUE name=\"window_scalefactor\" val=\"3\"/></OTHER>"),
    };

    for (const auto& content : corruptContents)
    {
        const PrivateHome home;
        ASSERT_TRUE (settingsFile().getParentDirectory().createDirectory());
        ASSERT_TRUE (settingsFile().replaceWithData (content.getData(), content.getSize()));

        LoadedSettings loaded;
        EXPECT_EQ (loaded.settings.windowScale, 1.0f);
        EXPECT_EQ (loaded.settings.presetLocation.toString(),
                   documents ("Quendril/Quendril Presets").getFullPathName());

        loaded.settings.saveSettings();
        EXPECT_EQ (storedValue ("window_scalefactor"), "1.0");
    }
}

TEST (Settings, WindowScaleIsSavedOnlyWhenItChanges)
{
    const PrivateHome home;
    LoadedSettings loaded;

    // 1.0e-8 is below float precision near 1.0, so this value equals 1.0f; because nothing
    // changes, no file is written.
    loaded.settings.setWindowScale (1.0f + 1.0e-8f);
    EXPECT_FALSE (settingsFile().exists());

    loaded.settings.setWindowScale (1.5f);
    // A real change writes the file at once, without a call to saveSettings.
    EXPECT_EQ (storedValue ("window_scalefactor"), "1.5");
}

TEST (Settings, ChosenPresetFolderIsTakenOnlyWhenItExists)
{
    const PrivateHome home;
    LoadedSettings loaded;
    const auto before = loaded.settings.presetLocation.toString();

    // A missing folder and an empty File are both ignored, and the file is not written.
    loaded.settings.applyChosenPresetFolder (juce::File (home.path()).getChildFile ("missing"));
    loaded.settings.applyChosenPresetFolder (juce::File());
    EXPECT_EQ (loaded.settings.presetLocation.toString(), before);
    EXPECT_FALSE (settingsFile().exists());

    const auto chosen = juce::File (home.path()).getChildFile ("chosen");
    ASSERT_TRUE (chosen.createDirectory());
    loaded.settings.applyChosenPresetFolder (chosen);
    EXPECT_EQ (loaded.settings.presetLocation.toString(), chosen.getFullPathName());
    EXPECT_EQ (storedValue ("presetLocation"), chosen.getFullPathName());
}

TEST (Settings, TheInstanceThatSavesLastDecides)
{
    const PrivateHome home;
    LoadedSettings first;
    LoadedSettings second;

    first.settings.setWindowScale (2.0f);
    second.settings.setWindowScale (3.0f);
    // Each setWindowScale writes its instance's value over the file, so whichever instance writes
    // last wins.
    EXPECT_EQ (storedValue ("window_scalefactor"), "3.0");

    first.settings.setWindowScale (2.5f);
    // first's later change replaces the 3.0 that second wrote.
    EXPECT_EQ (storedValue ("window_scalefactor"), "2.5");
}

TEST (Settings, PresetBookkeepingStaysInMemory)
{
    const PrivateHome home;
    LoadedSettings loaded;
    auto& settings = loaded.settings;

    settings.setPresetName ("Bass Line");
    settings.setCurrentPresetPath ("/somewhere/Bass Line.qdx");
    settings.setLastPresetFolder ("/somewhere");
    settings.saveSettings();

    EXPECT_EQ (settings.getPresetName(), "Bass Line");
    EXPECT_EQ (settings.currentPresetPath, "/somewhere/Bass Line.qdx");
    EXPECT_EQ (settings.lastPresetFolder, "/somewhere");
    // The name, preset path and last folder live only in memory; saving leaves the name out of the
    // file.
    EXPECT_FALSE (settingsFile().loadFileAsString().contains ("Bass Line"));
}
