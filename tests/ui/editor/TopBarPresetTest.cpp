// The top bar's preset group inside an open editor: the arrows step through
// the preset files, the preset menu's commands reach the files in the private
// home folder, and the name on the top bar follows only what was read or
// written.
#include "EditorHarness.h"
#include "OverwriteQuestion.h"
#include "ScaleType1Panel.h"
#include "UserFileSandbox.h"

namespace
{
class TopBarPresetTest : public ::testing::Test
{
protected:
    TopBarPresetTest()
    {
        presetFolder.deleteRecursively();
        presetFolder.createDirectory();
        harness.processor().presetLocation = presetFolder.getFullPathName();
        harness.openAndSettle();
    }

    // A preset told apart by its step-lock switch ("A_x").
    juce::File writePreset (const juce::String& relativePath, int marker)
    {
        auto state = harness.processor().createPresetXml();
        state->getChildByName ("maintree")->setAttribute ("A_x", marker);
        const auto file = presetFolder.getChildFile (relativePath);
        file.getParentDirectory().createDirectory();
        EXPECT_TRUE (state->writeTo (file));
        return file;
    }

    MenuPanel& topBar() { return harness.mainPanel().getMenuPanel(); }

    void click (MenuPanel::ButtonId id) { topBar().getButton (id).onClick(); }

    // The preset's name as the top bar shows it (it follows the name's value
    // asynchronously).
    bool showsName (const juce::String& name)
    {
        return pumpUntil ([&] { return topBar().getButton (MenuPanel::presetName).getButtonText() == name; });
    }

    const juce::File presetFolder = UserFileSandbox::documents().getChildFile ("Presets under test");
    EditorHarness harness;
};
} // namespace

TEST_F (TopBarPresetTest, ArrowsStepThroughThePresetsOfTheSubFolders)
{
    writePreset ("Bass/one.qdx", 1);
    writePreset ("Bass/two.qdx", 2);
    writePreset ("Lead/three.qdx", 3);
    writePreset ("loose.qdx", 4); // lies in the preset folder itself: listed, not stepped through

    const std::vector<std::pair<MenuPanel::ButtonId, juce::String>> steps {
        { MenuPanel::nextPreset, "one" }, { MenuPanel::nextPreset, "two" },       { MenuPanel::nextPreset, "three" },
        { MenuPanel::nextPreset, "one" }, { MenuPanel::previousPreset, "three" }, { MenuPanel::previousPreset, "two" },
    };

    for (const auto& [button, name] : steps)
    {
        click (button);
        EXPECT_TRUE (showsName (name));
        EXPECT_EQ (juce::File (harness.processor().currentPresetPath).getFileNameWithoutExtension(), name);
    }

    EXPECT_TRUE (pumpUntil ([&] { return harness.tree ("A_x").toString() == "2"; })) << "the preset was loaded";
}

TEST_F (TopBarPresetTest, SaveAsSaveRenameAndNew)
{
    auto& editor = harness.editor();

    editor.menuHandler (PresetLibrary::savePresetId); // no current file: Save asks for one
    ASSERT_NE (editor.getFileChooser(), nullptr);
    editor.presetSaveAsChosen (presetFolder.getChildFile ("Keys/Bass"));
    const auto bass = presetFolder.getChildFile ("Keys/Bass.qdx");
    ASSERT_TRUE (bass.existsAsFile());
    EXPECT_TRUE (showsName ("Bass"));

    harness.processor().mainTree.setProperty ("A_x", 1, nullptr);
    editor.menuHandler (PresetLibrary::savePresetId);
    EXPECT_TRUE (bass.loadFileAsString().contains ("A_x=\"1\"")) << "Save writes over the current file";

    // Rename: the window, then a legal sibling name.
    editor.menuHandler (PresetLibrary::renameId);
    ASSERT_NE (editor.getRenameWindow(), nullptr);
    editor.getRenameWindow()->exitModalState (RenameWindow::cancelled);
    EXPECT_TRUE (pumpUntil ([&] { return editor.getRenameWindow() == nullptr; }));
    editor.renamePresetTo ("../Lead");
    const auto lead = presetFolder.getChildFile ("Keys/Lead.qdx");
    EXPECT_TRUE (lead.existsAsFile());
    EXPECT_FALSE (bass.exists());
    EXPECT_TRUE (showsName ("Lead"));

    // Save as onto another existing preset asks first.
    const auto other = writePreset ("Keys/Other.qdx", 7);
    const auto otherBefore = other.loadFileAsString();
    editor.presetSaveAsChosen (presetFolder.getChildFile ("Keys/Other"));
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus()) << "the overwrite question";
    pumpMessages (50);
    EXPECT_EQ (other.loadFileAsString(), otherBefore);
    EXPECT_TRUE (showsName ("Lead"));

    // A file that is no preset loads nothing and changes no name.
    const auto junk = UserFileSandbox::write (presetFolder.getChildFile ("junk.qdx"),
                                              "<!DOCTYPE x [<!ENTITY e SYSTEM \"/dev/zero\">]><x>&e;</x>");
    editor.presetFileChosen (junk);
    EXPECT_TRUE (showsName ("Lead"));
    EXPECT_EQ (harness.processor().currentPresetPath, lead.getFullPathName());

    // New: no current file, the scale initialised.
    ScaleKeys::writeKeySet (harness.processor().mainTree.getChildWithName (StateKeys::scaleTree), { 0, 3, 7 }, nullptr);
    editor.menuHandler (PresetLibrary::newPresetId);
    EXPECT_TRUE (showsName ("Preset Sequence"));
    EXPECT_TRUE (harness.processor().currentPresetPath.isEmpty());
    EXPECT_EQ (ScaleKeys::keySetOf (harness.processor().mainTree.getChildWithName (StateKeys::scaleTree)).size(), 12u);
}

TEST_F (TopBarPresetTest, AFailedSaveKeepsTheName)
{
    auto& editor = harness.editor();
    const auto locked = presetFolder.getChildFile ("Locked");
    locked.createDirectory();
    DeniedWrites denied (locked);
    editor.presetSaveAsChosen (locked.getChildFile ("Nope"));
    EXPECT_FALSE (locked.getChildFile ("Nope.qdx").exists());
    pumpMessages (50);
    EXPECT_EQ (topBar().getButton (MenuPanel::presetName).getButtonText(), "Preset Sequence");
    EXPECT_TRUE (harness.processor().currentPresetPath.isEmpty());
}

TEST_F (TopBarPresetTest, AFailedWriteIsToldUntilOkIsPressed)
{
    auto& editor = harness.editor();
    const auto folder = presetFolder.getChildFile ("Saved");
    const auto current = writePreset ("Saved/Current.qdx", 1);
    editor.presetFileChosen (current);
    ASSERT_TRUE (showsName ("Current"));
    const auto content = current.loadFileAsString();

    {
        FullDisk full;
        editor.menuHandler (PresetLibrary::savePresetId);
    }

    auto* message = editor.getFileProblemWindow();
    ASSERT_NE (message, nullptr);
    EXPECT_EQ (message->getTitle(), "The preset was not saved");
    EXPECT_TRUE (message->getReason().startsWith ("Cannot write the file")) << message->getReason();
    EXPECT_TRUE (message->isVisible());
    EXPECT_EQ (editor.getBlur().getParentComponent(), &editor) << "the backdrop keeps clicks off the panels";
    EXPECT_EQ (current.loadFileAsString(), content);
    EXPECT_EQ (UserFileSandbox::entriesOf (folder), juce::StringArray { "Current.qdx" });
    EXPECT_EQ (topBar().getButton (MenuPanel::presetName).getButtonText(), "Current");

    message->getOkButton().triggerClick();
    EXPECT_TRUE (pumpUntil ([&] { return editor.getFileProblemWindow() == nullptr; }));
    EXPECT_EQ (editor.getBlur().getParentComponent(), nullptr);

    // A preset folder whose parent is a file cannot be made: Save as Default
    // tells. A write that succeeds tells nothing.
    harness.processor().presetLocation = current.getChildFile ("sub").getFullPathName();
    editor.menuHandler (PresetLibrary::saveAsDefaultId);

    ASSERT_NE (editor.getFileProblemWindow(), nullptr);
    EXPECT_EQ (editor.getFileProblemWindow()->getTitle(), "The default preset was not saved");
    editor.closeFileProblem();
    harness.processor().presetLocation = presetFolder.getFullPathName();
    editor.renamePresetTo ("Renamed");
    EXPECT_EQ (editor.getFileProblemWindow(), nullptr);
    EXPECT_TRUE (folder.getChildFile ("Renamed.qdx").existsAsFile());
}

// The question reads like its answers (a row of the menu's own text, above a
// separator), and only a click answers "Overwrite": the item is never chosen
// by the menu itself, so neither Return nor the arrow keys reach it.
TEST (OverwriteQuestion, NamesTheFileAndOffersOverwriteOnlyToAClick)
{
    const auto menu = OverwriteQuestion::buildMenu (juce::File ("/a/Bass.qdx"));
    std::vector<juce::PopupMenu::Item> items;

    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        items.push_back (it.getItem());

    ASSERT_EQ (items.size(), 4u);
    EXPECT_EQ (items[0].text, "\"Bass.qdx\" already exists");
    EXPECT_NE (items[0].customComponent, nullptr) << "drawn in the text of the answers";
    EXPECT_FALSE (items[0].isSectionHeader);
    EXPECT_TRUE (items[1].isSeparator);
    EXPECT_EQ (std::make_pair (items[2].itemID, items[2].text),
               std::make_pair (static_cast<int> (OverwriteQuestion::overwriteId), juce::String ("Overwrite")));
    ASSERT_NE (items[2].customComponent, nullptr);
    EXPECT_FALSE (items[2].customComponent->isTriggeredAutomatically());
    EXPECT_EQ (std::make_pair (items[3].itemID, items[3].text),
               std::make_pair (static_cast<int> (OverwriteQuestion::cancelId), juce::String ("Cancel")));
    EXPECT_EQ (items[3].customComponent, nullptr);
}
