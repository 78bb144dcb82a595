// A first session: the preset folder does not exist yet. The preset list says
// that it holds no presets and makes no folder; every dialog that starts in the
// preset folder finds it there, made for it, so the first preset saved from
// the dialog lands where the list shows it.
#include "FrameworkFileDialog.h"
#include "PresetTestSupport.h"

#include <functional>

namespace
{
const juce::String noPresetsLine = "No presets in this folder disabled";
} // namespace

TEST_F (PresetTest, AListWithoutPresetsSaysSoAndMakesNoFolder)
{
    ASSERT_FALSE (presets.getParentDirectory().exists()) << "a new instance makes no folder";

    const auto onlyLine = [] (const juce::StringArray& lines)
    { return lines.size() == 1 && lines[0].fromFirstOccurrenceOf (" ", false, false) == noPresetsLine; };

    EXPECT_TRUE (onlyLine (describe (library.buildPresetMenu()))) << "no preset folder";
    EXPECT_FALSE (presets.exists()) << "a list makes no folder";

    ASSERT_TRUE (presets.createDirectory());
    EXPECT_TRUE (onlyLine (describe (library.buildPresetMenu()))) << "an empty preset folder";

    ASSERT_TRUE (presets.getChildFile ("Empty").createDirectory());
    const auto lines = describe (library.buildPresetMenu());
    ASSERT_EQ (lines.size(), 2) << lines.joinIntoString (" | ");
    EXPECT_EQ (lines[0], "[Empty]") << "an empty sub-folder opens";
    EXPECT_EQ (lines[1].trimStart().fromFirstOccurrenceOf (" ", false, false), noPresetsLine);

    EXPECT_EQ (library.loadFromMenu (lines[1].trimStart().getIntValue()).outcome, FileOutcome::nothingChosen);
}

// Each dialog that starts in the preset folder, on a first session, after the
// folder was deleted, and after the folder of the last preset was deleted: the
// dialog finds the folder, and the framework's dialog shows it.
TEST_F (PresetTest, DialogsStartInThePresetFolderMadeForThem)
{
    const struct
    {
        const char* dialog;
        std::function<juce::File()> start;
        juce::File expected;
        int flags;
    } dialogs[] = {
        { "save as", [this] { return library.saveDialogFolder(); }, presets, PresetLibrary::saveDialogFlags },
        { "open", [this] { return library.openDialogFolder(); }, presets, PresetLibrary::openDialogFlags },
        { "set preset folder", [this] { return processor.presetFolderDialogStart(); }, presets.getParentDirectory(),
          juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories },
    };

    const auto gone = presets.getChildFile ("Gone");
    const std::pair<const char*, std::function<void()>> situations[] = {
        { "first session", [this] { ASSERT_TRUE (presets.getParentDirectory().deleteRecursively()); } },
        { "preset folder deleted", [this] { ASSERT_TRUE (presets.deleteRecursively()); } },
        { "last preset's folder deleted",
          [&]
          {
              makeCurrent (writePreset ("Gone/a.qdx"), "a");
              ASSERT_TRUE (gone.deleteRecursively());
          } },
    };

    for (const auto& [situation, arrange] : situations)
    {
        for (const auto& d : dialogs)
        {
            arrange();
            const auto start = d.start();
            EXPECT_EQ (start, d.expected) << situation << ", " << d.dialog;
            EXPECT_TRUE (presets.isDirectory()) << situation << ", " << d.dialog;
            EXPECT_EQ (FrameworkFileDialog::folderShown (start, d.flags), d.expected) << situation << ", " << d.dialog;
            EXPECT_FALSE (gone.exists()) << "the last preset's folder stays gone";
        }
    }
}

TEST_F (PresetTest, TheFirstPresetSavedFromTheDialogLandsInThePresetFolderAndIsListed)
{
    const auto typed =
        FrameworkFileDialog::typedIn (library.saveDialogFolder(), PresetLibrary::saveDialogFlags, "First");
    const auto saved = library.saveAs (typed);
    ASSERT_TRUE (saved.succeeded()) << saved.error;

    EXPECT_EQ (saved.file, presets.getChildFile ("First.qdx"));
    EXPECT_EQ (UserFileSandbox::entriesOf (presets.getParentDirectory()), juce::StringArray { "Quendril Presets" })
        << "nothing beside the preset folder";
    EXPECT_EQ (describe (library.buildPresetMenu()), juce::StringArray { "1 First *" });
}

// A preset folder the user set, deleted since: it is made again where the
// user set it, as the default one is, and stays the preset folder.
TEST_F (PresetTest, ASetPresetFolderThatHasGoneIsMadeAgainWhereItWasSet)
{
    const auto chosen = UserFileSandbox::documents().getChildFile ("My presets");
    ASSERT_TRUE (chosen.createDirectory());
    processor.applyChosenPresetFolder (chosen);
    ASSERT_TRUE (chosen.deleteRecursively());

    EXPECT_EQ (library.saveDialogFolder(), chosen);
    EXPECT_TRUE (chosen.isDirectory());
    EXPECT_EQ (processor.presetLocation.toString(), chosen.getFullPathName());
    EXPECT_FALSE (presets.exists()) << "the default folder is not used";
}

// "Open Preset Folder" on a first session shows the preset folder, made for
// it; a folder that cannot be made is not shown.
TEST_F (PresetTest, OpenPresetFolderMakesThePresetFolderToShowIt)
{
    RecordingOpener opener (juce::File (juce::String (harness.home.path())));

    EXPECT_TRUE (library.openPresetFolder());
    EXPECT_TRUE (presets.isDirectory());
    EXPECT_EQ (opener.waitForArguments(), juce::StringArray { presets.getFullPathName() });

    const auto blocked = UserFileSandbox::write (UserFileSandbox::documents().getChildFile ("a file"), "text");
    processor.presetLocation = blocked.getChildFile ("Presets").getFullPathName();
    EXPECT_FALSE (library.openPresetFolder());
    EXPECT_FALSE (opener.hasRun());
}
