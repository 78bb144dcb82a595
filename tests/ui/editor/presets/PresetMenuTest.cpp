// The preset menu by folder with the current preset ticked, the menu of
// preset commands, and stepping through the presets.
#include "PresetTestSupport.h"

#include <filesystem>

TEST_F (PresetTest, MenuListsFoldersFirstSortedWithTheCurrentPresetTicked)
{
    // The fixtures mix upper and lower case in names and extensions, and add a folder two deep, a
    // text file, a dot file and a folder name full of punctuation.
    for (const auto* path : { "r2.qdx", "R1.qdx", "upper.QDX", "Bass/b2.qdx", "Bass/B1.qdx", "arp/a.qdx",
                              "arp/deep/x.qdx", "notes.txt", ".hidden.qdx", "Arp #2, @home; mix/m.qdx" })
        writePreset (path);

    // An empty folder is expected to get its own submenu holding a single disabled placeholder.
    ASSERT_TRUE (presets.getChildFile ("Empty").createDirectory());
    const auto current = presets.getChildFile ("arp/a.qdx");
    // With both the path and the name set, the menu is expected to tick arp/a.
    makeCurrent (current, "a");

    // The placeholder carries noPresetsItemId and sits one level in, under [Empty].
    const auto noPresets =
        "  " + juce::String (PresetMenuTable::noPresetsItemId) + " No presets in this folder disabled";
    EXPECT_EQ (describe (library.buildPresetMenu()),
               (juce::StringArray { "[arp]", "  [deep]", "    1 x", "  2 a *", "[Arp #2, @home; mix]", "  3 m",
                                    "[Bass]", "  4 B1", "  5 b2", "[Empty]", noPresets, "6 R1", "7 r2", "8 upper" }));

    // Id 4 is Bass/B1 in the numbering above.
    EXPECT_TRUE (library.loadFromMenu (4).succeeded());
    EXPECT_EQ (processor.currentPresetPath, presets.getChildFile ("Bass/B1.qdx").getFullPathName());

    // Zero, one past the last id (9), a negative id and the save command's id must each load
    // nothing and report nothingChosen.
    for (const int id : { 0, 9, -1, static_cast<int> (PresetLibrary::savePresetId) })
        EXPECT_EQ (library.loadFromMenu (id).outcome, FileOutcome::nothingChosen) << id;
}

// No buildPresetMenu call comes first, yet id 1 still names the only preset, so ids are expected
// to follow from the folder as it stands.
TEST_F (PresetTest, AMenuIdWithoutABuiltMenuIsThePresetFoldersEntry)
{
    const auto only = writePreset ("sub/only.qdx");

    EXPECT_TRUE (library.loadFromMenu (1).succeeded());
    EXPECT_EQ (processor.currentPresetPath, only.getFullPathName());
}

TEST_F (PresetTest, CommandMenuOffersRenameOnlyWithACurrentFile)
{
    // Every command id is 100000000 plus a small number. Rename sits at index 5 and is disabled
    // while no preset file is current.
    const juce::StringArray withoutFile { "100000003 New preset",         "100000007 Open preset",
                                          "100000001 Save Preset",        "100000002 Save Preset as...",
                                          "100000009 Save as Default",    "100000004 Rename disabled",
                                          "100000006 Open Preset Folder", "100000005 Set Preset Folder" };
    EXPECT_EQ (describe (library.buildCommandMenu()), withoutFile);

    // Loading a file makes it current, and that is what enables Rename.
    ASSERT_TRUE (library.load (writePreset ("a.qdx")).succeeded());
    auto withFile = withoutFile;
    withFile.set (5, "100000004 Rename");
    EXPECT_EQ (describe (library.buildCommandMenu()), withFile);
}

// Expected cycle: s1/a, then s1/b, then s2/c. root.qdx is never a step target; stepping from it
// acts as if nothing were current, so next gives the first entry and previous the last. With an
// empty path, the name "b" is matched against file names, so next gives c. A name that matches
// nothing also acts as no current preset.
TEST_F (PresetTest, SteppingGoesThroughTheSubFoldersAndWraps)
{
    const auto a = writePreset ("s1/a.qdx");
    const auto b = writePreset ("s1/b.qdx");
    const auto c = writePreset ("s2/c.qdx");
    const auto root = writePreset ("root.qdx");

    const struct
    {
        const char* what;
        juce::File current;
        const char* name;
        bool next;
        juce::File expected;
    } cases[] = {
        { "no current, next", {}, "", true, a },
        { "no current, previous", {}, "", false, c },
        { "next", a, "a", true, b },
        { "next from the last wraps", c, "c", true, a },
        { "previous", b, "b", false, a },
        { "previous from the first wraps", a, "a", false, c },
        { "next from a root file", root, "root", true, a },
        { "previous from a root file", root, "root", false, c },
        { "current found by its name", {}, "b", true, c },
        { "a name found nowhere", {}, "Preset Sequence", false, c },
    };

    for (const auto& step : cases)
    {
        // An empty File becomes an empty path, which leaves only the name to find the current
        // preset by.
        processor.setCurrentPresetPath (step.current == juce::File() ? juce::String() : step.current.getFullPathName());
        processor.setPresetName (step.name);
        const auto result = library.step (step.next);

        EXPECT_TRUE (result.succeeded()) << step.what;
        EXPECT_EQ (processor.currentPresetPath, step.expected.getFullPathName()) << step.what;
    }
}

// Files placed directly in the preset folder are not stepped through. With only those present, a
// step chooses nothing and keeps the name. A single preset in a sub-folder counts as both the next
// and the previous.
TEST_F (PresetTest, SteppingWithRootFilesOnlyDoesNothingAndOneFileIsBothNeighbours)
{
    writePreset ("a.qdx");
    writePreset ("b.qdx");
    processor.setPresetName ("Untouched");

    for (const bool next : { true, false })
    {
        EXPECT_EQ (library.step (next).outcome, FileOutcome::nothingChosen);
        EXPECT_EQ (processor.getPresetName(), "Untouched");
    }

    const auto only = writePreset ("sub/only.qdx");

    for (const bool next : { true, false })
    {
        // Clearing the path makes each direction start from no current preset.
        processor.setCurrentPresetPath ({});
        EXPECT_TRUE (library.step (next).succeeded());
        EXPECT_EQ (processor.currentPresetPath, only.getFullPathName());
    }
}

// Entries 2 to 4 fail to load: one is not XML, one is oversized, and one is XML whose root is not
// a preset.
TEST_F (PresetTest, SteppingStepsOverEntriesThatDoNotLoad)
{
    const auto first = writePreset ("s/1 first.qdx");
    UserFileSandbox::write (presets.getChildFile ("s/2 not xml.qdx"), "just some words");
    const auto huge = UserFileSandbox::write (presets.getChildFile ("s/3 huge.qdx"), presetText ("Huge"));
    // Grows a valid preset to 17 MiB; the steps below expect it to be skipped like the others.
    std::filesystem::resize_file (huge.getFullPathName().toStdString(), 17 * 1024 * 1024);
    UserFileSandbox::write (presets.getChildFile ("s/4 no preset.qdx"), "<?xml version=\"1.0\"?>\n<Other a=\"1\"/>\n");
    const auto last = writePreset ("s/5 last.qdx");

    makeCurrent (first, "1 first");
    ASSERT_TRUE (library.step (true).succeeded());
    EXPECT_EQ (processor.currentPresetPath, last.getFullPathName()) << "next skips the three";

    ASSERT_TRUE (library.step (false).succeeded());
    EXPECT_EQ (processor.currentPresetPath, first.getFullPathName()) << "previous skips them too";

    ASSERT_TRUE (library.step (false).succeeded());
    EXPECT_EQ (processor.currentPresetPath, last.getFullPathName()) << "wraps, then skips";

    // Only the current preset loads: stepping changes nothing, and the current
    // preset is not read again over the edits made since.
    ASSERT_TRUE (last.deleteFile());
    // This edit would be lost if the current preset were read again, so the checks below can tell
    // whether that happened.
    processor.mainTree.setProperty ("A_x", 1, nullptr);

    for (const bool next : { true, false })
    {
        makeCurrent (first, "Edited");
        const auto before = bookkeeping();
        const auto state = stateWithoutName (processor);
        // With 5 deleted and 2 to 4 unloadable, the only entry that loads is the current one, so
        // the step reports nothingChosen.
        EXPECT_EQ (library.step (next).outcome, FileOutcome::nothingChosen);
        EXPECT_EQ (bookkeeping(), before);
        EXPECT_EQ (stateWithoutName (processor), state);
    }

    // Nothing loads at all: nothing changes.
    ASSERT_TRUE (first.deleteFile());
    // No preset is current, and no file that loads is left.
    processor.setCurrentPresetPath ({});
    const auto before = bookkeeping();

    for (const bool next : { true, false })
    {
        EXPECT_EQ (library.step (next).outcome, FileOutcome::nothingChosen);
        EXPECT_EQ (bookkeeping(), before);
    }
}
