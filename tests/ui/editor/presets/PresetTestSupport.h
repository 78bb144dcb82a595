#pragma once

#include "PresetLibrary.h"
#include "StateTestSupport.h"
#include "UserFileSandbox.h"

#include <gtest/gtest.h>

// A processor in a private home folder with the preset operations on it, and
// helpers for preset fixture files.
class PresetTest : public ::testing::Test
{
protected:
    PresetTest()
    {
        // Other users may find their way to the fixtures (see DeniedWrites).
        ::chmod (harness.home.path().c_str(), 0755);
    }

    // What a preset file holds of the state, without its name.
    static juce::String stateWithoutName (PluginProcessor& source)
    {
        auto state = source.createPresetXml();
        state->removeAttribute ("pname");
        return state->toString();
    }

    juce::String presetText (const juce::String& name) const
    {
        auto state = harness.processor.createPresetXml();
        state->setAttribute ("pname", name);
        return state->toString();
    }

    juce::File writePreset (const juce::String& relativePath)
    {
        return UserFileSandbox::write (presets.getChildFile (relativePath), presetText ("In the file"));
    }

    struct Bookkeeping
    {
        juce::String name, currentPath, lastFolder;

        bool operator== (const Bookkeeping& other) const
        {
            return name == other.name && currentPath == other.currentPath && lastFolder == other.lastFolder;
        }
    };

    Bookkeeping bookkeeping() const
    {
        return { harness.processor.getPresetName(), harness.processor.currentPresetPath,
                 harness.processor.lastPresetFolder };
    }

    void makeCurrent (const juce::File& file, const juce::String& name)
    {
        processor.setCurrentPresetPath (file.getFullPathName());
        processor.setLastPresetFolder (file.getParentDirectory().getFullPathName());
        processor.setPresetName (name);
    }

    mutable ProcessorHarness harness;
    PrivateTemp temp { harness.home.path() };
    PluginProcessor& processor = harness.processor;
    PresetLibrary library { harness.processor };
    const juce::File presets { processor.presetLocation.toString() };
};

// One line per menu item: nesting by indentation, then id, text and a tick.
inline void describeMenu (const juce::PopupMenu& menu, juce::StringArray& lines, const juce::String& indent = {})
{
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();

        if (item.subMenu != nullptr)
        {
            lines.add (indent + "[" + item.text + "]" + (item.isEnabled ? "" : " disabled"));
            describeMenu (*item.subMenu, lines, indent + "  ");
        }
        else
        {
            lines.add (indent + juce::String (item.itemID) + " " + item.text + (item.isTicked ? " *" : "")
                       + (item.isEnabled ? "" : " disabled"));
        }
    }
}

inline juce::StringArray describe (const juce::PopupMenu& menu)
{
    juce::StringArray lines;
    describeMenu (menu, lines);
    return lines;
}

inline void PrintTo (const juce::String& text, std::ostream* out)
{
    *out << text.toStdString();
}
