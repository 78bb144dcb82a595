// The framework's own file dialogs, which users get on a desktop without a
// file dialog program, shown by each module's hosted editor and used with
// real input through the X server of a desktop (a window manager moves the
// display's focus to each window it maps): "New Folder" in the save dialogs
// of presets and scales asks for a name in a field that shows and takes the
// keys, and "Create Folder" makes that folder where the dialog is; Escape
// closes a save dialog from its name field too, saving nothing; an existing
// file chosen in the save dialogs, by any path, is replaced only by a click on
// "Overwrite", and the framework's warning shows its sign whole.
#include "MenusOnScreen.h"
#include "UserFileSandbox.h"

#include <algorithm>

namespace
{
using namespace MenusOnScreen;
using namespace PresetFilesOnScreen;
using Area = ScreenCapture::Area;

// The framework's file dialog: 600 x 500, centred on the screen; "New Folder"
// is the first button of the row along its bottom, the name field lies above
// that row.
constexpr int dialogWidth = 600;
constexpr int dialogHeight = 500;
const juce::Point<int> newFolderButton { 40, dialogHeight - 23 };
const juce::Point<int> nameField { 300, dialogHeight - 74 };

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

// Pixels inside the dialog's name field (below the point clicked into it, at
// its top) unlike its empty right end: the name typed into it, and its caret.
int inkInNameField (const juce::Image& dialog)
{
    const juce::Rectangle<int> inside { 44, nameField.y + 4, dialogWidth - 94, 15 };
    const auto empty = dialog.getPixelAt (inside.getRight(), inside.getCentreY());
    int count = 0;

    for (int y = inside.getY(); y < inside.getBottom(); ++y)
        for (int x = inside.getX(); x < inside.getRight(); ++x)
            if (dialog.getPixelAt (x, y) != empty)
                ++count;

    return count;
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

// Escape cancels the dialog from its name field as from anywhere else in it:
// with a name clicked into the field and typed there, Escape closes the
// dialog, and nothing is saved under that name or any other (a save would be
// written before the dialog goes).
TEST_P (FrameworkFileDialogs, EscapeFromTheNameFieldClosesTheDialogWithoutSaving)
{
    for (const auto& dialog : { presetSaveDialog(), scaleSaveDialog() })
    {
        SCOPED_TRACE (dialog.name);
        const auto saveDialog = openSaveDialog (*editor, dialog);
        ASSERT_TRUE (saveDialog.has_value()) << "the save dialog opens";
        const auto folderBefore = UserFileSandbox::entriesOf (dialog.folder);
        ASSERT_TRUE (HostedEditor::waitUntil ([&] { return hasTheKeys (*saveDialog); })) << "the dialog has the keys";

        const juce::Point<int> field { saveDialog->x + nameField.x, saveDialog->y + nameField.y };
        ASSERT_TRUE (HostedEditor::xdotool (
            { "mousemove", juce::String (field.x) + " " + juce::String (field.y), "click 1", "key ctrl+a" }));
        ASSERT_TRUE (HostedEditor::movePointerAway());
        const auto emptyField = pictureOf (*saveDialog);
        ASSERT_TRUE (emptyField.has_value());
        ASSERT_TRUE (HostedEditor::typeWord ("Unsaved"));
        EXPECT_TRUE (HostedEditor::waitUntil (
            [&]
            {
                const auto shown = pictureOf (*saveDialog);
                return shown.has_value() && inkInNameField (*shown) > inkInNameField (*emptyField) + 100;
            }))
            << "the typed name shows in the field";

        ASSERT_TRUE (HostedEditor::pressKeys ({ "Escape" }));
        ASSERT_TRUE (HostedEditor::waitUntil ([&] { return !windowIsShown (*saveDialog); }))
            << "Escape closes the dialog";
        EXPECT_EQ (UserFileSandbox::entriesOf (dialog.folder), folderBefore) << "nothing saved";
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

namespace
{
// The ways the save dialogs reach an existing file: picked in the dialog's
// list (a double click), or its name typed into the dialog's name field and
// confirmed with Return, with or without the extension. The first two bring
// the framework's warning "File already exists", the third the product's own
// question below the menu button the dialog was opened from.
enum class ExistingFile
{
    pickedInTheList,
    typedWithExtension,
    typedWithoutExtension
};

struct OverwriteCase
{
    ModuleFormat module;
    bool scales; // "Save Scale as..." rather than "Save Preset as..."
    ExistingFile path;
};

void PrintTo (const OverwriteCase& overwrite, std::ostream* out)
{
    *out << overwrite.module.name << (overwrite.scales ? " scales " : " presets ") << static_cast<int> (overwrite.path);
}

std::string overwriteCaseName (const testing::TestParamInfo<OverwriteCase>& info)
{
    const char* paths[] { "PickedInTheList", "TypedWithExtension", "TypedWithoutExtension" };
    return info.param.module.name + (info.param.scales ? "_Scale_" : "_Preset_")
           + paths[static_cast<int> (info.param.path)];
}

std::vector<OverwriteCase> everyOverwritePath()
{
    std::vector<OverwriteCase> cases;

    for (const auto& module : builtModules())
        for (const bool scales : { false, true })
            for (const auto path : { ExistingFile::pickedInTheList, ExistingFile::typedWithExtension,
                                     ExistingFile::typedWithoutExtension })
                cases.push_back ({ module, scales, path });

    return cases;
}

// The framework's file dialog: its list of files starts below the folder box
// (in the framework's layout, found from the dialog's top left).
const juce::Point<int> firstFileInTheList { 200, 100 };

// The dialog lists its folder's files once a thread of the framework has read
// them: the first row then shows a name, pixels unlike the row's empty end.
bool listShowsItsFirstFile (const Area& dialog)
{
    const auto picture = pictureOf (dialog);

    if (!picture.has_value())
        return false;

    const int row = firstFileInTheList.y;
    const auto empty = picture->getPixelAt (dialog.width - 60, row);
    int ink = 0;

    for (int y = row - 6; y <= row + 6; ++y)
        for (int x = 20; x < firstFileInTheList.x; ++x)
            if (picture->getPixelAt (x, y) != empty)
                ++ink;

    return ink >= 20;
}

// A file as it is on the disk: its bytes and its modification time.
struct FileAsItIs
{
    juce::MemoryBlock bytes;
    juce::Time modified;

    static FileAsItIs of (const juce::File& file) { return { readBytes (file), file.getLastModificationTime() }; }

    static juce::MemoryBlock readBytes (const juce::File& file)
    {
        juce::MemoryBlock bytes;
        file.loadFileAsData (bytes);
        return bytes;
    }

    bool operator== (const FileAsItIs& other) const { return bytes == other.bytes && modified == other.modified; }
};

// The warning's buttons, "Overwrite" then "Cancel", lie along its bottom. Their
// fill differs from the warning's background by a shade or not at all (it
// tells which button has the keyboard focus), their frames stand out: the rows
// that cross the upright sides of two frames, from the lowest up to the first
// that does not (the buttons' text or top). The middle of "Overwrite" there.
std::optional<juce::Point<int>> overwriteButtonOf (const Area& warning)
{
    const auto picture = pictureOf (warning);

    if (!picture.has_value())
        return std::nullopt;

    const auto background = picture->getPixelAt (4, picture->getHeight() / 2).getBrightness();
    const auto framesCrossed = [&] (int y)
    {
        std::vector<int> sides;
        bool onASide = false;

        for (int x = 4; x < picture->getWidth() - 4; ++x)
        {
            const bool frame = picture->getPixelAt (x, y).getBrightness() > background + 0.25f;

            if (frame && !onASide)
                sides.push_back (x);

            onASide = frame;
        }

        return sides.size() == 4 && sides[1] - sides[0] > 30 && sides[3] - sides[2] > 30 ? std::optional (sides)
                                                                                         : std::nullopt;
    };

    int lowest = picture->getHeight() - 4;

    while (lowest > picture->getHeight() / 2 && !framesCrossed (lowest).has_value())
        --lowest;

    const auto sides = framesCrossed (lowest);

    if (!sides.has_value())
        return std::nullopt;

    int highest = lowest;

    while (framesCrossed (highest - 1).has_value())
        --highest;

    return juce::Point<int> (warning.x + ((*sides)[0] + (*sides)[1]) / 2, warning.y + (lowest + highest) / 2);
}

// The warning's sign, its reddish pixels: their bounds in the picture.
std::optional<juce::Rectangle<int>> warningSignIn (const juce::Image& warning)
{
    std::optional<juce::Rectangle<int>> sign;

    for (int y = 0; y < warning.getHeight(); ++y)
    {
        for (int x = 0; x < warning.getWidth(); ++x)
        {
            const auto pixel = warning.getPixelAt (x, y);

            if (pixel.getRed() > pixel.getGreen() + 40 && pixel.getRed() > pixel.getBlue() + 40)
                sign = sign.has_value() ? sign->getUnion ({ x, y, 1, 1 }) : juce::Rectangle<int> (x, y, 1, 1);
        }
    }

    return sign;
}

// The product's question: a popup of the menus' colour in the editor's window;
// "Overwrite" is the middle of its three rows (question, Overwrite, Cancel),
// each 40 high, above its border of 2.
std::optional<juce::Rectangle<int>> productQuestionIn (HostedEditor& editor)
{
    const auto window = editor.screenArea().value_or (Area {});
    const auto question = colourBounds ({ window.x, window.y, window.width, window.height }, popupColour);
    return question.has_value() && question->getHeight() >= 100 ? question : std::nullopt;
}

class SaveOverExistingFile : public testing::TestWithParam<OverwriteCase>
{
protected:
    void SetUp() override
    {
        quendrilFolder.deleteRecursively();
        editor = openAtNaturalSize (GetParam().module);
        ASSERT_TRUE (editor->isOpen());
        ASSERT_TRUE (editor->waitForPicture (showsItsPanelsAtNaturalSize));
        existing = dialog.folder.getChildFile ("Second").withFileExtension (extension());
        ASSERT_TRUE (existing.getParentDirectory().createDirectory());
        ASSERT_TRUE (existing.replaceWithText ("the user's own file\n"));
    }

    void TearDown() override
    {
        editor.reset();
        quendrilFolder.deleteRecursively();
    }

    juce::String extension() const { return GetParam().scales ? ".fraxilscl" : ".qdx"; }

    bool goesToTheProductsQuestion() const { return GetParam().path == ExistingFile::typedWithoutExtension; }

    // Opens the save dialog and reaches the existing file by the case's path;
    // the framework's warning, or the area of the product's question.
    std::optional<Area> askAboutTheExistingFile()
    {
        const auto saveDialog = openSaveDialog (*editor, dialog);

        if (!saveDialog.has_value())
        {
            ADD_FAILURE() << "the save dialog opens";
            return std::nullopt;
        }

        // Which step did not happen, and the dialog as it was then.
        const auto failedAt = [&] (const char* step)
        {
            ADD_FAILURE() << step << " (see unanswered-save-dialog)";

            if (const auto shown = pictureOf (*saveDialog))
                keepPicture (*shown, "unanswered-save-dialog");

            return std::optional<Area>();
        };

        openDialog = *saveDialog;
        const auto withDialog = ScreenCapture::topLevelWindows();
        const auto at = [&] (juce::Point<int> inDialog)
        { return juce::String (saveDialog->x + inDialog.x) + " " + juce::String (saveDialog->y + inDialog.y); };

        if (GetParam().path == ExistingFile::pickedInTheList)
        {
            if (!HostedEditor::waitUntil ([&] { return listShowsItsFirstFile (*saveDialog); }))
                return failedAt ("the list shows the file");

            if (!HostedEditor::xdotool ({ "mousemove", at (firstFileInTheList), "click --repeat 2 1" }))
                return failedAt ("the double click on the file");
        }
        else
        {
            const auto typed = GetParam().path == ExistingFile::typedWithExtension
                                   ? existing.getFileName()
                                   : existing.getFileNameWithoutExtension();

            if (!HostedEditor::xdotool ({ "mousemove", at (nameField), "click 1", "key ctrl+a" })
                || !HostedEditor::typeWord (typed) || !HostedEditor::pressKeys ({ "Return" }))
                return failedAt ("the name typed");
        }

        if (!HostedEditor::movePointerAway())
            return failedAt ("the pointer moved away");

        if (goesToTheProductsQuestion())
        {
            std::optional<juce::Rectangle<int>> question;
            const auto editorWindow = editor->screenArea().value_or (Area {});
            HostedEditor::waitUntil (
                [&]
                {
                    question = productQuestionIn (*editor);
                    return question.has_value() && !windowIsShown (*saveDialog) && hasTheKeys (editorWindow);
                });
            return question.has_value() ? std::optional (
                       Area { question->getX(), question->getY(), question->getWidth(), question->getHeight() })
                                        : failedAt ("the product's question shows with the keys");
        }

        const auto warning = waitForNewWindow (withDialog);

        if (!warning.has_value())
            return failedAt ("the framework's warning shows");

        if (!HostedEditor::waitUntil ([&] { return hasTheKeys (*warning); }))
            return failedAt ("the warning has the keys");

        return warning;
    }

    bool questionIsShown (const Area& question)
    {
        return goesToTheProductsQuestion() ? productQuestionIn (*editor).has_value() : windowIsShown (question);
    }

    // The save dialog, when it is still open (the warning was answered
    // without an overwrite), is closed with Escape once it has the keys back.
    // The Escape that followed an answering key may itself still be on its
    // way to the dialog, and close it first: a second Escape, to a dialog that
    // is going, does nothing.
    bool closeTheDialog()
    {
        if (!openDialog.has_value())
            return true;

        const auto failedAt = [&] (const char* step)
        {
            ADD_FAILURE() << step << " (see unclosed-save-dialog)";

            if (const auto shown = pictureOf (*openDialog))
                keepPicture (*shown, "unclosed-save-dialog");

            return false;
        };

        if (!HostedEditor::waitUntil ([&] { return !windowIsShown (*openDialog) || hasTheKeys (*openDialog); }))
            return failedAt ("the dialog has the keys");

        if (windowIsShown (*openDialog) && !HostedEditor::pressKeys ({ "Escape" }))
            return failedAt ("the Escape");

        return HostedEditor::waitUntil ([&] { return !windowIsShown (*openDialog); }) || failedAt ("the dialog closes");
    }

    const juce::File quendrilFolder = presetFolder().getParentDirectory();
    const SaveDialog dialog = GetParam().scales ? scaleSaveDialog() : presetSaveDialog();
    juce::File existing;
    std::optional<Area> openDialog;
    std::unique_ptr<HostedEditor> editor;
};
} // namespace

// Every answer by key to the question before an existing file is replaced
// leaves the file as it was, its bytes and its time: Return, space and the
// keypad's Enter (each followed by Escape, which answers by then at the
// latest) and Escape alone. A click on "Overwrite" replaces it.
TEST_P (SaveOverExistingFile, OnlyAClickOnOverwriteReplacesTheFile)
{
    const struct
    {
        const char* name;
        juce::StringArray keys; // none: a click on "Overwrite"
    } answers[] { { "Return", { "Return", "Escape" } },
                  { "space", { "space", "Escape" } },
                  { "the keypad's Enter", { "KP_Enter", "Escape" } },
                  { "Escape", { "Escape" } },
                  { "a click on Overwrite", {} } };

    for (const auto& [name, keys] : answers)
    {
        SCOPED_TRACE (name);
        // An hour back, so that a write shows in the time as well.
        ASSERT_TRUE (existing.setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::hours (1)));
        const auto before = FileAsItIs::of (existing);

        const auto question = askAboutTheExistingFile();
        ASSERT_TRUE (question.has_value()) << "the question before the overwrite shows";

        if (keys.isEmpty())
        {
            std::optional<juce::Point<int>> overwrite;

            if (goesToTheProductsQuestion())
            {
                ASSERT_TRUE (HostedEditor::waitUntilMenuTakesClicks (juce::Time::getMillisecondCounter()));
                overwrite =
                    juce::Point<int> (question->x + question->width / 2, question->y + question->height - 2 - 40 - 20);
            }
            else
            {
                // Once the warning shows whole; its sign lies inside its box.
                HostedEditor::waitUntil ([&] { return (overwrite = overwriteButtonOf (*question)).has_value(); });
                const auto shown = pictureOf (*question);
                ASSERT_TRUE (shown.has_value());
                const auto sign = warningSignIn (*shown);
                ASSERT_TRUE (sign.has_value()) << "the warning shows its sign";
                EXPECT_TRUE (shown->getBounds().reduced (4).contains (*sign))
                    << "the sign at " << sign->toString() << " lies inside the box of "
                    << shown->getBounds().toString();
                keepPicture (*shown, "overwrite-warning-"
                                         + juce::String (testing::UnitTest::GetInstance()->current_test_info()->name())
                                               .fromLastOccurrenceOf ("/", false, false));
            }

            if (!overwrite.has_value())
                if (const auto unread = pictureOf (*question))
                    keepPicture (*unread, "overwrite-warning-unread");

            ASSERT_TRUE (overwrite.has_value()) << "the answer Overwrite shows (see overwrite-warning-unread)";
            ASSERT_TRUE (clickOnScreen (*overwrite));
            ASSERT_TRUE (HostedEditor::movePointerAway());
            EXPECT_TRUE (HostedEditor::waitUntil ([&] { return !(FileAsItIs::of (existing) == before); }))
                << "the click replaces the file";
            EXPECT_TRUE (HostedEditor::waitUntil ([&] { return !questionIsShown (*question); }));
            EXPECT_TRUE (closeTheDialog());
            continue;
        }

        ASSERT_TRUE (HostedEditor::pressKeys (keys));
        EXPECT_TRUE (HostedEditor::waitUntil ([&] { return !questionIsShown (*question); }))
            << "the keys answer the question";
        ASSERT_TRUE (closeTheDialog());
        EXPECT_TRUE (FileAsItIs::of (existing) == before) << "the file is as it was";
        EXPECT_EQ (UserFileSandbox::entriesOf (dialog.folder), juce::StringArray { existing.getFileName() })
            << "nothing else saved";
    }
}

INSTANTIATE_TEST_SUITE_P (BuiltModules, SaveOverExistingFile, testing::ValuesIn (everyOverwritePath()),
                          overwriteCaseName);
