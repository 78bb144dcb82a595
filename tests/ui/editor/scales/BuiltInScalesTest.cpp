// The 36 built-in scales: names, keys, menu ids, and naming a set of keys.
#include "BuiltInScales.h"
#include "PluginSettingState.h"
#include "ScaleKeys.h"
#include "ScalePresetLibrary.h"
#include "StateKeys.h"
#include "UserFileSandbox.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// Expected scales in menu order. Entry i has menu id BuiltInScales::firstMenuId + i and shows as
// item 2000 + i in the Factory list.
const struct
{
    const char* name;
    const char* semitones;
} expectedScales[] = {
    { "Chromatic", "0 1 2 3 4 5 6 7 8 9 10 11" },
    { "Major", "0 2 4 5 7 9 11" },
    { "Minor", "0 2 3 5 7 8 10" },
    { "Dorian", "0 2 3 5 7 9 10" },
    { "Mixolydian", "0 2 4 5 7 9 10" },
    { "Lydian", "0 2 4 6 7 9 11" },
    { "Phrygian", "0 1 3 5 7 8 10" },
    { "Locrian", "0 1 3 5 6 8 10" },
    { "Whole Tone", "0 2 4 6 8 10" },
    { "Half-whole Dim", "0 1 3 4 6 7 9 10" },
    { "Whole-half Dim", "0 2 3 5 6 8 9 11" },
    { "Minor Blues", "0 3 5 6 7 10" },
    { "Minor Pentatonic", "0 3 5 7 10" },
    { "Major Pentatonic", "0 2 4 7 9" },
    { "Harmonic Minor", "0 2 3 5 7 8 11" },
    { "Harmonic Major", "0 2 4 5 7 8 11" },
    { "Dorian #4", "0 2 3 6 7 9 10" },
    { "Phrygian Dominant", "0 1 4 5 7 8 10" },
    { "Melodic Minor", "0 2 3 5 7 9 11" },
    { "Lydian Augmented", "0 2 4 6 8 9 11" },
    { "Lydian Dominant", "0 2 4 6 7 9 10" },
    { "Super Locrian", "0 1 3 4 6 8 10" },
    { "8-Tone Spanish", "0 1 3 4 5 6 8 10" },
    { "Bhairav", "0 1 4 5 7 8 11" },
    { "Hungarian Minor", "0 2 3 6 7 8 11" },
    { "Hirajoshi", "0 2 3 7 8" },
    { "In-Sen", "0 1 5 7 10" },
    { "Iwato", "0 1 5 6 10" },
    { "Kumoi", "0 2 3 7 9" },
    { "Pelog Selisir", "0 1 3 7 8" },
    { "Pelog Tembung", "0 1 5 7 8" },
    { "Messiaen 3", "0 2 3 4 6 7 8 10 11" },
    { "Messiaen 4", "0 1 2 5 6 7 8 11" },
    { "Messiaen 5", "0 1 5 6 7 11" },
    { "Messiaen 6", "0 2 4 5 6 8 10 11" },
    { "Messiaen 7", "0 1 2 3 5 6 7 8 9 11" },
};

// Splits the text at whitespace into semitone numbers, in the order written.
ScaleKeySet setOf (const char* semitones)
{
    ScaleKeySet set;

    for (const auto& token : juce::StringArray::fromTokens (semitones, false))
        set.push_back (token.getIntValue());

    return set;
}

// The twelve key properties in tree order, "1" for on and "0" for off.
juce::String keyProperties (const juce::ValueTree& scaleTree)
{
    juce::String text;

    // Writes one "key=value" pair per toggle in tree order; trimEnd removes the trailing space.
    for (const auto* key : StateKeys::keyTogglesInTreeOrder())
        text << key << "=" << scaleTree.getProperty (key).toString() << " ";

    return text.trimEnd();
}

// The "Factory" items as "id name" plus a tick.
juce::StringArray factoryItems (const juce::PopupMenu& selectMenu)
{
    juce::StringArray items;
    juce::PopupMenu::MenuItemIterator menu (selectMenu);

    // The Factory list is expected as the first top-level item. Anything else gives an empty list,
    // which then fails the size check.
    if (!menu.next() || menu.getItem().subMenu == nullptr)
        return items;

    for (juce::PopupMenu::MenuItemIterator it (*menu.getItem().subMenu); it.next();)
        items.add (juce::String (it.getItem().itemID) + " " + it.getItem().text + (it.getItem().isTicked ? " *" : ""));

    return items;
}
} // namespace

// Besides names and sets, indexOf must map each set back to its own index. That also rules out an
// earlier entry with the same set.
TEST (BuiltInScales, TableHoldsTheThirtySixScalesInMenuOrder)
{
    const auto& table = BuiltInScales::table();
    ASSERT_EQ (table.size(), std::size (expectedScales));
    ASSERT_EQ (static_cast<int> (table.size()), BuiltInScales::count);

    for (size_t index = 0; index < table.size(); ++index)
    {
        EXPECT_EQ (table[index].name, juce::String (expectedScales[index].name)) << index;
        EXPECT_EQ (table[index].semitones, setOf (expectedScales[index].semitones)) << expectedScales[index].name;
        EXPECT_EQ (BuiltInScales::indexOf (table[index].semitones), static_cast<int> (index));
    }
}

// For each scale: choose it by menu id, write its keys, check all twelve toggles, have nameOf name
// it, and find it ticked, alone, at its own position in the Factory list.
TEST (BuiltInScales, EachScaleWrittenToTheTreeIsRecognisedByName)
{
    UserFileSandbox sandbox;
    PluginSettingState settings;
    ScalePresetLibrary library (settings);
    juce::ValueTree mainTree ("maintree");
    auto scaleTree = ScaleKeys::findOrCreateScaleTree (mainTree);

    for (size_t index = 0; index < std::size (expectedScales); ++index)
    {
        const auto& expected = expectedScales[index];
        // Ids count up from firstMenuId in table order.
        const auto keys = library.choose (BuiltInScales::firstMenuId + static_cast<int> (index));
        ASSERT_TRUE (keys.has_value()) << expected.name;

        ScaleKeys::writeKeySet (scaleTree, *keys, nullptr);

        const auto set = setOf (expected.semitones);

        // Each semitone from 0 to 11 must be on exactly when the scale holds it.
        for (int semitone = 0; semitone < 12; ++semitone)
        {
            const bool on = std::find (set.begin(), set.end(), semitone) != set.end();
            // keyTogglesBySemitone gives the property name for a semitone, the reverse of the
            // tree-order list.
            const auto* key = StateKeys::keyTogglesBySemitone[static_cast<size_t> (semitone)];
            EXPECT_EQ (static_cast<int> (scaleTree.getProperty (key)), on ? 1 : 0) << expected.name << " " << key;
        }

        EXPECT_EQ (library.nameOf (ScaleKeys::keySetOf (scaleTree)), juce::String (expected.name));

        const auto items = factoryItems (library.buildSelectMenu (expected.name));
        ASSERT_EQ (items.size(), 36);
        EXPECT_EQ (items[static_cast<int> (index)],
                   juce::String (2000 + static_cast<int> (index)) + " " + expected.name + " *");
        EXPECT_EQ (
            std::count_if (items.begin(), items.end(), [] (const juce::String& item) { return item.endsWith (" *"); }),
            1);
    }

    // 1999 and 2036 sit one below and one above the factory ids 2000 to 2035. 5000 is expected to
    // choose nothing as well.
    EXPECT_FALSE (library.choose (1999).has_value());
    EXPECT_FALSE (library.choose (2036).has_value());
    EXPECT_FALSE (library.choose (5000).has_value());
}

// Tree order is Z_e1 to Z_e7, then Z_f1 to Z_f5. Major (index 1) turns on every Z_e key and no Z_f
// key, so the Z_e keys are semitones 0 2 4 5 7 9 11 and the Z_f keys are 1 3 6 8 10. Minor
// Pentatonic (index 12) is 0 3 5 7 10, which gives Z_e1, Z_e4, Z_e5, Z_f2 and Z_f5.
TEST (BuiltInScales, ChosenScalesSetExactlyTheirKeys)
{
    juce::ValueTree mainTree ("maintree");
    auto scaleTree = ScaleKeys::findOrCreateScaleTree (mainTree);

    const struct
    {
        int index;
        const char* keys;
    } cases[] = {
        { 1, "Z_e1=1 Z_e2=1 Z_e3=1 Z_e4=1 Z_e5=1 Z_e6=1 Z_e7=1 Z_f1=0 Z_f2=0 Z_f3=0 Z_f4=0 Z_f5=0" },
        { 12, "Z_e1=1 Z_e2=0 Z_e3=0 Z_e4=1 Z_e5=1 Z_e6=0 Z_e7=0 Z_f1=0 Z_f2=1 Z_f3=0 Z_f4=0 Z_f5=1" },
        { 0, "Z_e1=1 Z_e2=1 Z_e3=1 Z_e4=1 Z_e5=1 Z_e6=1 Z_e7=1 Z_f1=1 Z_f2=1 Z_f3=1 Z_f4=1 Z_f5=1" },
    };

    for (const auto& c : cases)
    {
        ScaleKeys::writeKeySet (scaleTree, BuiltInScales::table()[static_cast<size_t> (c.index)].semitones, nullptr);
        EXPECT_EQ (keyProperties (scaleTree), juce::String (c.keys)) << c.index;
    }
}
