// Scale preset files: the format, the "User" list, saving, renaming, the scale
// folder and the menus, on files in a private home folder.
#include "FrameworkFileDialog.h"
#include "PluginSettingState.h"
#include "ScaleKeys.h"
#include "ScalePresetLibrary.h"
#include "StateKeys.h"
#include "UserFileSandbox.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
// Each test gets a sandbox home and settings pointed at a scale folder whose name holds spaces,
// '#', ',', '@' and ';'. The content is Major with root 2 and root shift on.
class ScaleFilesTest : public ::testing::Test
{
protected:
    ScaleFilesTest()
    {
        // The folder is set after loading, so the loaded value does not replace it.
        settings.loadSettings();
        settings.scaleFolder = folder.getFullPathName();
        folder.createDirectory();
        ScaleKeys::writeKeySet (content.scaleTree, { 0, 2, 4, 5, 7, 9, 11 }, nullptr);
    }

    // Writes a scale file with the given keys. The name stored inside is "x", so the list names
    // seen below come from the file names.
    juce::File writeScale (const juce::String& relativePath, const ScaleKeySet& keys)
    {
        juce::ValueTree scaleTree (StateKeys::scaleTree);
        ScaleKeys::writeKeySet (scaleTree, keys, nullptr);
        return UserFileSandbox::write (folder.getChildFile (relativePath),
                                       ScaleFile::createText ("x", { 0, false, scaleTree }).toString());
    }

    juce::StringArray userNames() const
    {
        juce::StringArray names;

        for (const auto& scale : library.userScales())
            names.add (scale.name);

        return names;
    }

    UserFileSandbox sandbox;
    PluginSettingState settings;
    const juce::File folder = sandbox.root().getChildFile ("Scales #1, @home; mine");
    ScalePresetLibrary library { settings };
    ScaleFile::Content content { 2, true, juce::ValueTree (StateKeys::scaleTree) };
};

// The "User" list of the selection menu: its entry, then one line per item
// (id, text, a tick, disabled).
juce::StringArray userListOf (const juce::PopupMenu& selectMenu)
{
    juce::StringArray lines;

    // Picks the top-level item named User wherever it sits; without one, the result is empty.
    for (juce::PopupMenu::MenuItemIterator top (selectMenu); top.next();)
    {
        const auto& entry = top.getItem();

        if (entry.text != "User" || entry.subMenu == nullptr)
            continue;

        lines.add ("[User]" + juce::String (entry.isEnabled ? "" : " disabled"));

        for (juce::PopupMenu::MenuItemIterator it (*entry.subMenu); it.next();)
            lines.add (juce::String (it.getItem().itemID) + " " + it.getItem().text
                       + (it.getItem().isTicked ? " *" : "") + (it.getItem().isEnabled ? "" : " disabled"));
    }

    return lines;
}

juce::StringArray attributeNames (const juce::XmlElement& element)
{
    juce::StringArray names;

    for (int i = 0; i < element.getNumAttributes(); ++i)
        names.add (element.getAttributeName (i));

    return names;
}
} // namespace

TEST_F (ScaleFilesTest, FileHoldsItsAttributesInOrderWithWindowsLineEnds)
{
    // saveAs adds the extension. The text must open with the XML declaration followed by CRLF,
    // contain no bare CR or LF, and span more than three lines.
    const auto result = library.saveAs (folder.getChildFile ("My Scale"), content);
    ASSERT_TRUE (result.succeeded()) << result.error;
    EXPECT_EQ (result.file, folder.getChildFile ("My Scale.fraxilscl"));

    juce::MemoryBlock bytes;
    ASSERT_TRUE (result.file.loadFileAsData (bytes));
    const auto text = bytes.toString();

    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    // Once every CRLF is removed, no CR or LF may remain, so every line break is CRLF.
    EXPECT_EQ (text.replace ("\r\n", "").indexOfAnyOf ("\r\n"), -1);
    // More than three lines means the element is not written on a single line.
    EXPECT_GT (juce::StringArray::fromLines (text.trimEnd()).size(), 3);

    const auto element = juce::parseXML (text);
    ASSERT_NE (element, nullptr);
    EXPECT_EQ (element->getTagName(), "Preset");
    // Name, root and root shift come first, then the twelve keys in tree order.
    EXPECT_EQ (attributeNames (*element),
               (juce::StringArray { "sc_presetname", "root", "rootshift", "Z_e1", "Z_e2", "Z_e3", "Z_e4", "Z_e5",
                                    "Z_e6", "Z_e7", "Z_f1", "Z_f2", "Z_f3", "Z_f4", "Z_f5" }));
    // The stored name is the file name without its extension, not anything taken from the content.
    EXPECT_EQ (element->getStringAttribute ("sc_presetname"), "My Scale");
    EXPECT_EQ (element->getStringAttribute ("root"), "2");
    EXPECT_EQ (element->getStringAttribute ("rootshift"), "1");
    EXPECT_EQ (element->getStringAttribute ("Z_e7"), "1");
    EXPECT_EQ (element->getStringAttribute ("Z_f5"), "0");

    // Missing keys: white ones written as on, black ones as off.
    const auto sparse = ScaleFile::createXml ("Sparse", { -1, false, juce::ValueTree (StateKeys::scaleTree) });
    // A root of -1 is written unchanged.
    EXPECT_EQ (sparse->getStringAttribute ("root"), "-1");
    EXPECT_EQ (sparse->getStringAttribute ("Z_e3"), "1");
    EXPECT_EQ (sparse->getStringAttribute ("Z_f3"), "0");
}

// Sub-folders come first, ordered by folder name ignoring case (Lower before sub). Files in the
// scale folder follow, also ignoring case (A before b), and the upper-case extension in Lower
// still counts. User is the second top-level item, and its ids run from 5000 in list order, so b
// is 5003.
TEST_F (ScaleFilesTest, UserListIsSubFoldersFirstThenSortedIgnoringCase)
{
    writeScale ("b.fraxilscl", { 0, 3, 7 });
    writeScale ("A.fraxilscl", { 0, 4, 7 });
    writeScale ("sub/c.fraxilscl", { 0, 5 });
    writeScale ("Lower/d.FRAXILSCL", { 0, 6 });

    library.rescan();

    EXPECT_EQ (userNames(), (juce::StringArray { "d", "c", "A", "b" }));
    const auto menu = library.buildSelectMenu ("A");
    juce::PopupMenu::MenuItemIterator top (menu);
    ASSERT_TRUE (top.next() && top.next());
    EXPECT_EQ (top.getItem().text, "User");

    juce::StringArray items;

    for (juce::PopupMenu::MenuItemIterator it (*top.getItem().subMenu); it.next();)
        items.add (juce::String (it.getItem().itemID) + " " + it.getItem().text + (it.getItem().isTicked ? " *" : ""));

    // The tick goes to the item whose name was passed to buildSelectMenu.
    EXPECT_EQ (items, (juce::StringArray { "5000 d", "5001 c", "5002 A *", "5003 b" }));
    // Choosing a user scale returns its keys and makes its file current.
    EXPECT_EQ (library.choose (5003), (ScaleKeySet { 0, 3, 7 }));
    EXPECT_EQ (library.currentFile(), folder.getChildFile ("b.fraxilscl"));
}

// Files that fail to load keep their place, so id 5000 + i still matches name i. b (not XML) and c
// (an entity read from /dev/zero) are listed but choose nothing, and d stays at 5003. The named
// pipe f is not listed at all, so 5005 lies past the end, and the scan must return rather than
// wait on the pipe.
TEST_F (ScaleFilesTest, AFileThatDoesNotParseNeverShiftsNamesAgainstKeys)
{
    writeScale ("a.fraxilscl", { 0, 1 });
    UserFileSandbox::write (folder.getChildFile ("b.fraxilscl"), "not xml");
    UserFileSandbox::write (folder.getChildFile ("c.fraxilscl"),
                            "<!DOCTYPE Preset [<!ENTITY e SYSTEM \"/dev/zero\">]><Preset Z_e1=\"&e;\"/>");
    writeScale ("d.fraxilscl", { 0, 2 });
    UserFileSandbox::write (folder.getChildFile ("e.fraxilscl"), "<Anything/>");
    ASSERT_TRUE (UserFileSandbox::makeFifo (folder.getChildFile ("f.fraxilscl")));

    library.rescan();

    EXPECT_EQ (userNames(), (juce::StringArray { "a", "b", "c", "d", "e" }));
    EXPECT_EQ (library.nameOf ({ 0, 2 }), "d");
    EXPECT_EQ (library.choose (5003), (ScaleKeySet { 0, 2 }));
    EXPECT_FALSE (library.choose (5001).has_value());
    EXPECT_FALSE (library.choose (5002).has_value());
    EXPECT_FALSE (library.choose (5005).has_value());

    // No key attributes at all: every key on, so it reads as Chromatic.
    EXPECT_EQ (library.choose (5004)->size(), 12u);
    EXPECT_EQ (library.nameOf (*library.choose (5004)), "Chromatic");

    // The entry for b, second in the User list, is disabled even when b is the name passed in.
    const auto menu = library.buildSelectMenu ("b");
    juce::PopupMenu::MenuItemIterator top (menu);
    ASSERT_TRUE (top.next() && top.next());
    juce::PopupMenu::MenuItemIterator user (*top.getItem().subMenu);
    ASSERT_TRUE (user.next() && user.next());
    EXPECT_FALSE (user.getItem().isEnabled);
}

// The built-in table is searched first, so a user file with Dorian's keys is still named Dorian.
// Among equal user sets, the first in list order wins. With no match, the empty set included, the
// name is Custom Scale.
TEST_F (ScaleFilesTest, NamesComeFromTheBuiltInTableThenTheFirstEqualUserScale)
{
    writeScale ("a/Also Dorian.fraxilscl", { 0, 2, 3, 5, 7, 9, 10 });
    writeScale ("First.fraxilscl", { 0, 1, 2 });
    writeScale ("Second.fraxilscl", { 0, 1, 2 });
    library.rescan();

    EXPECT_EQ (library.nameOf ({ 0, 2, 3, 5, 7, 9, 10 }), "Dorian");
    EXPECT_EQ (library.nameOf ({ 0, 1, 2 }), "First");
    EXPECT_EQ (library.nameOf ({ 0, 1, 2, 3 }), "Custom Scale");
    EXPECT_EQ (library.nameOf ({}), "Custom Scale");
}

TEST_F (ScaleFilesTest, SaveAsNamesTheFileLegallyInTheFolderChosen)
{
    // Traced: the extension is added unless the name already ends with it, ignoring case, so x.txt
    // keeps .txt. The comma in "a, b" is dropped, which leaves "a b".
    const struct
    {
        const char* chosen;
        const char* written;
    } cases[] = {
        { "My Scale", "My Scale.fraxilscl" },
        { "x.txt", "x.txt.fraxilscl" },
        { "Caps.FRAXILSCL", "Caps.FRAXILSCL" },
        { "a, b", "a b.fraxilscl" },
    };

    for (const auto& c : cases)
    {
        const auto result = library.saveAs (folder.getChildFile (c.chosen), content);
        ASSERT_TRUE (result.succeeded()) << c.chosen << ": " << result.error;
        EXPECT_EQ (result.file, folder.getChildFile (c.written));
        // Each saved file carries its file name inside, becomes current, and can be renamed.
        EXPECT_EQ (juce::parseXML (result.file)->getStringAttribute ("sc_presetname"),
                   result.file.getFileNameWithoutExtension());
        EXPECT_EQ (library.currentFile(), result.file);
        EXPECT_TRUE (library.canRename (result.file.getFileNameWithoutExtension()));
    }

    // Exactly four files and nothing else are in the folder, and all four appear in the list.
    EXPECT_EQ (UserFileSandbox::entriesOf (folder),
               (juce::StringArray { "Caps.FRAXILSCL", "My Scale.fraxilscl", "a b.fraxilscl", "x.txt.fraxilscl" }));
    EXPECT_EQ (library.userScales().size(), 4u);
}

// With no current file, Save opens the dialog. A Save As onto an existing file stops with
// targetExists and leaves that file alone. Once that file is chosen, Save asks first, and
// Overwrite writes the content's keys under the file's own name.
TEST_F (ScaleFilesTest, SaveOverwritesTheCurrentFileOnlyAfterAskingAndNeverAnotherSilently)
{
    EXPECT_EQ (library.saveStep(), ScalePresetLibrary::SaveStep::openSaveDialog);

    const auto other = writeScale ("Other.fraxilscl", { 0, 7 });
    library.rescan();
    const auto asked = library.saveAs (folder.getChildFile ("Other"), content);
    EXPECT_EQ (asked.outcome, FileOutcome::targetExists);
    EXPECT_EQ (ScaleFile::readKeys (other), (ScaleKeySet { 0, 7 }));

    // Other is the only user scale, so its id is 5000.
    ASSERT_TRUE (library.choose (5000).has_value());
    EXPECT_EQ (library.saveStep(), ScalePresetLibrary::SaveStep::askOverwriteOrSaveAsNew);
    ASSERT_TRUE (library.overwriteCurrent (content).succeeded());
    EXPECT_EQ (ScaleFile::readKeys (other), (ScaleKeySet { 0, 2, 4, 5, 7, 9, 11 }));
    EXPECT_EQ (juce::parseXML (other)->getStringAttribute ("sc_presetname"), "Other");

    // Deleted outside the plug-in, with its folder even: "Overwrite" writes
    // the file anew where it was.
    const auto nested = writeScale ("Sub/Nested.fraxilscl", { 0, 5 });
    library.rescan();
    // Nested sorts before Other because sub-folders come first, so it takes id 5000.
    ASSERT_TRUE (library.choose (5000).has_value()) << "sub-folders first";
    ASSERT_EQ (library.currentFile(), nested);
    ASSERT_TRUE (nested.getParentDirectory().deleteRecursively());
    // The current file is still remembered after it is deleted, so Save still asks.
    EXPECT_EQ (library.saveStep(), ScalePresetLibrary::SaveStep::askOverwriteOrSaveAsNew);
    const auto rewritten = library.overwriteCurrent (content);
    EXPECT_TRUE (rewritten.succeeded()) << rewritten.error;
    EXPECT_EQ (ScaleFile::readKeys (nested), (ScaleKeySet { 0, 2, 4, 5, 7, 9, 11 }));

    // 2001 is Major from the factory list. A factory scale has no file, so Save goes back to the
    // dialog.
    ASSERT_TRUE (library.choose (2001).has_value());
    EXPECT_EQ (library.saveStep(), ScalePresetLibrary::SaveStep::openSaveDialog);

    // A missing folder is made by the dialog; without a folder set there is
    // nothing to save into.
    settings.scaleFolder = sandbox.root().getChildFile ("missing").getFullPathName();
    library.rescan();
    EXPECT_EQ (library.saveStep(), ScalePresetLibrary::SaveStep::openSaveDialog);
    settings.scaleFolder = {};
    library.rescan();
    EXPECT_EQ (library.saveStep(), ScalePresetLibrary::SaveStep::nothing);
}

TEST_F (ScaleFilesTest, RenameKeepsTheFileInItsFolderAndNeverLosesIt)
{
    const auto sub = folder.getChildFile ("sub");
    writeScale ("sub/A.fraxilscl", { 0, 1 });
    const auto other = writeScale ("sub/Other.fraxilscl", { 0, 9 });
    library.rescan();
    // Only a user scale's name can be renamed; a built-in name or Custom Scale cannot.
    EXPECT_FALSE (library.canRename ("Major"));
    EXPECT_FALSE (library.canRename ("Custom Scale"));
    ASSERT_TRUE (library.canRename ("A"));

    // Its own name: the file stays, with the scale given.
    ASSERT_TRUE (library.rename ("A", "A", content).succeeded());
    EXPECT_EQ (ScaleFile::readKeys (sub.getChildFile ("A.fraxilscl")), (ScaleKeySet { 0, 2, 4, 5, 7, 9, 11 }));

    // Onto another file: asked first.
    EXPECT_EQ (library.rename ("Other", "A", content).outcome, FileOutcome::targetExists);
    EXPECT_EQ (ScaleFile::readKeys (other), (ScaleKeySet { 0, 9 }));

    // The empty name, a parent reference, a separator and a blank dot are all refused.
    for (const auto* typed : { "", "..", "/", " . " })
        EXPECT_EQ (library.rename (typed, "A", content).outcome, FileOutcome::invalidName) << typed;

    // The "../.." parts are dropped, so B lands next to Other in sub, and A is gone.
    const auto result = library.rename ("../../B", "A", content);
    ASSERT_TRUE (result.succeeded()) << result.error;
    EXPECT_EQ (result.file, sub.getChildFile ("B.fraxilscl"));
    EXPECT_EQ (UserFileSandbox::entriesOf (sub), (juce::StringArray { "B.fraxilscl", "Other.fraxilscl" }));
    EXPECT_EQ (juce::parseXML (result.file)->getStringAttribute ("pname"), "B");
    EXPECT_EQ (juce::parseXML (result.file)->getStringAttribute ("sc_presetname"), "B");
    // pname comes after the fifteen attributes written in format order, at index 15.
    EXPECT_EQ (attributeNames (*juce::parseXML (result.file))[15], "pname");
    EXPECT_EQ (userNames(), (juce::StringArray { "B", "Other" }));

    // Gone is not in the list, so there is nothing to rename.
    EXPECT_EQ (library.rename ("C", "Gone", content).outcome, FileOutcome::noSuchFile);
}

// a/Same is 5000 and b/Same is 5001. With b/Same current, renaming Same must take that file and
// leave the other.
TEST_F (ScaleFilesTest, RenameTakesTheCurrentFileAmongEqualNames)
{
    const auto first = writeScale ("a/Same.fraxilscl", { 0, 1 });
    const auto second = writeScale ("b/Same.fraxilscl", { 0, 2 });
    library.rescan();

    ASSERT_TRUE (library.choose (5001).has_value());
    ASSERT_TRUE (library.rename ("Renamed", "Same", content).succeeded());
    EXPECT_TRUE (first.existsAsFile());
    EXPECT_FALSE (second.exists());
    EXPECT_TRUE (folder.getChildFile ("b/Renamed.fraxilscl").existsAsFile());
}

// Under each fault, saveAs, overwriteCurrent and rename must all report writeFailed. The file, the
// folder's entries, the list and the current file must all stay as they were.
TEST_F (ScaleFilesTest, FailedWritesKeepTheFilesAndTheList)
{
    const auto a = writeScale ("A.fraxilscl", { 0, 1 });
    library.rescan();
    const auto listBefore = userNames();

    const struct
    {
        const char* name;
        // Each fault lasts as long as the returned pointer. shared_ptr<void> holds either kind and
        // still destroys it as its own type.
        std::function<std::shared_ptr<void>()> fault;
    } faults[] = {
        { "read-only folder", [&] { return std::shared_ptr<void> (std::make_shared<DeniedWrites> (folder)); } },
        { "full disk", [] { return std::shared_ptr<void> (std::make_shared<FullDisk>()); } },
    };

    for (const auto& fault : faults)
    {
        // Chooses A on each round so that Overwrite and Rename have a current file to work on.
        ASSERT_TRUE (library.choose (5000).has_value());
        std::vector<FileOperationResult> results;
        {
            // The fault ends with this block, before the checks read the folder.
            const auto active = fault.fault();
            results.push_back (library.saveAs (folder.getChildFile ("New"), content));
            results.push_back (library.overwriteCurrent (content));
            results.push_back (library.rename ("Renamed", "A", content));
        }

        for (const auto& result : results)
            EXPECT_EQ (result.outcome, FileOutcome::writeFailed) << fault.name;

        EXPECT_EQ (ScaleFile::readKeys (a), (ScaleKeySet { 0, 1 })) << fault.name;
        EXPECT_EQ (UserFileSandbox::entriesOf (folder), juce::StringArray { "A.fraxilscl" }) << fault.name;
        EXPECT_EQ (userNames(), listBefore) << fault.name;
        EXPECT_EQ (library.currentFile(), a) << fault.name;
    }
}

// Refused: a missing folder, a file and an empty File, each leaving the setting as it was. An
// accepted folder is rescanned at once and saved to the settings. Opening it passes the path, '#'
// and ';' included, to the opener as one argument.
TEST_F (ScaleFilesTest, ScaleFolderIsSetOnlyToAnExistingFolderAndOpenedWithoutAShell)
{
    const auto chosen = sandbox.root().getChildFile ("Other #2; folder");
    writeScale ("x.fraxilscl", { 0 });
    UserFileSandbox::write (chosen.getChildFile ("y.fraxilscl"), "<Preset/>");
    library.rescan();

    for (const auto& refused :
         { sandbox.root().getChildFile ("missing"), folder.getChildFile ("x.fraxilscl"), juce::File() })
        EXPECT_FALSE (library.applyChosenScaleFolder (refused)) << refused.getFullPathName();

    EXPECT_EQ (settings.scaleFolder, folder.getFullPathName());
    // The folder dialog starts in the folder above the scale folder.
    EXPECT_EQ (library.folderDialogStart(), folder.getParentDirectory());

    ASSERT_TRUE (library.applyChosenScaleFolder (chosen));
    EXPECT_EQ (settings.scaleFolder, chosen.getFullPathName());
    EXPECT_EQ (userNames(), juce::StringArray { "y" });

    PluginSettingState reloaded;
    reloaded.loadSettings();
    EXPECT_EQ (reloaded.scaleFolder, chosen.getFullPathName());

    RecordingOpener opener (sandbox.root());
    ASSERT_TRUE (library.openScaleFolder());
    EXPECT_EQ (opener.waitForArguments(), juce::StringArray { chosen.getFullPathName() });

    // A folder that cannot be made is not shown.
    const auto aFile = UserFileSandbox::write (sandbox.root().getChildFile ("a file"), "text");
    settings.scaleFolder = aFile.getChildFile ("Scales").getFullPathName();
    EXPECT_FALSE (library.openScaleFolder());
    EXPECT_FALSE (opener.hasRun());
}

// The menu order is Save, Save as, Rename, Root Shift, Initialize, Open folder and Set folder.
// Rename is enabled only for a user scale's name, and Root Shift is ticked from the second
// argument.
TEST_F (ScaleFilesTest, ScaleMenuEnablesRenameForUserScalesAndTicksRootShift)
{
    writeScale ("Mine.fraxilscl", { 0, 4 });
    library.rescan();

    const auto describe = [] (const juce::PopupMenu& menu)
    {
        juce::StringArray items;

        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            items.add (juce::String (it.getItem().itemID) + " " + it.getItem().text
                       + (it.getItem().isTicked ? " *" : "") + (it.getItem().isEnabled ? "" : " disabled"));

        return items;
    };

    EXPECT_EQ (
        describe (library.buildScaleMenu ("Major", true)),
        (juce::StringArray { "1000 Save Scale", "1001 Save Scale as...", "1005 Rename disabled", "3000 Root Shift *",
                             "1004 Initialize", "1002 Open Scale Folder", "1003 Set Scale Folder" }));
    EXPECT_EQ (describe (library.buildScaleMenu ("Mine", false))[2], "1005 Rename");
    EXPECT_EQ (describe (library.buildScaleMenu ("Mine", false))[3], "3000 Root Shift");
}

// A first session: the scale folder does not exist yet. The "User" list says
// that it holds no scales and makes no folder; the dialogs that start in the
// scale folder find it there, made for them, so the first scale saved from
// the dialog lands where the list shows it.
TEST_F (ScaleFilesTest, AFirstSessionSavesItsFirstScaleInTheScaleFolder)
{
    const auto scales = PluginSettingState::defaultScaleFolder();
    settings.scaleFolder = scales.getFullPathName();
    library.rescan();
    // Both the default folder and the folder above it are missing at the start.
    ASSERT_FALSE (scales.getParentDirectory().exists());

    const auto noScales = juce::String (" No scales in this folder disabled");
    const auto userList = userListOf (library.buildSelectMenu ("Major"));
    // Two lines are expected: the enabled User entry and a disabled placeholder whose id chooses
    // nothing.
    EXPECT_EQ (userList.size(), 2) << userList.joinIntoString (" | ");
    EXPECT_EQ (userList[0], "[User]") << "the list opens";
    EXPECT_TRUE (userList[1].endsWith (noScales)) << userList[1];
    EXPECT_FALSE (library.choose (userList[1].getIntValue()).has_value());
    EXPECT_FALSE (scales.exists()) << "a list makes no folder";

    EXPECT_EQ (library.saveStep(), ScalePresetLibrary::SaveStep::openSaveDialog);
    // Asking for the save dialog's folder is what creates it, and the dialog must show that same
    // folder.
    const auto start = library.saveDialogFolder();
    ASSERT_EQ (start, scales);
    EXPECT_TRUE (scales.isDirectory());
    EXPECT_EQ (FrameworkFileDialog::folderShown (start, ScalePresetLibrary::saveDialogFlags), scales);

    // The name is typed into the dialog as a user would. The saved file lands in the scale folder,
    // and the list then shows it ticked.
    const auto saved =
        library.saveAs (FrameworkFileDialog::typedIn (start, ScalePresetLibrary::saveDialogFlags, "Mine"), content);
    ASSERT_TRUE (saved.succeeded()) << saved.error;
    EXPECT_EQ (saved.file, scales.getChildFile ("Mine.fraxilscl"));
    EXPECT_EQ (userListOf (library.buildSelectMenu ("Mine")), (juce::StringArray { "[User]", "5000 Mine *" }));
}

// "Set Scale Folder" starts above the scale folder and "Open Scale Folder"
// shows it: on a first session, and when the folder the user set has gone,
// the folder is made for them where it was set.
TEST_F (ScaleFilesTest, TheScaleFolderIsMadeForTheFolderDialogAndToBeShown)
{
    RecordingOpener opener (sandbox.root());

    // The default folder with the folder above it, and a folder set by the user.
    const std::pair<juce::File, juce::File> cases[] = {
        { PluginSettingState::defaultScaleFolder(), PluginSettingState::defaultScaleFolder().getParentDirectory() },
        { folder, folder },
    };

    for (const auto& [scales, deleted] : cases)
    {
        settings.scaleFolder = scales.getFullPathName();
        ASSERT_TRUE (deleted.deleteRecursively());

        // folderDialogStart makes the scale folder again and returns the folder above it, which
        // the dialog shows as is.
        const auto start = library.folderDialogStart();
        EXPECT_EQ (start, scales.getParentDirectory());
        EXPECT_TRUE (scales.isDirectory()) << scales.getFullPathName();
        EXPECT_EQ (FrameworkFileDialog::folderShown (start, ScalePresetLibrary::folderDialogFlags), start);

        // Deleted once more, so Open Scale Folder has to make it again before opening it; the
        // setting keeps the same path.
        ASSERT_TRUE (deleted.deleteRecursively());
        EXPECT_TRUE (library.openScaleFolder());
        EXPECT_EQ (opener.waitForArguments(), juce::StringArray { scales.getFullPathName() });
        EXPECT_EQ (settings.scaleFolder, scales.getFullPathName());
    }
}
