// The windows of each module's hosted editor that ask the user something take
// the keyboard while they are shown, with real key presses through the X
// server of a desktop (a window manager moves the display's focus to each
// window it maps and back when the window goes): the message of a failed
// "Save as Default", the rename window and the question before a rename
// replaces another preset. Return and Escape act on the window and reach
// nothing beneath it; once the window has closed, keys reach no control
// either. Return never answers "Overwrite", not even while the pointer rests
// on it: only a click does.
#include "MenuTextOnScreen.h"
#include "MenusOnScreen.h"
#include "UserFileSandbox.h"

namespace
{
using namespace MenusOnScreen;
using namespace PresetFilesOnScreen;
using Point = juce::Point<float>;

// Items of the menu of preset commands: "New preset", "Open preset", "Save
// Preset", "Save Preset as...", "Save as Default", "Rename", ...
constexpr int saveAsDefaultItem = 4;
constexpr int renameItem = 5;

// The rename window: a window of its own, 292 x 136 at (550, 60) of the
// editor, unscaled; its name field at (12, 52, 268, 24) inside it.
const Point renameWindowOrigin { 550.0f, 60.0f };
const Point nameField = renameWindowOrigin + Point (12.0f + 134.0f, 52.0f + 12.0f);

// The question before an overwrite below the menu button, less high than the
// menu of preset commands: its answers "Overwrite" and "Cancel" are its last
// two rows, each 40 high, above the menu's border of 2.
constexpr int answerHeight = 40;
constexpr int menuBorder = 2;

bool overwriteQuestionIn (const juce::Image& shown)
{
    const int height = popupExtentDown (shown, commandMenuColumn).height();
    return height >= 60 && height < commandMenuHeight - 60;
}

class DialogKeys : public testing::TestWithParam<ModuleFormat>
{
protected:
    void SetUp() override
    {
        presetFolder().deleteRecursively();
        first = writePreset (presets.getChildFile ("First.qdx"), 0.25);
        second = writePreset (presets.getChildFile ("Second.qdx"), 0.5);
        firstContent = first.loadFileAsString();
        secondContent = second.loadFileAsString();
        // An ordinary user's rights (DeniedWrites) still reach the preset folder.
        ::chmod (juce::File::getSpecialLocation (juce::File::userHomeDirectory).getFullPathName().toRawUTF8(), 0755);

        editor = openAtNaturalSize (GetParam());
        ASSERT_TRUE (editor->isOpen());
        ASSERT_TRUE (editor->waitForPicture (showsItsPanelsAtNaturalSize));
        const auto area = editor->screenArea();
        ASSERT_TRUE (area.has_value());
        renameWindowArea = { area->x + (int) renameWindowOrigin.x, area->y + (int) renameWindowOrigin.y, 292, 136 };
    }

    void TearDown() override
    {
        editor.reset();
        presetFolder().getParentDirectory().deleteRecursively();
    }

    // Also once the editor has closed.
    bool isTheRenameWindow (const ScreenCapture::Area& window) const
    {
        return window.x == renameWindowArea.x && window.y == renameWindowArea.y
               && window.width == renameWindowArea.width && window.height == renameWindowArea.height;
    }

    bool renameWindowIsOpen() const
    {
        const auto windows = ScreenCapture::topLevelWindows();
        return std::any_of (windows.begin(), windows.end(),
                            [this] (const ScreenCapture::Area& window) { return isTheRenameWindow (window); });
    }

    // The rename window has opened and has the display's keyboard focus: what
    // the user types goes to it.
    bool renameWindowHasTheKeyboard() const
    {
        const auto focused = ScreenCapture::focusedWindowArea();
        return focused.has_value() && isTheRenameWindow (*focused);
    }

    // Opens the rename window from the menu and types a name into its field,
    // clicked into first; the pointer stays there, or goes away.
    void typeIntoTheRenameWindow (const juce::String& name, bool pointerStays = false)
    {
        chooseCommand (renameItem);
        ASSERT_TRUE (HostedEditor::waitUntil ([&] { return renameWindowHasTheKeyboard(); }));
        ASSERT_TRUE (editor->clickAt (nameField));

        if (!pointerStays)
            ASSERT_TRUE (HostedEditor::movePointerAway());

        ASSERT_TRUE (HostedEditor::typeWord (name));
    }

    // Renames the first preset to the second's name and confirms it with
    // Return; the question before the overwrite opens.
    void renameOntoTheSecondPreset (bool pointerStays)
    {
        ASSERT_TRUE (editor->clickAt (nextPresetButton));
        ASSERT_TRUE (HostedEditor::waitUntil ([&] { return presetName (*editor) == "First"; }));
        typeIntoTheRenameWindow ("Second", pointerStays);
        ASSERT_TRUE (HostedEditor::pressKeys ({ "Return" }));
        ASSERT_TRUE (HostedEditor::waitUntil ([&] { return !renameWindowIsOpen(); }));
        ASSERT_TRUE (editor->waitForPicture (overwriteQuestionIn)) << "the question before the overwrite shows";
    }

    // The centre of the question's answer "Overwrite" (the picture is at
    // scale 1: its pixels are logical units).
    Point overwriteAnswer()
    {
        const auto shown = editor->capture();
        EXPECT_TRUE (shown.has_value());
        const int bottom = shown.has_value() ? popupExtentDown (*shown, commandMenuColumn).bottom : 0;
        return { static_cast<float> (commandMenuColumn) - 40.0f,
                 static_cast<float> (bottom - menuBorder - answerHeight - answerHeight / 2) };
    }

    // Opens the menu of preset commands with a click on its button and
    // chooses an item with the arrow keys and Return.
    void chooseCommand (int item)
    {
        ASSERT_TRUE (editor->clickAt (presetCommandsButton));
        ASSERT_TRUE (HostedEditor::movePointerAway());
        ASSERT_TRUE (editor->waitForPicture (commandMenuIn)) << "the menu of preset commands opens";
        juce::StringArray keys;

        for (int i = 0; i <= item; ++i)
            keys.add ("Down");

        keys.add ("Return");
        ASSERT_TRUE (HostedEditor::pressKeys (keys));
    }

    // The key that closed the window reached no control beneath it, and
    // neither does a Return now: the menu button, clicked last, opens nothing.
    void expectReturnToReachNoControl()
    {
        const auto before = editor->capture();
        ASSERT_TRUE (before.has_value());
        ASSERT_TRUE (noMenuIn (*before)) << "the key reached no control beneath the window";
        ASSERT_TRUE (HostedEditor::pressKeys ({ "Return" }));
        EXPECT_TRUE (noMenuIn (pictureAfterTheKeys (*editor))) << "Return opened a menu";
    }

    void expectPresetsAsTheyWere()
    {
        EXPECT_EQ (UserFileSandbox::entriesOf (presetFolder()), juce::StringArray { "Keys" });
        EXPECT_EQ (UserFileSandbox::entriesOf (presets), (juce::StringArray { "First.qdx", "Second.qdx" }));
        EXPECT_EQ (first.loadFileAsString(), firstContent);
        EXPECT_EQ (second.loadFileAsString(), secondContent);
    }

    const juce::File presets = presetFolder().getChildFile ("Keys");
    ScreenCapture::Area renameWindowArea;
    juce::File first, second;
    juce::String firstContent, secondContent;
    std::unique_ptr<HostedEditor> editor;
};
} // namespace

TEST_P (DialogKeys, TheMessageOfAFailedSaveAsDefaultTakesReturnAndEscape)
{
    const auto nameBefore = presetName (*editor);

    for (const auto* key : { "Return", "Escape" })
    {
        SCOPED_TRACE (key);

        {
            DeniedWrites denied (presetFolder());
            chooseCommand (saveAsDefaultItem);
            ASSERT_TRUE (
                editor->waitForPicture ([] (const juce::Image& shown) { return findMessage (shown).has_value(); }))
                << "the message of the failed save shows";
        }

        ASSERT_TRUE (HostedEditor::pressKeys ({ key }));
        EXPECT_TRUE (
            editor->waitForPicture ([] (const juce::Image& shown) { return !findMessage (shown).has_value(); }))
            << "the key closes the message";
        expectReturnToReachNoControl();
    }

    expectPresetsAsTheyWere();
    EXPECT_EQ (presetName (*editor), nameBefore);
}

TEST_P (DialogKeys, TheRenameWindowAndTheOverwriteQuestionTakeReturnAndEscape)
{
    ASSERT_TRUE (editor->clickAt (nextPresetButton));
    ASSERT_TRUE (HostedEditor::waitUntil ([&] { return presetName (*editor) == "First"; }));

    chooseCommand (renameItem);
    ASSERT_TRUE (HostedEditor::waitUntil ([&] { return renameWindowHasTheKeyboard(); }))
        << "the rename window opens with the keyboard";
    ASSERT_TRUE (HostedEditor::pressKeys ({ "Escape" }));
    EXPECT_TRUE (HostedEditor::waitUntil ([&] { return !renameWindowIsOpen(); })) << "Escape cancels the rename";
    expectReturnToReachNoControl();
    expectPresetsAsTheyWere();

    // A name typed into the field and confirmed with Return, with the pointer
    // gone from the editor: the name is another preset's, which asks first.
    typeIntoTheRenameWindow ("Second");
    ASSERT_TRUE (HostedEditor::pressKeys ({ "Return" }));
    ASSERT_TRUE (HostedEditor::waitUntil ([&] { return !renameWindowIsOpen(); }));
    ASSERT_TRUE (editor->waitForPicture (overwriteQuestionIn)) << "the question before the overwrite shows";
    ASSERT_TRUE (HostedEditor::pressKeys ({ "Escape" }));
    EXPECT_TRUE (editor->waitForPicture (noMenuIn)) << "Escape answers the question";
    expectReturnToReachNoControl();

    expectPresetsAsTheyWere();
    EXPECT_EQ (presetName (*editor), "First");
}

// A name confirmed with Return and a second Return out of habit, with the
// pointer resting on the answer "Overwrite" (the question opens at the field
// the user clicked into) and the answer lit: no file changes.
TEST_P (DialogKeys, ReturnTwiceOnTheQuestionBeforeAnOverwriteReplacesNothing)
{
    renameOntoTheSecondPreset (true);
    ASSERT_FALSE (HasFatalFailure());
    const auto overwrite = overwriteAnswer();
    ASSERT_TRUE (editor->pointAt (overwrite));
    ASSERT_TRUE (editor->waitForPicture ([&] (const juce::Image& shown)
                                         { return pixelAt (shown, 1.0f, overwrite) != popupColour; }))
        << "the answer under the pointer is lit";

    ASSERT_TRUE (HostedEditor::pressKeys ({ "Return", "Return" }));
    ASSERT_TRUE (HostedEditor::pressKeys ({ "Escape" }));
    EXPECT_TRUE (editor->waitForPicture (noMenuIn)) << "Escape, after the keys, answers the question";

    expectPresetsAsTheyWere();
    EXPECT_EQ (presetName (*editor), "First");
}

// The question names the file in the text of its answers, as large and as
// bright.
TEST_P (DialogKeys, TheQuestionBeforeAnOverwriteReadsLikeItsAnswers)
{
    renameOntoTheSecondPreset (false);
    ASSERT_FALSE (HasFatalFailure());
    const auto window = editor->screenArea().value_or (ScreenCapture::Area {});
    const auto question = colourBounds ({ window.x, window.y, window.width, window.height }, popupColour);
    ASSERT_TRUE (question.has_value());

    const auto lines = MenuTextOnScreen::textLinesIn (*question);
    ASSERT_EQ (lines.size(), 3u) << "the question and its answers Overwrite and Cancel";
    // Its quotes and the descender of "already" reach past the answers' line.
    EXPECT_GE (lines[0].height(), lines[2].height()) << "the question's text is as large as the answer Cancel's";
    EXPECT_NEAR (lines[0].brightest, lines[2].brightest, 16) << "and as bright";

    const auto shown = onScreen (question->expanded (40));
    const auto pixels =
        ScreenCapture::captureArea ({ shown.getX(), shown.getY(), shown.getWidth(), shown.getHeight() });
    ASSERT_TRUE (pixels.has_value());
    EXPECT_TRUE (WindowShots::writePng (
        WindowShots::toImage (*pixels),
        juce::File (QUENDRIL_SCREENSHOT_DIR).getChildFile ("overwrite-question-" + GetParam().name + ".png")));

    ASSERT_TRUE (HostedEditor::pressKeys ({ "Escape" }));
    EXPECT_TRUE (editor->waitForPicture (noMenuIn));
    expectPresetsAsTheyWere();
}

// A click on "Overwrite" is the answer that replaces the other preset.
TEST_P (DialogKeys, AClickOnOverwriteReplacesTheOtherPreset)
{
    renameOntoTheSecondPreset (false);
    ASSERT_FALSE (HasFatalFailure());
    ASSERT_TRUE (HostedEditor::waitUntilMenuTakesClicks (juce::Time::getMillisecondCounter()));
    ASSERT_TRUE (editor->clickAt (overwriteAnswer()));
    ASSERT_TRUE (HostedEditor::movePointerAway());

    EXPECT_TRUE (HostedEditor::waitUntil ([&] { return !first.exists() && presetName (*editor) == "Second"; }));
    EXPECT_TRUE (editor->waitForPicture (noMenuIn));
    EXPECT_EQ (UserFileSandbox::entriesOf (presets), juce::StringArray { "Second.qdx" });
    const auto renamed = juce::parseXML (second);
    ASSERT_NE (renamed, nullptr);
    EXPECT_EQ (renamed->getStringAttribute ("pname"), "Second");
    EXPECT_NE (second.loadFileAsString(), secondContent) << "the renamed preset replaced the other";
}

// The editor closes, and the instance goes, while a window that asks the user
// something is open.
TEST_P (DialogKeys, TheEditorClosesWhileADialogIsOpen)
{
    const std::vector<std::pair<const char*, std::function<void()>>> dialogs {
        { "the rename window",
          [&]
          {
              chooseCommand (renameItem);
              ASSERT_TRUE (HostedEditor::waitUntil ([&] { return renameWindowIsOpen(); }));
          } },
        { "the message of a failed save",
          [&]
          {
              DeniedWrites denied (presetFolder());
              chooseCommand (saveAsDefaultItem);
              ASSERT_TRUE (
                  editor->waitForPicture ([] (const juce::Image& shown) { return findMessage (shown).has_value(); }));
          } },
        { "the question before an overwrite",
          [&]
          {
              typeIntoTheRenameWindow ("Second");
              ASSERT_TRUE (HostedEditor::pressKeys ({ "Return" }));
              ASSERT_TRUE (editor->waitForPicture (overwriteQuestionIn));
          } },
    };

    for (const auto& [dialog, open] : dialogs)
    {
        SCOPED_TRACE (dialog);

        if (editor == nullptr)
            SetUp();

        ASSERT_TRUE (editor->clickAt (nextPresetButton));
        ASSERT_TRUE (HostedEditor::waitUntil ([&] { return presetName (*editor) == "First"; }));
        open();
        ASSERT_FALSE (HasFatalFailure()) << "the dialog opens";

        editor.reset();
        EXPECT_FALSE (renameWindowIsOpen()) << "the dialog went with the editor";
        expectPresetsAsTheyWere();
    }
}

// The window manager hands the keyboard to the host's window while a menu of
// the editor is open, as it does when a window of the plug-in's own closes or
// when the click that opened the menu reaches it after the editor: the user is
// still in the host, and the menu stays and takes the click on its item.
TEST_P (DialogKeys, AMenuStaysOpenWhileTheHostsWindowHasTheKeyboard)
{
    ASSERT_TRUE (editor->clickAt (nextPresetButton));
    ASSERT_TRUE (HostedEditor::waitUntil ([&] { return presetName (*editor) == "First"; }));
    ASSERT_TRUE (editor->clickAt (presetCommandsButton));
    const auto openedAt = juce::Time::getMillisecondCounter();
    ASSERT_TRUE (HostedEditor::movePointerAway());
    std::optional<juce::Image> menu;
    ASSERT_TRUE (editor->waitForPicture (
        [&] (const juce::Image& shown)
        {
            menu = shown;
            return commandMenuIn (shown);
        }));

    ASSERT_TRUE (
        HostedEditor::xdotool ({ "windowfocus", "--sync", juce::String (editor->editorWindow().nativeWindow()) }));

    // The item lights under the pointer once the editor has handled the
    // pointer's move, and the focus's move made before it.
    const Point rename { static_cast<float> (commandMenuColumn),
                         static_cast<float> (popupExtentDown (*menu, commandMenuColumn).top + menuBorder
                                             + renameItem * answerHeight + answerHeight / 2) };
    ASSERT_TRUE (editor->pointAt (rename));
    ASSERT_TRUE (editor->waitForPicture ([&] (const juce::Image& shown)
                                         { return pixelAt (shown, 1.0f, rename) != popupColour; }))
        << "the item under the pointer lights";
    ASSERT_TRUE (HostedEditor::waitUntilMenuTakesClicks (openedAt));
    ASSERT_TRUE (editor->clickAt (rename));
    ASSERT_TRUE (HostedEditor::waitUntil ([&] { return renameWindowHasTheKeyboard(); }))
        << "the click on the menu's item opens the rename window";
    ASSERT_TRUE (HostedEditor::pressKeys ({ "Escape" }));
    EXPECT_TRUE (HostedEditor::waitUntil ([&] { return !renameWindowIsOpen(); }));
    expectPresetsAsTheyWere();
}

INSTANTIATE_TEST_SUITE_P (BuiltModules, DialogKeys, testing::ValuesIn (builtModules()), formatName);
