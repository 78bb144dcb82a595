// Saving, renaming and loading preset files: names, places, the shown name and
// the settings, and what happens to the files on the way.
#include "PresetTestSupport.h"
#include "StateDocumentReader.h"

TEST_F (PresetTest, SaveAsMakesTheFileNameLegalAndGivesItTheExtension)
{
    // Characters that file names lose are kept in the folder's name.
    const auto folder = presets.getChildFile ("My #1, @best; sets");
    ASSERT_TRUE (folder.createDirectory());

    // The extension is added unless the name already ends in it, ignoring case. "Arp, take #2"
    // loses its comma and '#'.
    const struct
    {
        const char* chosen;
        const char* written;
    } cases[] = {
        { "Bass", "Bass.qdx" },     { "Lead.qdx", "Lead.qdx" },           { "Pad.txt", "Pad.txt.qdx" },
        { "Keys.QDX", "Keys.QDX" }, { "Arp, take #2", "Arp take 2.qdx" },
    };

    for (const auto& c : cases)
    {
        const auto result = library.saveAs (folder.getChildFile (c.chosen));
        const auto written = folder.getChildFile (c.written);

        ASSERT_TRUE (result.succeeded()) << c.chosen << ": " << result.error;
        EXPECT_EQ (result.file, written);
        EXPECT_TRUE (written.existsAsFile()) << c.written;
        // After the save, the shown name, the current path and the current folder all follow the
        // written file.
        EXPECT_EQ ((Bookkeeping { written.getFileNameWithoutExtension(), written.getFullPathName(),
                                  folder.getFullPathName() }),
                   bookkeeping())
            << c.chosen;
        // The name stored in the file matches the file name without its extension.
        EXPECT_EQ (juce::parseXML (written)->getStringAttribute ("pname"), written.getFileNameWithoutExtension());
    }

    // Exactly the five written files are there, and nothing else.
    EXPECT_EQ (UserFileSandbox::entriesOf (folder),
               (juce::StringArray { "Arp take 2.qdx", "Bass.qdx", "Keys.QDX", "Lead.qdx", "Pad.txt.qdx" }));
    // A name that cleans to nothing gives invalidName. No file at all gives nothingChosen.
    EXPECT_EQ (library.saveAs (folder.getChildFile ("###")).outcome, FileOutcome::invalidName);
    EXPECT_EQ (library.saveAs (juce::File()).outcome, FileOutcome::nothingChosen);
}

TEST_F (PresetTest, SaveAsAsksBeforeReplacingAFileTheDialogDidNotAskAbout)
{
    const auto bass = UserFileSandbox::write (presets.getChildFile ("Bass.qdx"), "someone else's preset");
    const auto before = bookkeeping();

    // "Bass" chosen: the dialog knew of no file by that name.
    const auto asked = library.saveAs (presets.getChildFile ("Bass"));
    // "Bass" becomes Bass.qdx, which exists. Nothing is written, the file keeps its text, and the
    // bookkeeping stays as it was.
    EXPECT_EQ (asked.outcome, FileOutcome::targetExists);
    EXPECT_EQ (asked.file, bass);
    EXPECT_EQ (bass.loadFileAsString(), "someone else's preset");
    EXPECT_EQ (bookkeeping(), before);

    EXPECT_TRUE (library.saveAs (presets.getChildFile ("Bass"), Overwrite::allowed).succeeded());
    // Overwrite::allowed writes the preset over the plain text, so the file now parses as XML.
    EXPECT_NE (juce::parseXML (bass), nullptr);

    // "Bass.qdx" chosen: the dialog has asked already.
    UserFileSandbox::write (bass, "changed again");
    // The chosen file is exactly the existing one, so no second question comes.
    EXPECT_TRUE (library.saveAs (bass).succeeded());
    EXPECT_NE (juce::parseXML (bass), nullptr);
}

TEST_F (PresetTest, SaveWritesOverTheCurrentFileOrAsksForOne)
{
    // With no current file, save asks for a file instead of writing anything.
    EXPECT_EQ (library.save().outcome, FileOutcome::needsFileChoice);

    const auto file = writePreset ("sub/Current.qdx");
    ASSERT_TRUE (library.load (file).succeeded());
    harness.setTree ("C_A_i10", 0.75);

    ASSERT_TRUE (library.save().succeeded());
    const auto saved = juce::parseXML (file);
    EXPECT_EQ (saved->getStringAttribute ("pname"), "Current");
    EXPECT_EQ (saved->getChildByName ("maintree")->getDoubleAttribute ("C_A_i10"), 0.75);

    ASSERT_TRUE (file.deleteFile());
    // The deleted current file is not written again. The caller is asked for a file.
    EXPECT_EQ (library.save().outcome, FileOutcome::needsFileChoice);
    EXPECT_FALSE (file.exists());
}

TEST_F (PresetTest, SaveAsDefaultWritesTheDefaultPresetThatANewInstanceStartsFrom)
{
    harness.setTree ("C_B_i12", 0.625);
    makeCurrent (presets.getChildFile ("sub/Current.qdx"), "Current");
    const auto before = bookkeeping();

    const auto result = library.saveAsDefault();
    ASSERT_TRUE (result.succeeded()) << result.error;
    // The default preset goes into the preset folder under a fixed name. It carries the name "New
    // Preset", while the current preset's bookkeeping stays the same.
    EXPECT_EQ (result.file, presets.getChildFile ("Default.qdxtemp"));
    EXPECT_EQ (juce::parseXML (result.file)->getStringAttribute ("pname"), "New Preset");
    EXPECT_EQ (bookkeeping(), before);

    PluginProcessor fresh;
    // Constructing a fresh processor reads that file, so the saved name and value show up at once.
    EXPECT_EQ (fresh.getPresetName(), "New Preset");
    EXPECT_EQ (fresh.mainTree.getProperty ("C_B_i12").toString(), "0.625");
}

TEST_F (PresetTest, RenameKeepsTheFileInItsFolderUnderALegalName)
{
    const auto folder = presets.getChildFile ("Bass presets");

    const struct
    {
        const char* typed;
        const char* expected; // the file afterwards, in the same folder
    } cases[] = {
        { "Lead", "Lead.qdx" },
        { "../../escape", "escape.qdx" },
        { "a/b", "ab.qdx" },
        { "  Spaced  ", "Spaced.qdx" },
    };

    for (const auto& c : cases)
    {
        // Each case writes and loads Bass.qdx again, because the previous case deleted its renamed
        // file.
        UserFileSandbox::write (folder.getChildFile ("Bass.qdx"), presetText ("Bass"));
        ASSERT_TRUE (library.load (folder.getChildFile ("Bass.qdx")).succeeded());

        const auto result = library.rename (c.typed);
        const auto renamed = folder.getChildFile (c.expected);

        ASSERT_TRUE (result.succeeded()) << c.typed << ": " << result.error;
        // Only the renamed file is left in the folder: "../../escape" stays inside it as
        // "escape.qdx".
        EXPECT_EQ (UserFileSandbox::entriesOf (folder), juce::StringArray { c.expected }) << c.typed;
        EXPECT_EQ ((Bookkeeping { renamed.getFileNameWithoutExtension(), renamed.getFullPathName(),
                                  folder.getFullPathName() }),
                   bookkeeping())
            << c.typed;
        EXPECT_EQ (juce::parseXML (renamed)->getStringAttribute ("pname"), renamed.getFileNameWithoutExtension());
        renamed.deleteFile();
    }

    // Nothing escaped into the preset folder itself.
    EXPECT_EQ (UserFileSandbox::entriesOf (presets), juce::StringArray { "Bass presets" });
}

TEST_F (PresetTest, RenameToItsOwnNameKeepsTheFileAndOntoAnotherAsksFirst)
{
    const auto bass = writePreset ("Bass.qdx");
    const auto other = UserFileSandbox::write (presets.getChildFile ("Other.qdx"), "another preset");
    ASSERT_TRUE (library.load (bass).succeeded());
    harness.setTree ("C_A_i11", 0.375);

    // Renaming to its own name keeps the file and rewrites it with the current settings, here
    // 0.375.
    ASSERT_TRUE (library.rename ("Bass").succeeded());
    EXPECT_TRUE (bass.existsAsFile());
    EXPECT_EQ (juce::parseXML (bass)->getChildByName ("maintree")->getDoubleAttribute ("C_A_i11"), 0.375);

    const auto before = bookkeeping();
    // Renaming onto an existing file asks first. Nothing changes on either file, and the
    // bookkeeping stays the same.
    const auto asked = library.rename ("Other");
    EXPECT_EQ (asked.outcome, FileOutcome::targetExists);
    EXPECT_EQ (other.loadFileAsString(), "another preset");
    EXPECT_TRUE (bass.existsAsFile());
    EXPECT_EQ (bookkeeping(), before);

    // Once allowed, the old file goes away, and the current path follows to Other.qdx.
    ASSERT_TRUE (library.rename ("Other", Overwrite::allowed).succeeded());
    EXPECT_FALSE (bass.exists());
    EXPECT_EQ (juce::parseXML (other)->getStringAttribute ("pname"), "Other");
    EXPECT_EQ (processor.currentPresetPath, other.getFullPathName());

    // Each of these cleans to an empty name.
    for (const auto* typed : { "", "..", ".", "   ", "///" })
    {
        EXPECT_EQ (library.rename (typed).outcome, FileOutcome::invalidName) << typed;
        EXPECT_TRUE (other.existsAsFile());
    }

    // With no current file there is nothing to rename.
    processor.setCurrentPresetPath ({});
    EXPECT_EQ (library.rename ("Again").outcome, FileOutcome::noSuchFile);
}

TEST_F (PresetTest, LoadingTakesTheStateAndTheFileName)
{
    // The file holds 0.875, and the live value is then changed to 0.125, so loading must bring
    // 0.875 back.
    harness.setTree ("C_D_i15", 0.875);
    const auto file = UserFileSandbox::write (presets.getChildFile ("sub/Loaded.qdx"), presetText ("Inside"));
    harness.setTree ("C_D_i15", 0.125);

    ASSERT_TRUE (library.load (file).succeeded());
    EXPECT_EQ (processor.mainTree.getProperty ("C_D_i15").toString(), "0.875");
    // The shown name comes from the file name, "Loaded", not from the name stored inside the file.
    EXPECT_EQ ((Bookkeeping { "Loaded", file.getFullPathName(), file.getParentDirectory().getFullPathName() }),
               bookkeeping());
}

TEST_F (PresetTest, BadFilesLoadNothingAndChangeNothing)
{
    const auto folder = presets.getChildFile ("bad");
    const auto pipe = folder.getChildFile ("pipe.qdx");
    ASSERT_TRUE (UserFileSandbox::makeFifo (pipe));
    const auto good = presetText ("Good");

    UserFileSandbox::write (folder.getChildFile ("text.qdx"), "not a preset at all");
    UserFileSandbox::write (folder.getChildFile ("truncated.qdx"), good.substring (0, good.length() / 2));
    UserFileSandbox::write (folder.getChildFile ("foreign.qdx"), "<Other pname=\"x\"/>");
    // The document declares an external entity that names the pipe. Loading it must be reported as
    // unreadable.
    UserFileSandbox::write (folder.getChildFile ("entity.qdx"), "<!DOCTYPE QUENDRIL [<!ENTITY e SYSTEM \""
                                                                    + pipe.getFullPathName()
                                                                    + "\">]><QUENDRIL pname=\"&e;\"/>");
    const auto huge = UserFileSandbox::write (folder.getChildFile ("huge.qdx"), good);
    // The file is made one byte longer than the reader's limit.
    std::filesystem::resize_file (huge.getFullPathName().toStdString(), StateDocumentReader::maximumTextBytes + 1);
    ASSERT_TRUE (folder.getChildFile ("folder.qdx").createDirectory());
    ASSERT_TRUE (UserFileSandbox::makeLink ("/dev/zero", folder.getChildFile ("zero.qdx")));

    makeCurrent (presets.getChildFile ("Before.qdx"), "Before");
    harness.setTree ("C_A_i10", 0.3125);
    const auto before = bookkeeping();
    const auto state = stateWithoutName (processor);

    // Files that are found but cannot be parsed give unreadable. A target that is not a regular
    // file, or is missing, gives noSuchFile.
    const struct
    {
        const char* name;
        FileOutcome outcome;
    } cases[] = {
        { "text.qdx", FileOutcome::unreadable },    { "truncated.qdx", FileOutcome::unreadable },
        { "foreign.qdx", FileOutcome::unreadable }, { "entity.qdx", FileOutcome::unreadable },
        { "huge.qdx", FileOutcome::unreadable },    { "pipe.qdx", FileOutcome::noSuchFile },
        { "folder.qdx", FileOutcome::noSuchFile },  { "zero.qdx", FileOutcome::noSuchFile },
        { "missing.qdx", FileOutcome::noSuchFile },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (library.load (folder.getChildFile (c.name)).outcome, c.outcome) << c.name;
        // A failed load leaves both the bookkeeping and the state untouched.
        EXPECT_EQ (bookkeeping(), before) << c.name;
        EXPECT_EQ (stateWithoutName (processor), state) << c.name;
    }

    EXPECT_EQ (library.load (juce::File()).outcome, FileOutcome::nothingChosen);
}

TEST_F (PresetTest, AFailedWriteChangesNeitherFilesNorNameNorSettings)
{
    const auto folder = presets.getChildFile ("sub");

    const struct
    {
        const char* operation;
        std::function<FileOperationResult (PresetLibrary&)> run;
    } operations[] = {
        { "save", [] (PresetLibrary& l) { return l.save(); } },
        { "save as", [&] (PresetLibrary& l) { return l.saveAs (folder.getChildFile ("New")); } },
        { "rename", [] (PresetLibrary& l) { return l.rename ("Renamed"); } },
        { "save as default", [] (PresetLibrary& l) { return l.saveAsDefault(); } },
    };

    // Each fault is tried with each operation, two times four runs, and each run starts from a
    // fresh Current.qdx.
    const struct
    {
        const char* name;
        std::function<std::shared_ptr<void>()> fault;
    } faults[] = {
        { "read-only folders",
          [&]
          {
              // Both the sub folder and the preset folder are made read-only, so saving the
              // default preset in the preset folder fails too. piecewise_construct builds each
              // DeniedWrites in place from its folder.
              auto denied = std::make_shared<std::pair<DeniedWrites, DeniedWrites>> (
                  std::piecewise_construct, std::forward_as_tuple (folder), std::forward_as_tuple (presets));
              return std::shared_ptr<void> (denied);
          } },
        { "full disk", [] { return std::shared_ptr<void> (std::make_shared<FullDisk>()); } },
    };

    for (const auto& fault : faults)
    {
        for (const auto& operation : operations)
        {
            const auto current = UserFileSandbox::write (folder.getChildFile ("Current.qdx"), "the old content");
            makeCurrent (current, "Current");
            const auto before = bookkeeping();
            const auto presetFolderBefore = UserFileSandbox::entriesOf (presets);
            FileOperationResult result;
            {
                // The fault is lifted when this block ends, before the checks read any files.
                const auto active = fault.fault();
                result = operation.run (library);
            }

            const auto what = juce::String (operation.operation) + ", " + fault.name;
            EXPECT_EQ (result.outcome, FileOutcome::writeFailed) << what;
            EXPECT_TRUE (result.error.isNotEmpty()) << what;
            EXPECT_EQ (bookkeeping(), before) << what;
            EXPECT_EQ (current.loadFileAsString(), "the old content") << what;
            // No temporary or partly written file is left beside the current file.
            EXPECT_EQ (UserFileSandbox::entriesOf (folder), juce::StringArray { "Current.qdx" }) << what;
            EXPECT_EQ (UserFileSandbox::entriesOf (presets), presetFolderBefore) << what;
        }
    }
}

TEST_F (PresetTest, OpenPresetFolderShowsTheCurrentFilesFolderOrThePresetFolder)
{
    // The recording program is set up under the test harness's home folder.
    RecordingOpener opener (juce::File (juce::String (harness.home.path())));
    ASSERT_TRUE (presets.createDirectory());

    // With no current preset, the preset folder is shown.
    EXPECT_TRUE (library.openPresetFolder());
    EXPECT_EQ (opener.waitForArguments(), juce::StringArray { presets.getFullPathName() });

    // Once a preset is loaded, its own folder is shown instead, and its odd characters still reach
    // the program as one path.
    ASSERT_TRUE (library.load (writePreset ("Deep #1; sets/a.qdx")).succeeded());
    EXPECT_TRUE (library.openPresetFolder());
    EXPECT_EQ (opener.waitForArguments(),
               juce::StringArray { presets.getChildFile ("Deep #1; sets").getFullPathName() });
}
