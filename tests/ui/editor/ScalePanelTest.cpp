// The scale panel inside an open editor: its layout, the keys it lights for a
// root and a scale, the edit mode, key clicks, choosing and initialising a
// scale (with undo), the scale menu's commands on files in the private home
// folder, and the state the engine plays from.
#include "EditorHarness.h"
#include "PluginSettingState.h"
#include "ScaleFile.h"
#include "ScaleType1Panel.h"
#include "UserFileSandbox.h"

#include <algorithm>

namespace
{
// Scales given as semitone offsets from their root.
const ScaleKeySet major { 0, 2, 4, 5, 7, 9, 11 };
const ScaleKeySet minor { 0, 2, 3, 5, 7, 8, 10 };

// The members are built in declaration order: the folder path first, then the harness. The
// constructor clears the folder and points the processor at it before the editor opens. The user
// scale list is therefore scanned from an empty folder.
class ScalePanelTest : public ::testing::Test
{
protected:
    ScalePanelTest()
    {
        scaleFolder.deleteRecursively();
        scaleFolder.createDirectory();
        harness.processor().scaleFolder = scaleFolder.getFullPathName();
        harness.openAndSettle();
        // The first showing: user list scanned, keys lit, name shown.
        EXPECT_TRUE (pumpUntil ([this] { return panel().getScaleSelector().getButtonText() != "Preset"; }));
    }

    // Reached through the main panel each time, so it always returns the panel of the editor that
    // is currently open.
    ScaleType1Panel& panel() { return harness.mainPanel().getBottomPanel().getScalePanel().getScaleType1Panel(); }

    juce::ValueTree scaleTree() { return harness.processor().mainTree.getChildWithName (StateKeys::scaleTree); }

    // Writes the keys as a state load would, and waits until the engine's
    // scale has them.
    void setScale (const ScaleKeySet& keys, int rootKeyId)
    {
        ScaleKeys::writeKeySet (scaleTree(), keys, nullptr);
        harness.processor().mainTree.setProperty (StateKeys::rootKey, rootKeyId, nullptr);
        harness.processor().globalData.scaleData.rebuildScales();
        panel().layoutKeys();
        panel().findScaleName();
    }

    // Returns the names of the lit keys in semitone order from C, which is the form the cases
    // below compare against.
    std::vector<juce::String> litKeyNames()
    {
        std::vector<juce::String> lit;

        for (int semitone = 0; semitone < 12; ++semitone)
            if (panel().getKeyButton (semitone).getToggleState())
                lit.push_back (ScaleType1Panel::noteNames[static_cast<size_t> (semitone)]);

        return lit;
    }

    bool nameIs (const juce::String& name)
    {
        return pumpUntil ([&] { return panel().getScaleSelector().getButtonText() == name; });
    }

    // Lives inside the sandboxed documents folder, so the tests never touch real user files.
    const juce::File scaleFolder = UserFileSandbox::documents().getChildFile ("Scales under test");
    EditorHarness harness;
};

// Concatenates the twelve key properties in semitone order. Major with every key stored gives
// "101011010101". A property that is missing adds an empty string, so the result comes out
// shorter.
juce::String keyValues (const juce::ValueTree& scaleTree)
{
    juce::String values;

    for (const auto* key : StateKeys::keyTogglesBySemitone)
        values << scaleTree.getProperty (key).toString();

    return values;
}
} // namespace

TEST_F (ScalePanelTest, ControlsSitAtTheirPlaces)
{
    auto& scale = panel();
    // The scale panel sits 377 pixels into the bottom panel and fills its own 373 by 153 area.
    EXPECT_EQ (harness.mainPanel().getBottomPanel().getScalePanel().getBounds(),
               juce::Rectangle<int> (377, 0, 373, 153));
    EXPECT_EQ (scale.getBounds(), juce::Rectangle<int> (0, 0, 373, 153));

    const std::vector<std::pair<juce::Component*, juce::Rectangle<int>>> places {
        { &scale.getEditModeButton(), { 327, 5, 20, 20 } },   { &scale.getScaleMenuButton(), { 351, 5, 20, 20 } },
        { &scale.getScaleLockButton(), { 16, 116, 86, 24 } }, { &scale.getRootKeyBox(), { 151, 116, 56, 24 } },
        { &scale.getScaleSelector(), { 208, 116, 154, 24 } }, { &scale.getKeyButton (0), { 46, 62, 34, 34 } },
        { &scale.getKeyButton (11), { 298, 62, 34, 34 } },    { &scale.getKeyButton (1), { 68, 28, 34, 34 } },
        { &scale.getKeyButton (3), { 110, 28, 34, 34 } },     { &scale.getKeyButton (6), { 193, 28, 34, 34 } },
        { &scale.getKeyButton (8), { 235, 28, 34, 34 } },     { &scale.getKeyButton (10), { 277, 28, 34, 34 } },
        { &scale.getKeyButton (5), { 172, 62, 34, 34 } },
    };

    for (const auto& [component, bounds] : places)
        EXPECT_EQ (component->getBounds(), bounds) << component->getTitle() << " " << component->getName();

    const auto title = scale.getTitleShape().getDrawableBounds();
    EXPECT_TRUE (juce::Rectangle<float> (15.5f, 6.5f, 37.0f, 11.0f).contains (title)) << title.toString();
    EXPECT_GT (title.getWidth(), 30.0f);
    // These two controls exist but are never laid out; the tests below still read their state.
    EXPECT_TRUE (scale.getRootShiftButton().getBounds().isEmpty()) << "never given a size";
    EXPECT_TRUE (scale.getScaleOrderBox().getBounds().isEmpty());
}

TEST_F (ScalePanelTest, LightsTheScaleAtTheRootKeyAndNamesIt)
{
    struct Case
    {
        ScaleKeySet keys;
        int rootKeyId;
        std::vector<juce::String> lit;
        juce::String name;
    };

    const std::vector<Case> cases {
        { major, 1, { "C", "D", "E", "F", "G", "A", "B" }, "Major" },
        { major, 3, { "C#", "D", "E", "F#", "G", "A", "B" }, "Major" },
        { minor, 10, { "C", "D", "E", "F", "G", "A", "B" }, "Minor" },
        { { 0, 3, 5, 7, 10 }, 1, { "C", "D#", "F", "G", "A#" }, "Minor Pentatonic" },
        { {}, 5, { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" }, "Custom Scale" },
        { { 0, 1, 2 }, 1, { "C", "C#", "D" }, "Custom Scale" },
    };

    // The lit keys are the pattern moved up by root id minus 1. Major at id 3 starts on D, giving
    // D E F# G A B C#. Minor at id 10 starts 9 semitones up on A, which lights only the white
    // keys. An empty set lights all twelve.
    for (const auto& [keys, rootKeyId, lit, name] : cases)
    {
        setScale (keys, rootKeyId);
        EXPECT_EQ (litKeyNames(), lit) << name << " at root id " << rootKeyId;
        EXPECT_EQ (panel().getScaleSelector().getButtonText(), name);
    }

    // A missing key reads as on.
    setScale ({ 0, 2, 4, 7, 9, 11 }, 1);
    scaleTree().removeProperty ("Z_f3", nullptr);
    panel().findScaleName();
    EXPECT_EQ (panel().getScaleSelector().getButtonText(), "Lydian");
}

TEST_F (ScalePanelTest, EditModeLetsEveryKeyButTheRootBeSwitched)
{
    // The root is written again and the combo box is awaited, so that refreshEditMode reads a box
    // that already shows D.
    setScale (major, 3); // D major
    auto& scale = panel();
    harness.processor().mainTree.setProperty (StateKeys::rootKey, 3, nullptr);
    pumpUntil ([&] { return scale.getRootKeyBox().getSelectedId() == 3; });
    scale.refreshEditMode();

    for (int semitone = 0; semitone < 12; ++semitone)
    {
        const bool root = semitone == 2;
        // Outside edit mode no key is clickable, and only the root is drawn as text.
        EXPECT_FALSE (scale.getKeyButton (semitone).isEnabled()) << semitone;
        EXPECT_EQ (static_cast<int> (scale.getKeyButton (semitone).getProperties()["istext"]), root ? 1 : 0);
    }

    clickNow (scale.getEditModeButton());

    for (int semitone = 0; semitone < 12; ++semitone)
    {
        const bool root = semitone == 2;
        // Edit mode enables every key except the root and inverts the text marking.
        EXPECT_EQ (scale.getKeyButton (semitone).isEnabled(), !root) << semitone;
        EXPECT_EQ (static_cast<int> (scale.getKeyButton (semitone).getProperties()["istext"]), root ? 0 : 1);
    }

    // F# is D major's third: switching it off stores the pattern's degree 4.
    clickNow (scale.getKeyButton (6));
    ASSERT_TRUE (pumpUntil ([&] { return static_cast<int> (scaleTree()["Z_e3"]) == 0; }));
    // The stored pattern is relative to the root, not to C. F# is semitone 6 and D is semitone 2,
    // so F# is pattern index 4. Clearing index 4 in "101011010101" gives "101001010101".
    EXPECT_EQ (keyValues (scaleTree()), "101001010101");
    EXPECT_TRUE (nameIs ("Custom Scale"));
    // The key edits are written to the tree with no undo manager, so the history stays empty.
    EXPECT_FALSE (harness.processor().undoManager.canUndo()) << "key edits are stored without undo";
}

TEST_F (ScalePanelTest, ChoosingAScaleWritesItsKeysAndTheEngineFollows)
{
    struct Case
    {
        int menuId;
        const char* keys; // by semitone from C
        const char* name;
    };

    const std::vector<Case> cases {
        { 2001, "101011010101", "Major" },
        { 2012, "100101010010", "Minor Pentatonic" },
        { 2027, "110001100010", "Iwato" },
        { 2035, "111101111101", "Messiaen 7" },
    };

    // The root is held at D throughout. Each case's key string is the scale's pattern from its
    // root, unchanged by the root.
    harness.processor().mainTree.setProperty (StateKeys::rootKey, 3, nullptr); // D

    for (const auto& [menuId, keys, name] : cases)
    {
        panel().selectScale (menuId);
        EXPECT_EQ (keyValues (scaleTree()), keys) << name;
        EXPECT_TRUE (nameIs (name));
        EXPECT_EQ (static_cast<int> (harness.processor().mainTree[StateKeys::rootKey]), 3) << "the root stays";

        // The engine's message-side table is rebuilt asynchronously, so the test waits until its
        // set size matches the number of keys in the tree.
        const auto expected = ScaleKeys::keySetOf (scaleTree());
        ASSERT_TRUE (pumpUntil (
            [&]
            {
                const auto& tables = harness.processor().globalData.scaleData.messageTables();
                return tables.setSize == static_cast<int> (expected.size());
            }))
            << "the engine's scale follows";
    }

    // Chromatic over a smaller scale lands a moment later.
    panel().selectScale (2000);
    // Right after the call the tree still holds the previous Messiaen 7 keys; the chromatic keys
    // arrive only after pumping.
    EXPECT_EQ (keyValues (scaleTree()), "111101111101");
    EXPECT_TRUE (pumpUntil ([&] { return keyValues (scaleTree()) == "111111111111"; }));
    EXPECT_TRUE (nameIs ("Chromatic"));

    // An id of no scale writes nothing.
    panel().selectScale (2036);
    panel().selectScale (5999);
    EXPECT_EQ (keyValues (scaleTree()), "111111111111");
}

TEST_F (ScalePanelTest, InitializeIsUndoneInOneStep)
{
    auto& processor = harness.processor();
    ScaleKeys::writeKeySet (scaleTree(), minor, nullptr);
    processor.mainTree.setProperty (StateKeys::rootKey, 10, nullptr);
    processor.mainTree.setProperty (StateKeys::rootShift, 0, nullptr);
    processor.mainTree.setProperty (StateKeys::scaleOrder, 2, nullptr);
    // The history is cleared and one transaction is opened, so the single undo below undoes
    // everything initializeScale wrote.
    processor.undoManager.clearUndoHistory();
    processor.undoManager.beginNewTransaction();

    panel().initializeScale();
    EXPECT_EQ (keyValues (scaleTree()), "111111111111");
    EXPECT_EQ (scaleTree()[StateKeys::scalePresetName].toString(), "Preset");
    EXPECT_EQ (static_cast<int> (processor.mainTree[StateKeys::rootKey]), 1);
    EXPECT_EQ (static_cast<int> (processor.mainTree[StateKeys::rootShift]), 1);
    // Initialising resets the keys, the preset name, the root and the root shift, but leaves the
    // scale order as it was.
    EXPECT_EQ (static_cast<int> (processor.mainTree[StateKeys::scaleOrder]), 2) << "the scale order stays";
    EXPECT_TRUE (pumpUntil ([&] { return panel().getRootKeyBox().getSelectedId() == 1; }));
    EXPECT_TRUE (panel().getRootShiftButton().getToggleState());
    EXPECT_EQ (panel().getScaleSelector().getButtonText(), "Preset");

    harness.editor().undoOrRedo (false);
    // The undo restores the minor pattern: {0,2,3,5,7,8,10} reads "101101011010".
    EXPECT_EQ (keyValues (scaleTree()), "101101011010");
    EXPECT_EQ (static_cast<int> (processor.mainTree[StateKeys::rootKey]), 10);
    EXPECT_EQ (static_cast<int> (processor.mainTree[StateKeys::rootShift]), 0);
    EXPECT_TRUE (pumpUntil ([&] { return panel().getRootKeyBox().getSelectedId() == 10; }));
    EXPECT_TRUE (nameIs ("Minor")) << "the editor refreshes the panel after an undo";
    EXPECT_EQ (processor.globalData.scaleData.scaleIndex.get(), 9);
}

TEST_F (ScalePanelTest, MenuRootShiftAndLockAreUndoableState)
{
    auto& processor = harness.processor();
    processor.mainTree.setProperty (StateKeys::rootShift, 0, nullptr);
    processor.undoManager.beginNewTransaction();

    // The menu command turns root shift from 0 to 1, and the engine's scale mode follows it at
    // once.
    panel().menuHandler (ScalePresetLibrary::rootShiftId);
    EXPECT_EQ (static_cast<int> (processor.mainTree[StateKeys::rootShift]), 1);
    EXPECT_TRUE (processor.globalData.scaleData.scaleMode.get());
    processor.undoManager.undo();
    EXPECT_EQ (static_cast<int> (processor.mainTree[StateKeys::rootShift]), 0);

    processor.undoManager.beginNewTransaction();
    // The lock click writes through the undo manager, so one undo clears it again.
    clickNow (panel().getScaleLockButton());
    EXPECT_EQ (static_cast<int> (scaleTree()[StateKeys::scaleLock]), 1);
    processor.undoManager.undo();
    EXPECT_EQ (static_cast<int> (scaleTree()[StateKeys::scaleLock]), 0);
}

// A state load brings a new scale tree: the panel shows it and its lock
// works on it. The lock itself is the user's, kept across loads; while it is
// on, a load keeps the keys.
TEST_F (ScalePanelTest, FollowsAStateLoadWithANewScaleTree)
{
    auto& processor = harness.processor();
    setScale (major, 1);
    auto minorState = processor.createPresetXml();
    // The child is looked up by the literal "maintree" name, and its key attributes are rewritten
    // to the minor pattern.
    auto* loadedScale = minorState->getChildByName ("maintree")->getChildByName (StateKeys::scaleTree);
    ASSERT_NE (loadedScale, nullptr);

    for (int semitone = 0; semitone < 12; ++semitone)
        loadedScale->setAttribute (StateKeys::keyTogglesBySemitone[static_cast<size_t> (semitone)],
                                   std::find (minor.begin(), minor.end(), semitone) != minor.end() ? 1 : 0);

    clickNow (panel().getScaleLockButton());
    ASSERT_EQ (static_cast<int> (scaleTree()[StateKeys::scaleLock]), 1);
    // Keeps a handle to the current scale tree. A load replaces the tree, which is detected by
    // comparing against this handle.
    const auto lockedTree = scaleTree();
    ASSERT_TRUE (processor.loadStateFromXml (minorState.get()));
    ASSERT_TRUE (pumpUntil ([&] { return scaleTree() != lockedTree; })) << "a new scale tree";
    // Gives the panel time to react. While the lock is on, the loaded minor keys must not replace
    // the major ones.
    pumpMessages (400);
    EXPECT_EQ (panel().getScaleSelector().getButtonText(), "Major") << "locked: the keys stay";
    EXPECT_TRUE (panel().getScaleLockButton().getToggleState());

    clickNow (panel().getScaleLockButton());
    // The lock button now edits the new tree, not the one captured before the load.
    EXPECT_EQ (static_cast<int> (scaleTree()[StateKeys::scaleLock]), 0) << "the lock edits the tree now in the state";
    ASSERT_TRUE (processor.loadStateFromXml (minorState.get()));
    EXPECT_TRUE (nameIs ("Minor"));
    EXPECT_FALSE (panel().getScaleLockButton().getToggleState());
}

// Saving over the shown scale's own file asks first; a Return on the answer
// that a resting pointer lights does not overwrite.
TEST (ScaleOverwriteQuestion, OffersOverwriteOnlyToAClick)
{
    const auto menu = ScaleType1Panel::buildOverwriteMenu();
    std::vector<juce::PopupMenu::Item> items;

    // Collects the menu's top-level items in order.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        items.push_back (it.getItem());

    ASSERT_EQ (items.size(), 2u);
    EXPECT_EQ (std::make_pair (items[0].itemID, items[0].text),
               std::make_pair (static_cast<int> (ScalePresetLibrary::overwriteId), juce::String ("Overwrite")));
    ASSERT_NE (items[0].customComponent, nullptr);
    // The Overwrite item uses a custom component that is not triggered automatically. The
    // Save-as-new item is a plain item.
    EXPECT_FALSE (items[0].customComponent->isTriggeredAutomatically());
    EXPECT_EQ (std::make_pair (items[1].itemID, items[1].text),
               std::make_pair (static_cast<int> (ScalePresetLibrary::saveAsNewId), juce::String ("Save as new")));
    EXPECT_EQ (items[1].customComponent, nullptr);
}

TEST_F (ScalePanelTest, SaveAsRenameAndTheUserList)
{
    auto& scale = panel();
    setScale (minor, 10);

    scale.menuHandler (ScalePresetLibrary::saveScaleAsId);
    ASSERT_NE (scale.getFileChooser(), nullptr) << "the save dialog";
    // The chosen file name contains a comma, and the saved file drops it.
    scale.saveAsChosen (scaleFolder.getChildFile ("Dark, Minor"));

    const auto saved = scaleFolder.getChildFile ("Dark Minor.fraxilscl");
    ASSERT_TRUE (saved.existsAsFile()) << "the comma is no part of a saved name";
    EXPECT_EQ (scale.getScaleSelector().getButtonText(), "Dark Minor");
    EXPECT_EQ (ScaleFile::readKeys (saved), std::optional<ScaleKeySet> (minor));
    // The root id 10 set above appears in the file as 9.
    EXPECT_TRUE (saved.loadFileAsString().contains ("root=\"9\""));
    ASSERT_EQ (scale.getLibrary().userScales().size(), 1u);

    // The user list names keys no built-in scale has.
    setScale ({ 0, 1, 2, 3 }, 1);
    scale.saveAsChosen (scaleFolder.getChildFile ("Cluster"));
    scale.findScaleName();
    EXPECT_EQ (scale.getScaleSelector().getButtonText(), "Cluster");

    // Saving onto another existing file asks first and writes nothing yet.
    const auto before = saved.loadFileAsString();
    scale.saveAsChosen (scaleFolder.getChildFile ("Dark Minor"));
    // Returns true only if a menu was open, here the overwrite question. Dismissing it chooses
    // nothing, so the file stays as it was.
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus()) << "the overwrite question";
    pumpMessages (50);
    EXPECT_EQ (saved.loadFileAsString(), before);

    // Rename: a legal sibling name; the old file goes, the list follows.
    EXPECT_TRUE (scale.getLibrary().canRename ("Cluster"));
    // Any path part of the new name is dropped: "../Tight" becomes Tight.fraxilscl in the same
    // folder, and the old file is deleted.
    scale.renameTo ("../Tight");
    const auto renamed = scaleFolder.getChildFile ("Tight.fraxilscl");
    EXPECT_TRUE (renamed.existsAsFile());
    EXPECT_FALSE (scaleFolder.getChildFile ("Cluster.fraxilscl").exists());
    EXPECT_EQ (scale.getScaleSelector().getButtonText(), "Tight");
    // The saved name inside the file is rewritten along with the file's name.
    EXPECT_EQ (renamed.loadFileAsString()
                   .fromFirstOccurrenceOf ("pname=\"", false, false)
                   .upToFirstOccurrenceOf ("\"", false, false),
               "Tight");

    // Renaming to its own name keeps the file.
    scale.renameTo ("Tight");
    EXPECT_TRUE (renamed.existsAsFile());

    // Choosing the user scale from the list applies its keys.
    setScale (major, 1);
    const auto& users = scale.getLibrary().userScales();
    const auto position =
        std::find_if (users.begin(), users.end(), [] (const auto& user) { return user.name == "Tight"; });
    ASSERT_NE (position, users.end());
    // User scale ids start at firstUserId and follow the list's order, so the id is firstUserId
    // plus the scale's position in the list.
    scale.selectScale (ScalePresetLibrary::firstUserId + static_cast<int> (position - users.begin()));
    // The Tight file holds the {0,1,2,3} keys saved earlier as Cluster.
    EXPECT_EQ (keyValues (scaleTree()), "111100000000");
    EXPECT_TRUE (nameIs ("Tight"));
}

TEST_F (ScalePanelTest, AFailedWriteKeepsTheShownName)
{
    auto& scale = panel();
    setScale (major, 1);
    // While this object lives, writes into the scale folder fail. The failed save must leave no
    // file and must not rename the shown scale.
    DeniedWrites denied (scaleFolder);
    scale.saveAsChosen (scaleFolder.getChildFile ("Never"));
    EXPECT_FALSE (scaleFolder.getChildFile ("Never.fraxilscl").exists());
    EXPECT_EQ (scale.getScaleSelector().getButtonText(), "Major");
}

// A first session: there is no scale folder yet. "Save Scale" and "Save Scale
// as..." open the save dialog all the same, in the scale folder made for it.
TEST_F (ScalePanelTest, AFirstSessionsSaveOpensTheDialogInTheScaleFolder)
{
    auto& scale = panel();
    const auto scales = PluginSettingState::defaultScaleFolder();

    for (const int command : { ScalePresetLibrary::saveScaleId, ScalePresetLibrary::saveScaleAsId })
    {
        // Deleting the parent folder ensures that each command starts with no scale folder at all.
        ASSERT_TRUE (scales.getParentDirectory().deleteRecursively());
        harness.processor().scaleFolder = scales.getFullPathName();
        const auto* before = scale.getFileChooser();

        scale.menuHandler (command);
        EXPECT_NE (scale.getFileChooser(), nullptr) << command;
        // Each command must create a new chooser, not reuse the one left by the previous command.
        EXPECT_NE (scale.getFileChooser(), before) << command;
        EXPECT_TRUE (scales.isDirectory()) << command;
    }

    // Points the processor back at the test folder, which the fixture created.
    harness.processor().scaleFolder = scaleFolder.getFullPathName();
}

TEST_F (ScalePanelTest, ScaleFolderDialogTakesOnlyFolders)
{
    auto& scale = panel();
    const auto other = UserFileSandbox::documents().getChildFile ("Other scales");
    other.deleteRecursively();
    UserFileSandbox::write (other.getChildFile ("sub/Deep.fraxilscl"), "<Preset Z_f1=\"0\"/>");

    scale.menuHandler (ScalePresetLibrary::setScaleFolderId);
    ASSERT_NE (scale.getFileChooser(), nullptr);
    // A file path is rejected and the folder setting stays as it was.
    scale.scaleFolderChosen (other.getChildFile ("sub/Deep.fraxilscl"));
    EXPECT_EQ (harness.processor().scaleFolder, scaleFolder.getFullPathName()) << "a file is no folder";

    scale.scaleFolderChosen (other);
    EXPECT_EQ (harness.processor().scaleFolder, other.getFullPathName());
    // The one scale found lies in a subfolder, so the scan of the chosen folder reaches into
    // subfolders.
    ASSERT_EQ (scale.getLibrary().userScales().size(), 1u);
    EXPECT_EQ (scale.getLibrary().userScales()[0].name, "Deep");
    // Restores the test folder for the fixture's teardown.
    harness.processor().scaleFolder = scaleFolder.getFullPathName();
}
