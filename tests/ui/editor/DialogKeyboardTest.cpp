// The keyboard while a window of the editor asks the user something, with the
// editor on the screen: the keys that its window gets go to the message of a
// failed file operation, whichever component the framework thinks has the
// focus, while other windows keep theirs; the focus comes back to the editor,
// which holds it (no control of it takes the keyboard), when the message
// closes. A popup menu keeps the keys with the editor's window when that window
// gets the focus back while the menu is open.
#include "EditorHarness.h"

namespace
{
struct OnScreenEditor
{
    OnScreenEditor()
    {
        harness.openAndSettle();
        harness.showOnScreen ({ 40, 30 });

        // The window takes the display's focus, and the test waits until the
        // window has heard so: the framework gives the focus to the editor
        // itself when it does, which would undo a focus the test set before.
        // On a desktop the window manager activates the window on request.
        juce::Component::unfocusAllComponents();
        window().toFront (true);
        EXPECT_TRUE (pumpUntil ([this] { return editor().hasKeyboardFocus (true); }));
    }

    PluginEditor& editor() { return harness.editor(); }
    juce::ComponentPeer& window() { return *harness.editor().getPeer(); }
    AniButton& menuButton() { return harness.mainPanel().getMenuPanel().getButton (MenuPanel::presetMenu); }

    EditorHarness harness;
};
} // namespace

TEST (DialogKeyboard, TheMessageTakesTheKeysOfItsWindowOnlyAndGivesTheFocusBack)
{
    OnScreenEditor shown;
    auto& editor = shown.editor();
    auto& menuButton = shown.menuButton();
    menuButton.grabKeyboardFocus();
    ASSERT_TRUE (editor.hasKeyboardFocus (false)) << "a control passes the focus on to the editor";

    // Another instance's editor: a window of its own.
    juce::Component otherWindow;
    otherWindow.setBounds (1400, 30, 200, 100);
    otherWindow.addToDesktop (0);
    otherWindow.setVisible (true);

    shown.editor().showFileProblem ("The default preset was not saved",
                                    "cannot create a file in /x: Permission denied");
    auto* message = shown.editor().getFileProblemWindow();
    ASSERT_NE (message, nullptr);
    EXPECT_TRUE (message->hasKeyboardFocus (false));
    EXPECT_TRUE (menuButton.isCurrentlyBlockedByAnotherModalComponent());
    EXPECT_FALSE (otherWindow.isCurrentlyBlockedByAnotherModalComponent()) << "other windows go on";

    // The framework hands the focus back to the component that had it when its
    // window gets the display's focus again; a key that comes then still
    // reaches the message, and Return presses no button beneath it.
    editor.grabKeyboardFocus();
    EXPECT_TRUE (shown.window().handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_TRUE (pumpUntil ([&] { return shown.editor().getFileProblemWindow() == nullptr; }));
    EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus()) << "no menu opened beneath the message";
    EXPECT_TRUE (editor.hasKeyboardFocus (false)) << "the focus is back";
    EXPECT_FALSE (menuButton.isCurrentlyBlockedByAnotherModalComponent());

    shown.editor().showFileProblem ("The default preset was not saved",
                                    "cannot create a file in /x: Permission denied");
    EXPECT_TRUE (shown.window().handleKeyPress (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_TRUE (pumpUntil ([&] { return shown.editor().getFileProblemWindow() == nullptr; }));
    EXPECT_TRUE (editor.hasKeyboardFocus (false));
}

TEST (DialogKeyboard, AMenuLeavesTheFocusWithTheWindowThatGetsItBack)
{
    OnScreenEditor shown;
    auto& menuButton = shown.menuButton();
    ASSERT_TRUE (shown.window().isFocused());

    std::optional<int> chosen;
    juce::PopupMenu menu;
    menu.addItem (1, "Overwrite");
    menu.addItem (2, "Cancel");
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&menuButton),
                        [&] (int result) { chosen = result; });
    auto* menuWindow = juce::Component::getCurrentlyModalComponent();
    ASSERT_NE (menuWindow, nullptr);
    ASSERT_TRUE (menuWindow->isOnDesktop());

    // As when a dialog of its own has closed and the editor's window gets the
    // focus back while the menu is open.
    shown.window().handleFocusGain();
    EXPECT_TRUE (shown.window().isFocused()) << "the menu, which drops keys, did not take the display's focus";
    EXPECT_FALSE (menuWindow->getPeer()->isFocused());

    EXPECT_TRUE (shown.window().handleKeyPress (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_TRUE (pumpUntil ([&] { return chosen.has_value(); }));
    EXPECT_EQ (chosen.value_or (-1), 0) << "Escape reached the menu";
}
