// The top bar's preset files in each module's hosted editor, used with real
// pointer events: the ">" arrow steps over preset files that do not load, and
// a save into a folder that takes no writes is told in a message window that
// stays until its OK button is pressed, with every file and the preset as
// they were. Also pictures of that message at the stored scales 0.55, 1 and 2,
// kept in the build folder to look at.
#include "PresetFilesOnScreen.h"
#include "UserFileSandbox.h"

#include <filesystem>

namespace
{
using namespace PresetFilesOnScreen;
using Point = juce::Point<float>;

constexpr int savePresetItem = 2; // "New preset", "Open preset", "Save Preset", ...
constexpr int commandCount = 8;

const juce::Colour menuBackground (0xff40434a);
constexpr int menuBorder = 2;
constexpr int menuItemHeight = 40;

std::unique_ptr<HostedEditor> openSettled (const ModuleFormat& module, float storedScale)
{
    auto editor = std::make_unique<HostedEditor> (module, storedScale);
    EXPECT_TRUE (editor->isOpen());
    EXPECT_TRUE (HostedEditor::movePointerAway());
    const int height = juce::roundToInt (static_cast<float> (ExpectedLayout::logicalHeight (0, false)) * storedScale);
    EXPECT_TRUE (editor->waitForPicture ([height] (const juce::Image& shown)
                                         { return std::abs (shown.getHeight() - height) <= 2; }));
    return editor;
}

// Opens the menu of preset commands, clicks one of its items once the menu
// takes clicks and waits until the menu has gone.
bool chooseCommand (HostedEditor& editor, int item)
{
    const float scale = editor.scale();
    const auto button = editor.screenPoint (presetCommandsButton);
    const int menuHeight = juce::roundToInt (commandCount * menuItemHeight * scale);
    // The menu opens below the button, or above it when the screen has no room.
    const juce::Rectangle<int> searched (button.x - juce::roundToInt (24 * scale), button.y - menuHeight - 80,
                                         juce::roundToInt (260 * scale), 2 * menuHeight + 160);
    const auto isMenu = [&] (const std::optional<juce::Rectangle<int>>& found)
    { return found.has_value() && std::abs (found->getHeight() - menuHeight) <= 10; };
    std::optional<juce::Rectangle<int>> menu;

    if (!editor.clickAt (presetCommandsButton))
        return false;

    if (!HostedEditor::waitUntil ([&] { return isMenu (menu = colourBounds (searched, menuBackground)); }))
        return false;

    const auto menuShownAt = juce::Time::getMillisecondCounter();
    const juce::Point<int> target { menu->getX() + menu->getWidth() / 3,
                                    menu->getY()
                                        + juce::roundToInt (
                                            (static_cast<float> (menuBorder)
                                             + static_cast<float> (menuItemHeight) * (static_cast<float> (item) + 0.5f))
                                            * scale) };

    return HostedEditor::waitUntilMenuTakesClicks (menuShownAt)
           && HostedEditor::xdotool (
               { "mousemove", juce::String (target.x) + " " + juce::String (target.y), "click", "1" })
           && HostedEditor::waitUntil ([&] { return !isMenu (colourBounds (searched, menuBackground)); });
}

class PresetFileGestures : public testing::TestWithParam<ModuleFormat>
{
};
} // namespace

TEST_P (PresetFileGestures, TheArrowStepsOverPresetsThatDoNotLoad)
{
    const auto folder = presetFolder().getChildFile ("Skip test");
    folder.deleteRecursively();
    writePreset (folder.getChildFile ("1 first.qdx"), 0.25);
    ASSERT_TRUE (folder.getChildFile ("2 not xml.qdx").replaceWithText ("just some words"));
    const auto huge = writePreset (folder.getChildFile ("3 too large.qdx"), 0.5);
    std::filesystem::resize_file (huge.getFullPathName().toStdString(), 17 * 1024 * 1024);
    ASSERT_TRUE (
        folder.getChildFile ("4 no preset.qdx").replaceWithText ("<?xml version=\"1.0\"?>\n<Other a=\"1\"/>\n"));
    writePreset (folder.getChildFile ("5 last.qdx"), 0.75);

    auto editor = openSettled (GetParam(), 1.0f);

    ASSERT_TRUE (editor->clickAt (nextPresetButton));
    ASSERT_TRUE (HostedEditor::waitUntil ([&] { return presetName (*editor) == "1 first"; }));
    EXPECT_NEAR (editor->treeProperty ("C_A_i10").getDoubleValue(), 0.25, 1.0e-6);

    ASSERT_TRUE (editor->clickAt (nextPresetButton));
    EXPECT_TRUE (HostedEditor::waitUntil ([&] { return presetName (*editor) == "5 last"; }))
        << "one click passes the three files that do not load";
    EXPECT_NEAR (editor->treeProperty ("C_A_i10").getDoubleValue(), 0.75, 1.0e-6);

    ASSERT_TRUE (editor->clickAt (nextPresetButton));
    EXPECT_TRUE (HostedEditor::waitUntil ([&] { return presetName (*editor) == "1 first"; })) << "wraps to the first";
    presetFolder().getParentDirectory().deleteRecursively();
}

// The folder takes no writes: its write bits are off and, as tests run as
// root, which ignores them, the message thread (the one that writes) takes an
// ordinary user's file rights while the save runs (DeniedWrites).
TEST_P (PresetFileGestures, ASaveIntoAReadOnlyFolderIsToldAndChangesNothing)
{
    const auto folder = presetFolder().getChildFile ("Read only");
    folder.deleteRecursively();
    const auto current = writePreset (folder.getChildFile ("Current.qdx"), 0.25);
    const auto content = current.loadFileAsString();
    ::chmod (juce::File::getSpecialLocation (juce::File::userHomeDirectory).getFullPathName().toRawUTF8(), 0755);

    auto editor = openSettled (GetParam(), 1.0f);
    ASSERT_TRUE (editor->clickAt (nextPresetButton));
    ASSERT_TRUE (HostedEditor::waitUntil ([&] { return presetName (*editor) == "Current"; }));
    editor->loadState (StateDocument().named ("Current").setInPattern (0, "C_A_i10", 0.5));
    ASSERT_TRUE (HostedEditor::waitUntil ([&] { return editor->treeProperty ("C_A_i10").getDoubleValue() == 0.5; }));

    std::optional<ShownMessage> message;
    {
        DeniedWrites denied (folder);
        ASSERT_TRUE (chooseCommand (*editor, savePresetItem)) << "Save Preset chosen";
        ASSERT_TRUE (HostedEditor::movePointerAway());
        EXPECT_TRUE (editor->waitForPicture ([&] (const juce::Image& shown)
                                             { return (message = findMessage (shown)).has_value(); }))
            << "the message shows";
    }

    ASSERT_TRUE (message.has_value());
    EXPECT_GT (message->panel.getHeight(), 150);
    EXPECT_EQ (current.loadFileAsString(), content) << "the file is as it was";
    EXPECT_EQ (UserFileSandbox::entriesOf (folder), juce::StringArray { "Current.qdx" }) << "no other file";
    EXPECT_EQ (presetName (*editor), "Current");
    EXPECT_NEAR (editor->treeProperty ("C_A_i10").getDoubleValue(), 0.5, 1.0e-6) << "the state is as it was";

    // Clicks beside the message reach nothing under it; OK closes it.
    ASSERT_TRUE (editor->clickAt (nextPresetButton));
    ASSERT_TRUE (HostedEditor::movePointerAway());
    // Nothing is to come of the click: the loop runs a while for it to show.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (500);
    EXPECT_EQ (presetName (*editor), "Current") << "the arrow under the backdrop took no click";
    ASSERT_TRUE (editor->capture().has_value());
    EXPECT_TRUE (findMessage (*editor->capture()).has_value()) << "still shown";

    const auto area = editor->screenArea();
    ASSERT_TRUE (area.has_value());
    ASSERT_TRUE (HostedEditor::xdotool (
        { "mousemove",
          juce::String (area->x + message->okButton.x) + " " + juce::String (area->y + message->okButton.y), "click",
          "1" }));
    EXPECT_TRUE (editor->waitForPicture ([] (const juce::Image& shown) { return !findMessage (shown).has_value(); }))
        << "OK closes the message";
    EXPECT_EQ (current.loadFileAsString(), content);
    presetFolder().getParentDirectory().deleteRecursively();
}

INSTANTIATE_TEST_SUITE_P (BuiltModules, PresetFileGestures, testing::ValuesIn (builtModules()), formatName);

namespace
{
class FileProblemPictures : public testing::TestWithParam<float>
{
};

std::string storedScaleName (const testing::TestParamInfo<float>& scaleInfo)
{
    return "x" + std::to_string (juce::roundToInt (scaleInfo.param * 100.0f));
}
} // namespace

// The message of a failed save at each stored scale: centred, its panel as
// wide as the about window at that scale, the OK button inside it.
TEST_P (FileProblemPictures, MessageOfAFailedSave)
{
    const float storedScale = GetParam();
    const auto folder = presetFolder().getChildFile ("Read only");
    folder.deleteRecursively();
    writePreset (folder.getChildFile ("Current.qdx"), 0.25);
    ::chmod (juce::File::getSpecialLocation (juce::File::userHomeDirectory).getFullPathName().toRawUTF8(), 0755);

    auto editor = openSettled (builtVst3Module().front(), storedScale);
    ASSERT_TRUE (editor->clickAt (nextPresetButton));
    ASSERT_TRUE (HostedEditor::waitUntil ([&] { return presetName (*editor) == "Current"; }));

    std::optional<ShownMessage> message;
    std::optional<juce::Image> picture;
    {
        DeniedWrites denied (folder);
        ASSERT_TRUE (chooseCommand (*editor, savePresetItem));
        ASSERT_TRUE (HostedEditor::movePointerAway());
        EXPECT_TRUE (editor->waitForPicture (
            [&] (const juce::Image& shown)
            {
                picture = shown;
                return (message = findMessage (shown)).has_value();
            }));
    }

    ASSERT_TRUE (message.has_value());
    const float scale = editor->scale();
    EXPECT_NEAR (message->panel.getWidth(), 376.0f * scale, 3.0f);
    EXPECT_NEAR (message->panel.getCentreX(), picture->getWidth() / 2, 2);
    EXPECT_NEAR (message->panel.getCentreY(), picture->getHeight() / 2, 3.0f * scale + 2.0f);
    EXPECT_TRUE (message->panel.contains (message->okButton));

    const auto name = "file-problem-x" + juce::String (juce::roundToInt (storedScale * 100.0f));
    const auto shots = juce::File (QUENDRIL_SCREENSHOT_DIR);
    shots.createDirectory();
    EXPECT_TRUE (WindowShots::writePng (*picture, shots.getChildFile (name + ".png")));
    EXPECT_TRUE (
        WindowShots::writePng (picture->getClippedImage (message->panel.expanded (juce::roundToInt (20 * scale))),
                               shots.getChildFile (name + "-message.png")));
    presetFolder().getParentDirectory().deleteRecursively();
}

INSTANTIATE_TEST_SUITE_P (StoredScales, FileProblemPictures, testing::Values (0.55f, 1.0f, 2.0f), storedScaleName);
