// Preset files and the default preset: which file is found, which files are
// refused, and what loading the default preset does.
#include "DefaultPresetLocator.h"
#include "StateDocumentReader.h"
#include "StateTestSupport.h"
#include "UntrustedXmlFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

using namespace StateTest;

namespace
{
namespace fs = std::filesystem;

// Returns a path below the user's documents folder, where these tests put the preset folders.
juce::File documentsChild (const char* path)
{
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getChildFile (path);
}

// A failure to write is reported as a test failure, but the file is returned all the same.
juce::File writeFile (const juce::File& file, const juce::String& content)
{
    EXPECT_TRUE (file.getParentDirectory().createDirectory());
    EXPECT_TRUE (file.replaceWithText (content));
    return file;
}

// A preset as "Save as Default" writes it, from a processor with edits.
juce::String presetText (const juce::String& name, double firstPitch)
{
    ProcessorHarness source;
    // Two edits let a load of this preset be told apart from defaults: first pitch step and A_c at
    // 4.
    source.setTree (rowKey ("C_", 'A', 'i', 0), firstPitch);
    source.setParameter ("A_c", 4.0f);
    auto preset = source.processor.createPresetXml();
    preset->setAttribute ("pname", name);
    return preset->toString();
}

// Converts a juce::File for the std::filesystem calls used here: symlinks and resizing.
fs::path pathOf (const juce::File& file)
{
    return fs::path (file.getFullPathName().toStdString());
}
} // namespace

TEST (PresetFiles, ReaderRefusesAnythingButARegularFileHoldingAState)
{
    PrivateHome home;
    const juce::File folder (home.path());
    const auto good = writeFile (folder.getChildFile ("good.qdx"), presetText ("Good", 0.5));
    ASSERT_NE (UntrustedXmlFile::read (good), nullptr);

    ASSERT_TRUE (folder.getChildFile ("folder.qdx").createDirectory());
    // A named pipe: opening it for reading would block until a writer appears, so the reader must
    // refuse it.
    ASSERT_EQ (mkfifo (folder.getChildFile ("pipe.qdx").getFullPathName().toRawUTF8(), 0600), 0);
    // Two links that point at each other never reach a file.
    fs::create_symlink ("loop-b.qdx", pathOf (folder.getChildFile ("loop-a.qdx")));
    fs::create_symlink ("loop-a.qdx", pathOf (folder.getChildFile ("loop-b.qdx")));
    fs::create_symlink ("missing.qdx", pathOf (folder.getChildFile ("dangling.qdx")));
    // A link to a good file is accepted, as the last check shows.
    fs::create_symlink ("good.qdx", pathOf (folder.getChildFile ("link.qdx")));
    writeFile (folder.getChildFile ("text.qdx"), "just some words");
    writeFile (folder.getChildFile ("empty.qdx"), "");
    // Grown one byte past maximumTextBytes, with the file still starting as a valid preset, so its
    // size alone is the cause of refusal.
    fs::resize_file (pathOf (writeFile (folder.getChildFile ("huge.qdx"), presetText ("Huge", 0.5))),
                     StateDocumentReader::maximumTextBytes + 1);

    for (const auto* name :
         { "folder.qdx", "pipe.qdx", "loop-a.qdx", "dangling.qdx", "text.qdx", "empty.qdx", "huge.qdx", "none.qdx" })
        EXPECT_EQ (UntrustedXmlFile::read (folder.getChildFile (name)), nullptr) << name;

    // A default-constructed juce::File has no path at all.
    EXPECT_EQ (UntrustedXmlFile::read (juce::File()), nullptr);
    EXPECT_NE (UntrustedXmlFile::read (folder.getChildFile ("link.qdx")), nullptr);
}

TEST (PresetFiles, DefaultPresetIsTheSavedDefaultFirst)
{
    PrivateHome home;
    const auto presets = documentsChild ("Quendril/Quendril Presets");
    const auto saved = writeFile (presets.getChildFile ("Default.qdxtemp"), "<QUENDRIL/>");
    writeFile (presets.getChildFile ("A.qdxtemp"), "<QUENDRIL/>");
    writeFile (documentsChild ("Quendril/A/A.qdxtemp"), "<QUENDRIL/>");
    writeFile (documentsChild ("Quendril/0.qdxtemp"), "<QUENDRIL/>");

    // Default.qdxtemp in the preset folder is chosen, though other files with the extension lie in
    // the folder and above it.
    EXPECT_EQ (DefaultPresetLocator::find (presets.getFullPathName(), ".qdxtemp"), saved);
}

TEST (PresetFiles, WithoutASavedDefaultTheNearestFileAboveThePresetFolderIsFound)
{
    PrivateHome home;
    const auto quendril = documentsChild ("Quendril");
    const auto presets = quendril.getChildFile ("Quendril Presets");
    ASSERT_TRUE (presets.createDirectory());
    const auto find = [&] { return DefaultPresetLocator::find (presets.getFullPathName(), ".qdxtemp"); };

    // Nothing within reach: too deep, behind links, or another extension.
    writeFile (quendril.getChildFile ("a/b/c/Deep.qdxtemp"), "<QUENDRIL/>");
    writeFile (juce::File (home.path()).getChildFile ("elsewhere/Linked.qdxtemp"), "<QUENDRIL/>");
    fs::create_directory_symlink (pathOf (juce::File (home.path()).getChildFile ("elsewhere")),
                                  pathOf (quendril.getChildFile ("link")));
    fs::create_symlink (pathOf (juce::File (home.path()).getChildFile ("elsewhere/Linked.qdxtemp")),
                        pathOf (quendril.getChildFile ("Linked.qdxtemp")));
    fs::create_directory_symlink (pathOf (quendril), pathOf (presets.getChildFile ("loop")));
    // Default.qdx has the wrong extension, so nothing at all is found yet.
    writeFile (quendril.getChildFile ("Default.qdx"), "<QUENDRIL/>");
    EXPECT_EQ (find(), juce::File());

    // Files two levels below the folder above the preset folder, one level
    // below it, in it: the shallowest level wins, and within a level the
    // folders and files come in name order.
    const auto deepest = writeFile (quendril.getChildFile ("a/b/Second.qdxtemp"), "<QUENDRIL/>");
    EXPECT_EQ (find(), deepest);

    // This file is at the same depth below Quendril as a/b/Second, and it is the one found.
    const auto inPresetSubfolder = writeFile (presets.getChildFile ("Bass/Mine.qdxtemp"), "<QUENDRIL/>");
    EXPECT_EQ (find(), inPresetSubfolder);

    // One level below Quendril, so it beats both files two levels down.
    const auto inPresetFolder = writeFile (presets.getChildFile ("Zeta.qdxtemp"), "<QUENDRIL/>");
    EXPECT_EQ (find(), inPresetFolder);

    // Same depth as Zeta; Backup comes before Quendril Presets by name.
    const auto inBackup = writeFile (quendril.getChildFile ("Backup/Old.qdxtemp"), "<QUENDRIL/>");
    EXPECT_EQ (find(), inBackup);

    // Quendril itself is the shallowest level, and a hidden file there is not skipped.
    const auto hiddenAtTheTop = writeFile (quendril.getChildFile (".hidden.qdxtemp"), "<QUENDRIL/>");
    EXPECT_EQ (find(), hiddenAtTheTop);
}

TEST (PresetFiles, NoPresetFolderMeansNoDefaultPreset)
{
    PrivateHome home;
    writeFile (documentsChild ("Quendril/Default.qdxtemp"), "<QUENDRIL/>");

    // An empty, relative or missing preset folder yields no file, even though a Default.qdxtemp
    // lies under Quendril.
    for (const auto* path : { "", "relative/folder", "/no/such/folder" })
        EXPECT_EQ (DefaultPresetLocator::find (path, ".qdxtemp"), juce::File()) << path;
}

TEST (PresetFiles, ConstructionLoadsTheDefaultPreset)
{
    PrivateHome home;
    writeFile (documentsChild ("Quendril/Quendril Presets/Default.qdxtemp"), presetText ("New Preset", 0.8));

    PluginProcessor processor;

    EXPECT_EQ (processor.getPresetName(), "New Preset");
    EXPECT_EQ (processor.globalData.row (pitchStorage, 0).stepValues[0][0], 0.8f);
    // Both the tree edit and the parameter stored in the preset are loaded by construction, along
    // with its name.
    EXPECT_EQ (processor.parameters.getRawParameterValue ("A_c")->load(), 4.0f);
    EXPECT_FLOAT_EQ (static_cast<float> (processor.mainTree[rowKey ("C_", 'A', 'i', 0)]), 0.8f);
    EXPECT_FALSE (processor.laneSwitches.isBusy());
    // After construction the timer that clears the undo history is running.
    EXPECT_TRUE (processor.isTimerRunning (PluginProcessor::clearUndoHistoryTimer));
}

TEST (PresetFiles, DefaultPresetThatIsNoStateLoadsNothing)
{
    for (const auto* content : { "not XML at all", "<OTHER pname=\"x\"/>", "<QUENDRIL" })
    {
        SCOPED_TRACE (content);
        PrivateHome home;
        // Empty while the processor is built, so construction starts from defaults; the bad
        // content is written only afterwards.
        const auto file = writeFile (documentsChild ("Quendril/Quendril Presets/Default.qdxtemp"), "");
        PluginProcessor processor;
        const auto before = stateOf (processor);
        ASSERT_TRUE (file.replaceWithText (content));
        // Stopped here so the check below shows the failed load starting the timer again.
        processor.stopTimer (PluginProcessor::clearUndoHistoryTimer);

        // Text that is not XML, a different root element, or broken XML is refused, and the state
        // stays unchanged.
        EXPECT_FALSE (processor.loadDefaultPreset());
        EXPECT_EQ (stateOf (processor), before);
        EXPECT_TRUE (processor.isTimerRunning (PluginProcessor::clearUndoHistoryTimer));
    }
}

TEST (PresetFiles, NewPresetLoadsTheDefaultPresetAgain)
{
    PrivateHome home;
    const auto file =
        writeFile (documentsChild ("Quendril/Quendril Presets/Default.qdxtemp"), presetText ("New Preset", 0.8));
    PluginProcessor processor;
    // Edits made with no undo manager, which the reload below must replace.
    processor.mainTree.setProperty (rowKey ("C_", 'A', 'i', 0), 0.1, nullptr);
    processor.setPresetName ("Edited");

    // Loading the default preset again restores its name and its first pitch step.
    EXPECT_TRUE (processor.loadDefaultPreset());
    EXPECT_EQ (processor.getPresetName(), "New Preset");
    EXPECT_EQ (processor.globalData.row (pitchStorage, 0).stepValues[0][0], 0.8f);
}
