// Keys that come after clicks on each module's hosted editor and its menus, on
// a desktop whose window manager moves the display's focus as windows come and
// go, with real input through the X server: a key acts on no control the user
// did not just aim at. Return after the next-preset arrow and the menu of
// preset commands loads nothing; Return after the preset name and that menu
// opens no preset list.
#include "MenusOnScreen.h"
#include "UserFileSandbox.h"

namespace
{
using namespace MenusOnScreen;
using namespace PresetFilesOnScreen;

class StrayKeys : public testing::TestWithParam<ModuleFormat>
{
protected:
    void SetUp() override
    {
        presetFolder().deleteRecursively();

        for (const auto& [name, pitch] : { std::pair { "First", 0.25 }, { "Second", 0.5 }, { "Third", 0.75 } })
        {
            const auto file = writePreset (presets.getChildFile (juce::String (name) + ".qdx"), pitch);
            files.emplace_back (file, file.loadFileAsString());
        }

        editor = openAtNaturalSize (GetParam());
        ASSERT_TRUE (editor->isOpen());
        ASSERT_TRUE (editor->waitForPicture (showsItsPanelsAtNaturalSize));
    }

    void TearDown() override
    {
        editor.reset();
        presetFolder().getParentDirectory().deleteRecursively();
    }

    void clickAndLookAway (juce::Point<float> control)
    {
        ASSERT_TRUE (editor->clickAt (control));
        ASSERT_TRUE (HostedEditor::movePointerAway());
    }

    void expectPresetFilesAsTheyWere()
    {
        EXPECT_EQ (UserFileSandbox::entriesOf (presets),
                   (juce::StringArray { "First.qdx", "Second.qdx", "Third.qdx" }));

        for (const auto& [file, content] : files)
            EXPECT_EQ (file.loadFileAsString(), content) << file.getFileName();
    }

    const juce::File presets = presetFolder().getChildFile ("Keys");
    std::vector<std::pair<juce::File, juce::String>> files;
    std::unique_ptr<HostedEditor> editor;
};
} // namespace

TEST_P (StrayKeys, ReturnAfterTheArrowAndTheCommandMenuLoadsNothing)
{
    clickAndLookAway (nextPresetButton);
    ASSERT_TRUE (HostedEditor::waitUntil ([&] { return presetName (*editor) == "First"; }));
    // The editor binds its panels to the loaded state shortly after the load;
    // the step-lock switch then adds its property, which the preset lacks.
    ASSERT_TRUE (HostedEditor::waitUntil ([&] { return editor->treeProperty ("A_x") != "(missing)"; }));
    const auto stateBefore = PluginStateChunk::toXml (PluginStateChunk::read (editor->plugin()))->toString();

    clickAndLookAway (presetCommandsButton);
    ASSERT_TRUE (editor->waitForPicture (commandMenuIn)) << "the menu of preset commands opens";
    ASSERT_TRUE (HostedEditor::pressKeys ({ "Escape" }));
    ASSERT_TRUE (editor->waitForPicture (noMenuIn)) << "Escape closes it";

    ASSERT_TRUE (HostedEditor::pressKeys ({ "Return", "Return" }));
    const auto after = pictureAfterTheKeys (*editor);
    EXPECT_TRUE (noMenuIn (after)) << "no menu opened";
    EXPECT_EQ (presetName (*editor), "First") << "no other preset loaded";
    EXPECT_TRUE (PluginStateChunk::toXml (PluginStateChunk::read (editor->plugin()))->toString() == stateBefore)
        << "the state is the user's";
    expectPresetFilesAsTheyWere();
}

TEST_P (StrayKeys, ReturnAfterThePresetNameAndTheCommandMenuOpensNoPresetList)
{
    const auto nameBefore = presetName (*editor);
    clickAndLookAway (presetNameButton);
    ASSERT_TRUE (editor->waitForPicture (presetListIn)) << "the preset list opens";
    // The click on the menu button closes the list, and only that.
    clickAndLookAway (presetCommandsButton);
    ASSERT_TRUE (editor->waitForPicture (noMenuIn));
    ASSERT_TRUE (HostedEditor::pressKeys ({ "Escape" }));

    ASSERT_TRUE (HostedEditor::pressKeys ({ "Return" }));
    const auto after = pictureAfterTheKeys (*editor);
    EXPECT_FALSE (presetListIn (after)) << "a preset list opened over the user's work";
    EXPECT_TRUE (noMenuIn (after));

    if (!noMenuIn (after))
    {
        ASSERT_TRUE (HostedEditor::pressKeys ({ "Escape" }));
        EXPECT_TRUE (editor->waitForPicture (noMenuIn));
    }

    EXPECT_EQ (presetName (*editor), nameBefore);
    expectPresetFilesAsTheyWere();
}

INSTANTIATE_TEST_SUITE_P (BuiltModules, StrayKeys, testing::ValuesIn (builtModules()), formatName);
