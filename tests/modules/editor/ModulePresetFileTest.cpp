// The top bar's preset files in each module's hosted editor, used with real
// pointer events: the ">" arrow steps over preset files that do not load, and
// a save into a folder that takes no writes is told in a message window that
// stays until its OK button is pressed, with every file and the preset as
// they were; a folder that the desktop cannot show is told in that message
// too. Also pictures of that message at the stored scales 0.55, 1 and 2,
// kept in the build folder to look at.
#include "PresetFilesOnScreen.h"
#include "ProgramsOnPath.h"
#include "StandInFileDialog.h"
#include "UserFileSandbox.h"

#include <filesystem>

namespace
{
using namespace PresetFilesOnScreen;
using Point = juce::Point<float>;

constexpr int savePresetItem = 2; // "New preset", "Open preset", "Save Preset", "Save Preset as...", ...
constexpr int savePresetAsItem = 3;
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

struct ShownMenu
{
    juce::Rectangle<int> bounds;
    juce::uint32 shownAt;
};

// The screen area where a top-bar button's menu of so many items shows: below
// the button, or above it when the screen has no room.
juce::Rectangle<int> menuSearchArea (HostedEditor& editor, Point button, int itemCount)
{
    const float scale = editor.scale();
    const auto centre = editor.screenPoint (button);
    const int menuHeight = juce::roundToInt (static_cast<float> (itemCount * menuItemHeight) * scale);
    return { centre.x - juce::roundToInt (160 * scale), centre.y - menuHeight - 80, juce::roundToInt (420 * scale),
             2 * menuHeight + 160 };
}

bool isMenuOf (HostedEditor& editor, int itemCount, const std::optional<juce::Rectangle<int>>& found)
{
    const int menuHeight = juce::roundToInt (static_cast<float> (itemCount * menuItemHeight) * editor.scale());
    return found.has_value() && std::abs (found->getHeight() - menuHeight) <= 10;
}

// Clicks a top-bar button and waits until its menu of so many items shows.
std::optional<ShownMenu> openMenu (HostedEditor& editor, Point button, int itemCount)
{
    const auto searched = menuSearchArea (editor, button, itemCount);
    std::optional<juce::Rectangle<int>> menu;

    if (!editor.clickAt (button)
        || !HostedEditor::waitUntil (
            [&] { return isMenuOf (editor, itemCount, menu = colourBounds (searched, menuBackground)); }))
        return std::nullopt;

    return ShownMenu { *menu, juce::Time::getMillisecondCounter() };
}

bool waitUntilMenuHasGone (HostedEditor& editor, Point button, int itemCount)
{
    const auto searched = menuSearchArea (editor, button, itemCount);
    return HostedEditor::waitUntil ([&]
                                    { return !isMenuOf (editor, itemCount, colourBounds (searched, menuBackground)); });
}

// Opens a top-bar button's menu, clicks one of its items once the menu takes
// clicks and waits until the menu has gone.
bool chooseItem (HostedEditor& editor, Point button, int itemCount, int item)
{
    const auto menu = openMenu (editor, button, itemCount);

    if (!menu.has_value())
        return false;

    const juce::Point<int> target { menu->bounds.getX() + menu->bounds.getWidth() / 3,
                                    menu->bounds.getY()
                                        + juce::roundToInt (
                                            (static_cast<float> (menuBorder)
                                             + static_cast<float> (menuItemHeight) * (static_cast<float> (item) + 0.5f))
                                            * editor.scale()) };

    return HostedEditor::waitUntilMenuTakesClicks (menu->shownAt)
           && HostedEditor::xdotool (
               { "mousemove", juce::String (target.x) + " " + juce::String (target.y), "click", "1" })
           && waitUntilMenuHasGone (editor, button, itemCount);
}

bool chooseCommand (HostedEditor& editor, int item)
{
    return chooseItem (editor, presetCommandsButton, commandCount, item);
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

// A first session: there is no preset folder yet. The preset list opens all
// the same, with one line that says the folder holds no presets. "Save Preset
// as..." opens its dialog in the preset folder, made for it, so the preset the
// user names there lands in the folder, and the list then offers it.
TEST_P (PresetFileGestures, AFirstSessionSavesItsFirstPresetInThePresetFolder)
{
    const auto quendrilFolder = presetFolder().getParentDirectory();
    quendrilFolder.deleteRecursively();
    const StandInFileDialog dialog (
        juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("dialog"), "First");

    auto editor = openSettled (GetParam(), 1.0f);
    EXPECT_FALSE (quendrilFolder.exists()) << "an instance and its editor make no folder";

    const auto emptyList = openMenu (*editor, presetNameButton, 1);
    EXPECT_TRUE (emptyList.has_value()) << "the preset list opens with its one line";

    if (emptyList.has_value())
    {
        ASSERT_TRUE (HostedEditor::waitUntilMenuTakesClicks (emptyList->shownAt));
        ASSERT_TRUE (editor->clickAt (ExpectedLayout::bottomPanelBackground (0)));
        ASSERT_TRUE (waitUntilMenuHasGone (*editor, presetNameButton, 1));
    }

    EXPECT_FALSE (quendrilFolder.exists()) << "a list makes no folder";

    editor->loadState (StateDocument().named ("Mine").setInPattern (0, "C_A_i10", 0.25));
    ASSERT_TRUE (HostedEditor::waitUntil ([&] { return editor->treeProperty ("C_A_i10").getDoubleValue() == 0.25; }));
    ASSERT_TRUE (chooseCommand (*editor, savePresetAsItem)) << "Save Preset as... chosen";
    ASSERT_TRUE (HostedEditor::waitUntil ([&] { return presetName (*editor) == "First"; })) << "saved";

    const auto opened = dialog.lastOpened();
    ASSERT_TRUE (opened.has_value());
    EXPECT_EQ (opened->folder.getFullPathName(), presetFolder().getFullPathName()) << "where the dialog opened";
    EXPECT_TRUE (presetFolder().getChildFile ("First.qdx").existsAsFile()) << "the preset lies in the preset folder";

    if (quendrilFolder.isDirectory())
    {
        EXPECT_EQ (UserFileSandbox::entriesOf (quendrilFolder), juce::StringArray { "Quendril Presets" })
            << "nothing beside the preset folder";
    }

    editor->loadState (StateDocument().named ("Other").setInPattern (0, "C_A_i10", 0.75));
    ASSERT_TRUE (HostedEditor::waitUntil ([&] { return presetName (*editor) == "Other"; }));
    EXPECT_TRUE (chooseItem (*editor, presetNameButton, 1, 0)) << "the list offers the preset";
    EXPECT_TRUE (HostedEditor::waitUntil ([&] { return presetName (*editor) == "First"; }));
    EXPECT_NEAR (editor->treeProperty ("C_A_i10").getDoubleValue(), 0.25, 1.0e-6) << "and loads it";
    quendrilFolder.deleteRecursively();
}

// A desktop without "xdg-open": "Open Preset Folder" and "Open Scale Folder"
// say so in the message window, which OK closes. The folder is made all the
// same, for the user to find where the message says.
TEST_P (PresetFileGestures, AFolderTheDesktopCannotShowIsTold)
{
    const Point scaleMenuButton { 8.0f + 377.0f + 351.0f + 10.0f,
                                  static_cast<float> (ExpectedLayout::bottomPanelTop (0)) + 5.0f + 10.0f };
    const auto documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
    const struct
    {
        const char* command;
        Point button;
        int itemCount, item;
        juce::File folder;
    } commands[] { { "Open Preset Folder", presetCommandsButton, commandCount, 6, presetFolder() },
                   { "Open Scale Folder", scaleMenuButton, 7, 5,
                     documents.getChildFile ("Quendril/User Scale Folder") } };

    documents.getChildFile ("Quendril").deleteRecursively();
    auto editor = openSettled (GetParam(), 1.0f);
    const ProgramsOnPath withoutOpener (juce::File::getSpecialLocation (juce::File::userHomeDirectory), { "xdotool" });

    for (const auto& [command, button, itemCount, item, folder] : commands)
    {
        SCOPED_TRACE (command);
        ASSERT_TRUE (chooseItem (*editor, button, itemCount, item));
        ASSERT_TRUE (HostedEditor::movePointerAway());
        std::optional<ShownMessage> message;
        EXPECT_TRUE (editor->waitForPicture ([&] (const juce::Image& shown)
                                             { return (message = findMessage (shown)).has_value(); }))
            << "the message shows";
        ASSERT_TRUE (message.has_value());
        EXPECT_TRUE (folder.isDirectory());
        const auto shots = juce::File (QUENDRIL_SCREENSHOT_DIR);
        shots.createDirectory();

        if (const auto shown = editor->capture())
            EXPECT_TRUE (WindowShots::writePng (
                shown->getClippedImage (message->panel.expanded (20)),
                shots.getChildFile ("folder-not-opened-" + juce::String (item) + "-" + GetParam().name + ".png")));

        const auto area = editor->screenArea();
        ASSERT_TRUE (area.has_value());
        ASSERT_TRUE (HostedEditor::xdotool (
            { "mousemove",
              juce::String (area->x + message->okButton.x) + " " + juce::String (area->y + message->okButton.y),
              "click", "1" }));
        ASSERT_TRUE (HostedEditor::movePointerAway());
        EXPECT_TRUE (
            editor->waitForPicture ([] (const juce::Image& shown) { return !findMessage (shown).has_value(); }))
            << "OK closes the message";
    }

    documents.getChildFile ("Quendril").deleteRecursively();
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

namespace
{
class EmptyPresetListPictures : public testing::TestWithParam<float>
{
};

// Pixels inside a menu that are not its background: the items' text.
int inkPixelsIn (const juce::Image& picture, juce::Rectangle<int> menu)
{
    const auto inside = menu.reduced (4);
    int count = 0;

    for (int y = inside.getY(); y < inside.getBottom(); ++y)
        for (int x = inside.getX(); x < inside.getRight(); ++x)
            if (picture.getPixelAt (x, y) != menuBackground)
                ++count;

    return count;
}
} // namespace

// The preset list of a first session at each stored scale: one line below the
// preset name, as tall as an item of the other menus at that scale and at least
// as wide as their minimum width, with its text drawn. The pictures are kept
// in the build folder to look at.
TEST_P (EmptyPresetListPictures, OneLineSaysTheFolderHoldsNoPresets)
{
    const float storedScale = GetParam();
    presetFolder().getParentDirectory().deleteRecursively();

    auto editor = openSettled (builtVst3Module().front(), storedScale);
    const auto list = openMenu (*editor, presetNameButton, 1);
    ASSERT_TRUE (list.has_value());
    const float scale = editor->scale();
    EXPECT_GE (list->bounds.getWidth(), juce::roundToInt (180.0f * scale) - 2);

    const auto topLeft = editor->screenPoint ({ 391.0f, 0.0f });
    const auto shown = list->bounds.getUnion ({ topLeft.x, topLeft.y, juce::roundToInt (337.0f * scale), 1 })
                           .expanded (juce::roundToInt (16.0f * scale));
    const auto line = list->bounds.translated (-shown.getX(), -shown.getY());
    std::optional<juce::Image> picture;
    EXPECT_TRUE (HostedEditor::waitUntil (
        [&]
        {
            const auto pixels =
                ScreenCapture::captureArea ({ shown.getX(), shown.getY(), shown.getWidth(), shown.getHeight() });

            if (pixels.has_value())
                picture = WindowShots::toImage (*pixels);

            return picture.has_value() && inkPixelsIn (*picture, line) > juce::roundToInt (100.0f * scale * scale);
        }))
        << "the line's text shows";

    ASSERT_TRUE (picture.has_value());
    const auto shots = juce::File (QUENDRIL_SCREENSHOT_DIR);
    shots.createDirectory();
    EXPECT_TRUE (WindowShots::writePng (
        *picture,
        shots.getChildFile ("empty-preset-list-x" + juce::String (juce::roundToInt (storedScale * 100.0f)) + ".png")));

    ASSERT_TRUE (HostedEditor::waitUntilMenuTakesClicks (list->shownAt));
    ASSERT_TRUE (editor->clickAt (ExpectedLayout::bottomPanelBackground (0)));
    EXPECT_TRUE (waitUntilMenuHasGone (*editor, presetNameButton, 1));
    EXPECT_FALSE (presetFolder().getParentDirectory().exists()) << "a list makes no folder";
}

INSTANTIATE_TEST_SUITE_P (StoredScales, EmptyPresetListPictures, testing::Values (0.55f, 1.0f, 2.0f), storedScaleName);
