// The framework's own file dialogs, which users get on a desktop without a
// file dialog program, shown by each module's hosted editor and used with
// real input through the X server of a desktop (a window manager moves the
// display's focus to each window it maps): "New Folder" in the save dialogs
// of presets and scales asks for a name in a field that shows and takes the
// keys, and "Create Folder" makes that folder where the dialog is.
#include "MenusOnScreen.h"
#include "NoDesktopFileDialog.h"
#include "UserFileSandbox.h"

#include <algorithm>

namespace
{
using namespace MenusOnScreen;
using namespace PresetFilesOnScreen;
using Area = ScreenCapture::Area;

// The framework's file dialog: 600 x 500, centred on the screen; "New Folder"
// is the first button of the row along its bottom.
constexpr int dialogWidth = 600;
constexpr int dialogHeight = 500;
const juce::Point<int> newFolderButton { 40, dialogHeight - 23 };

// Its "New Folder" prompt, laid out by the framework: the name field spans
// the middle eight tenths of its width, "Create Folder" is the first of the
// two buttons centred along its bottom.
const juce::Colour promptField (0xff1a1b1e);

juce::Point<int> createFolderButton (const Area& prompt)
{
    return { prompt.x + prompt.width / 2 - 48,
             prompt.y + juce::roundToInt (static_cast<float> (prompt.height) * 0.95f) - 20 };
}

bool sameArea (const Area& a, const Area& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// The windows on the screen now that were not among the earlier ones.
std::vector<Area> windowsBeyond (const std::vector<Area>& earlier)
{
    std::vector<Area> added;

    for (const auto& window : ScreenCapture::topLevelWindows())
        if (std::none_of (earlier.begin(), earlier.end(), [&] (const Area& old) { return sameArea (old, window); }))
            added.push_back (window);

    return added;
}

// Runs the message loop until exactly one new window shows (of the given
// size, when one is given) and gives it.
std::optional<Area> waitForNewWindow (const std::vector<Area>& earlier, std::optional<juce::Point<int>> size = {})
{
    std::optional<Area> found;
    HostedEditor::waitUntil (
        [&]
        {
            const auto added = windowsBeyond (earlier);
            found = added.size() == 1 ? std::optional (added.front()) : std::nullopt;
            return found.has_value() && (!size.has_value() || (found->width == size->x && found->height == size->y));
        });
    return found;
}

bool clickOnScreen (juce::Point<int> point)
{
    return HostedEditor::xdotool ({ "mousemove", juce::String (point.x) + " " + juce::String (point.y), "click", "1" });
}

std::optional<juce::Image> pictureOf (const Area& window)
{
    const auto pixels = ScreenCapture::captureArea (window);
    return pixels.has_value() ? std::optional (WindowShots::toImage (*pixels)) : std::nullopt;
}

// The prompt's name field: the rows that have the field's colour at both
// ends of the middle eight tenths of the prompt.
std::optional<juce::Rectangle<int>> nameFieldIn (const juce::Image& prompt)
{
    const int left = prompt.getWidth() / 10 + 3, right = prompt.getWidth() * 9 / 10 - 4;
    juce::Rectangle<int> rows;

    for (int y = 0; y < prompt.getHeight(); ++y)
        if (prompt.getPixelAt (left, y) == promptField && prompt.getPixelAt (right, y) == promptField)
            rows = rows.isEmpty() ? juce::Rectangle<int> (left, y, right - left, 1)
                                  : rows.getUnion ({ left, y, right - left, 1 });

    return rows.getHeight() >= 16 ? std::optional (rows) : std::nullopt;
}

// Runs the message loop until the prompt shows its name field whole (a window
// under load may show before all of it is painted); the picture and the field.
struct PromptPicture
{
    juce::Image picture;
    juce::Rectangle<int> field;
};

std::optional<PromptPicture> pictureWithNameField (const Area& prompt)
{
    std::optional<PromptPicture> shown;
    HostedEditor::waitUntil (
        [&]
        {
            if (const auto picture = pictureOf (prompt))
                if (const auto field = nameFieldIn (*picture))
                    shown = PromptPicture { *picture, *field };

            return shown.has_value();
        });
    return shown;
}

// Pixels of the field that are not its colour: the text typed into it.
int inkIn (const juce::Image& prompt, juce::Rectangle<int> field)
{
    int count = 0;

    for (int y = field.getY(); y < field.getBottom(); ++y)
        for (int x = field.getX(); x < field.getRight(); ++x)
            if (prompt.getPixelAt (x, y) != promptField)
                ++count;

    return count;
}

void keepPicture (const juce::Image& picture, const juce::String& name)
{
    const auto shots = juce::File (QUENDRIL_SCREENSHOT_DIR);
    shots.createDirectory();
    EXPECT_TRUE (WindowShots::writePng (picture, shots.getChildFile (name + ".png")));
}

// Where a save dialog is opened from: a menu of the editor and its item.
struct SaveDialog
{
    const char* name;
    juce::Point<float> menuButton;
    int item;
    juce::File folder; // where the dialog opens
};

SaveDialog presetSaveDialog()
{
    return { "Save Preset as...", presetCommandsButton, 3, presetFolder() };
}

SaveDialog scaleSaveDialog()
{
    const juce::Point<float> scaleMenuButton { 8.0f + 377.0f + 351.0f + 10.0f,
                                               static_cast<float> (ExpectedLayout::bottomPanelTop (0)) + 15.0f };
    return {
        "Save Scale as...", scaleMenuButton, 1,
        juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getChildFile ("Quendril/User Scale Folder")
    };
}

// The editor's menu opened with a click on its button, the item chosen with
// the arrow keys and Return; the dialog that opens.
std::optional<Area> openSaveDialog (HostedEditor& editor, const SaveDialog& dialog)
{
    const auto before = ScreenCapture::topLevelWindows();

    if (!editor.clickAt (dialog.menuButton) || !HostedEditor::movePointerAway()
        || !waitForNewWindow (before).has_value())
        return std::nullopt;

    juce::StringArray keys;

    for (int i = 0; i <= dialog.item; ++i)
        keys.add ("Down");

    keys.add ("Return");

    if (!HostedEditor::pressKeys (keys))
        return std::nullopt;

    // The menu may still show for a moment: the dialog is the new window of
    // its size.
    const auto opened = waitForNewWindow (before, juce::Point<int> (dialogWidth, dialogHeight));
    return opened.has_value() && opened->width == dialogWidth ? opened : std::nullopt;
}

// "New Folder" clicked in the dialog; the prompt that opens.
std::optional<Area> openNewFolderPrompt (const Area& dialog)
{
    const auto withDialog = ScreenCapture::topLevelWindows();

    if (!clickOnScreen ({ dialog.x + newFolderButton.x, dialog.y + newFolderButton.y })
        || !HostedEditor::movePointerAway())
        return std::nullopt;

    return waitForNewWindow (withDialog);
}

// A window manager hands the keys back to the dialog some time after the
// prompt above it has closed.
bool hasTheKeys (const Area& window)
{
    const auto focused = ScreenCapture::focusedWindowArea();
    return focused.has_value() && sameArea (*focused, window);
}

bool windowIsShown (const Area& window)
{
    const auto windows = ScreenCapture::topLevelWindows();
    return std::any_of (windows.begin(), windows.end(), [&] (const Area& shown) { return sameArea (shown, window); });
}

class FrameworkFileDialogs : public testing::TestWithParam<ModuleFormat>
{
protected:
    void SetUp() override
    {
        quendrilFolder.deleteRecursively();
        editor = openAtNaturalSize (GetParam());
        ASSERT_TRUE (editor->isOpen());
        ASSERT_TRUE (editor->waitForPicture (showsItsPanelsAtNaturalSize));
    }

    void TearDown() override
    {
        editor.reset();
        quendrilFolder.deleteRecursively();
    }

    const juce::File quendrilFolder = presetFolder().getParentDirectory();
    const NoDesktopFileDialog noDesktopDialog {
        juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("scratch")
    };
    std::unique_ptr<HostedEditor> editor;
};
} // namespace

// The name is typed as soon as the prompt shows, without a click into the
// field: the field shows and has the keys. "Create Folder", clicked or taken
// with Return, makes the folder in the dialog's folder; a name that reaches
// out of it ("../") makes its folder inside all the same. The dialog stays
// open for the save, and Escape then closes it without saving.
TEST_P (FrameworkFileDialogs, NewFolderMakesTheTypedFolderWhereTheDialogIs)
{
    const struct
    {
        SaveDialog dialog;
        const char* typed;
        const char* made;
        const char* outside;
        bool clickCreate;
    } cases[] { { presetSaveDialog(), "Loops", "Loops", "Loops", true },
                { scaleSaveDialog(), "../Modes", "..Modes", "Modes", false } };

    for (const auto& [dialog, typed, made, outside, clickCreate] : cases)
    {
        SCOPED_TRACE (dialog.name);
        const auto saveDialog = openSaveDialog (*editor, dialog);
        ASSERT_TRUE (saveDialog.has_value()) << "the save dialog opens";
        const auto folderBefore = UserFileSandbox::entriesOf (dialog.folder);
        const auto prompt = openNewFolderPrompt (*saveDialog);
        ASSERT_TRUE (prompt.has_value()) << "the name prompt opens";

        const auto promptShown = pictureWithNameField (*prompt);
        ASSERT_TRUE (promptShown.has_value()) << "the name field shows";
        const auto& empty = promptShown->picture;
        const auto& field = promptShown->field;
        const int inkBefore = inkIn (empty, field);

        ASSERT_TRUE (HostedEditor::typeWord (typed));
        EXPECT_TRUE (HostedEditor::waitUntil (
            [&]
            {
                const auto shown = pictureOf (*prompt);
                return shown.has_value() && inkIn (*shown, field) > inkBefore + 40;
            }))
            << "the typed name shows in the field";

        if (clickCreate)
            ASSERT_TRUE (clickOnScreen (createFolderButton (*prompt)));
        else
            ASSERT_TRUE (HostedEditor::pressKeys ({ "Return" }));

        EXPECT_TRUE (HostedEditor::waitUntil ([&] { return dialog.folder.getChildFile (made).isDirectory(); }))
            << "the folder is made";
        EXPECT_TRUE (HostedEditor::waitUntil ([&] { return !windowIsShown (*prompt); })) << "the prompt closes";
        auto expected = folderBefore;
        expected.add (made);
        expected.sort (false);
        EXPECT_EQ (UserFileSandbox::entriesOf (dialog.folder), expected) << "the one folder, nothing else";
        EXPECT_FALSE (dialog.folder.getSiblingFile (outside).exists()) << "nothing beside the dialog's folder";

        ASSERT_TRUE (windowIsShown (*saveDialog)) << "the dialog stays for the save";
        ASSERT_TRUE (HostedEditor::waitUntil ([&] { return hasTheKeys (*saveDialog); })) << "the dialog has the keys";
        ASSERT_TRUE (HostedEditor::pressKeys ({ "Escape" }));
        EXPECT_TRUE (HostedEditor::waitUntil ([&] { return !windowIsShown (*saveDialog); }))
            << "Escape closes the dialog";
        EXPECT_EQ (UserFileSandbox::entriesOf (dialog.folder), expected) << "nothing saved";
    }
}

INSTANTIATE_TEST_SUITE_P (BuiltModules, FrameworkFileDialogs, testing::ValuesIn (builtModules()), formatName);

namespace
{
class FileDialogPictures : public testing::TestWithParam<float>
{
};

std::string storedScaleName (const testing::TestParamInfo<float>& scaleInfo)
{
    return "x" + std::to_string (juce::roundToInt (scaleInfo.param * 100.0f));
}
} // namespace

// The save dialog and its "New Folder" prompt with a typed name over the
// editor at each stored scale, kept in the build folder to look at.
TEST_P (FileDialogPictures, SaveDialogAndNewFolderPrompt)
{
    const float storedScale = GetParam();
    presetFolder().getParentDirectory().deleteRecursively();
    const NoDesktopFileDialog noDesktopDialog (
        juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("scratch"));
    HostedEditor editor (builtVst3Module().front(), storedScale);
    ASSERT_TRUE (editor.isOpen());
    ASSERT_TRUE (HostedEditor::movePointerAway());
    ASSERT_TRUE (editor.waitForPicture (
        [&] (const juce::Image& shown)
        { return std::abs (shown.getHeight() - juce::roundToInt (921.0f * storedScale)) <= 2; }));

    const auto dialog = openSaveDialog (editor, presetSaveDialog());
    ASSERT_TRUE (dialog.has_value());
    const auto prompt = openNewFolderPrompt (*dialog);
    ASSERT_TRUE (prompt.has_value());
    const auto promptShown = pictureWithNameField (*prompt);
    ASSERT_TRUE (promptShown.has_value());
    const auto& empty = promptShown->picture;
    const auto& field = promptShown->field;
    ASSERT_TRUE (HostedEditor::typeWord ("Loops"));
    ASSERT_TRUE (HostedEditor::waitUntil (
        [&]
        {
            const auto shown = pictureOf (*prompt);
            return shown.has_value() && inkIn (*shown, field) > inkIn (empty, field) + 40;
        }));

    const auto window = editor.screenArea().value_or (Area {});
    const auto area = onScreen (juce::Rectangle<int> (window.x, window.y, window.width, window.height)
                                    .getUnion ({ dialog->x, dialog->y, dialog->width, dialog->height })
                                    .expanded (20));
    const auto picture = pictureOf ({ area.getX(), area.getY(), area.getWidth(), area.getHeight() });
    ASSERT_TRUE (picture.has_value());
    keepPicture (*picture, "file-dialog-x" + juce::String (juce::roundToInt (storedScale * 100.0f)));

    ASSERT_TRUE (HostedEditor::pressKeys ({ "Escape" }));
    ASSERT_TRUE (HostedEditor::waitUntil ([&] { return !windowIsShown (*prompt); }));
    ASSERT_TRUE (HostedEditor::waitUntil ([&] { return hasTheKeys (*dialog); })) << "the dialog has the keys";
    ASSERT_TRUE (HostedEditor::pressKeys ({ "Escape" }));
    EXPECT_TRUE (HostedEditor::waitUntil ([&] { return !windowIsShown (*dialog); }));
    presetFolder().getParentDirectory().deleteRecursively();
}

INSTANTIATE_TEST_SUITE_P (StoredScales, FileDialogPictures, testing::Values (0.55f, 1.0f, 2.0f), storedScaleName);
