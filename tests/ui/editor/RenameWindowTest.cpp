// The rename window: its layout, and the results of OK, Cancel, Return and
// Escape with and without a name.
#include "EditorHarness.h"

#include <optional>

namespace
{
// A rename window on the screen in its modal state, with the result it ends
// with.
struct ModalRename
{
    // Enters the modal state without taking focus and without deleting the window on dismissal.
    // The window is a member, so the callback's code can still be read after the window is
    // dismissed.
    ModalRename()
    {
        window.setBounds (100, 100, RenameWindow::width, RenameWindow::height);
        window.setVisible (true);
        window.enterModalState (false, juce::ModalCallbackFunction::create ([this] (int code) { result = code; }),
                                false);
    }

    // True once the modal callback has stored a result within pumpUntil's time limit.
    bool finishes()
    {
        return pumpUntil ([this] { return result.has_value(); });
    }

    RenameWindow window;
    std::optional<int> result;
};
} // namespace

TEST (RenameWindow, LaysOutTitleFieldAndButtons)
{
    RenameWindow window;
    window.setSize (292, 136);

    // For a width of 292, the field spans 12 + 268 + 12. Cancel takes 12..80 and OK takes
    // 104..280, leaving a 24-pixel gap between the two buttons.
    EXPECT_EQ (window.getNameEditor().getBounds(), juce::Rectangle<int> (12, 52, 268, 24));
    EXPECT_EQ (window.getCancelButton().getBounds(), juce::Rectangle<int> (12, 100, 68, 24));
    EXPECT_EQ (window.getOkButton().getBounds(), juce::Rectangle<int> (104, 100, 176, 24));
    EXPECT_EQ (window.getNameEditor().getTextToShowWhenEmpty(), "Enter New Preset Name");
    EXPECT_EQ (window.getOkButton().getButtonText(), "OK");
    EXPECT_EQ (window.getCancelButton().getButtonText(), "Cancel");

    window.setSize (292, 100);
    // At a height of 100 the buttons collapse to zero height instead of overlapping the field.
    EXPECT_EQ (window.getOkButton().getHeight(), 0) << "no room left for the buttons";
    EXPECT_EQ (window.getCancelButton().getHeight(), 0);
}

TEST (RenameWindow, ConfirmsOnlyWithAName)
{
    struct Case
    {
        const char* name;
        bool viaReturn;
        int result;
    };

    // An empty name pressed with OK ends as cancelled. Any non-empty name confirms, whether by OK
    // or by Return.
    for (const auto& c : { Case { "", false, RenameWindow::cancelled }, Case { "a", false, RenameWindow::confirmed },
                           Case { "Bass Line 2", true, RenameWindow::confirmed } })
    {
        SCOPED_TRACE (c.name);
        ModalRename rename;
        rename.window.getNameEditor().setText (c.name);

        if (c.viaReturn)
            rename.window.getNameEditor().keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        else
            rename.window.getOkButton().triggerClick();

        ASSERT_TRUE (rename.finishes());
        EXPECT_EQ (*rename.result, c.result);
        // The typed text is read back even when the window was cancelled, as for the empty case.
        EXPECT_EQ (rename.window.getNewName(), c.name);
    }
}

TEST (RenameWindow, ReturnWithoutANameKeepsItOpenAndEscapeOrCancelEndIt)
{
    ModalRename rename;
    auto& field = rename.window.getNameEditor();

    // Return on an empty field must neither end the modal state nor report a result.
    field.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_TRUE (rename.window.isCurrentlyModal());
    EXPECT_FALSE (rename.result.has_value());

    field.setText ("Lead");
    EXPECT_FALSE (field.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey))) << "the field passes Escape on";
    auto& asComponent = static_cast<juce::Component&> (rename.window); // keys reach the window as a component
    // Called through the Component reference so that the window's own key handler runs, not the
    // field's.
    EXPECT_TRUE (asComponent.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    ASSERT_TRUE (rename.finishes());
    EXPECT_EQ (*rename.result, RenameWindow::cancelled);

    ModalRename cancelled;
    cancelled.window.getNameEditor().setText ("Lead");
    cancelled.window.getCancelButton().triggerClick();
    ASSERT_TRUE (cancelled.finishes());
    EXPECT_EQ (*cancelled.result, RenameWindow::cancelled);
}

TEST (RenameWindow, LetsGoOfTheFocusSoTheHintShows)
{
    ModalRename rename;
    auto& field = rename.window.getNameEditor();
    // Something in the window gives the focus away again after it is grabbed, so the test waits
    // until no component holds the keyboard focus.
    field.grabKeyboardFocus();
    EXPECT_TRUE (pumpUntil ([] { return juce::Component::getCurrentlyFocusedComponent() == nullptr; }));
    EXPECT_FALSE (field.hasKeyboardFocus (true));
    // Ends the modal state before the window is destroyed at the end of the scope.
    rename.window.exitModalState (0);
}

// The editor opens it over itself and hands the typed name on confirmation;
// a cancelled or abandoned window hands nothing.
TEST (RenameWindow, EditorHandsOnTheConfirmedName)
{
    EditorHarness harness;
    auto& editor = harness.open();
    harness.showOnScreen ({ 40, 30 });
    std::optional<juce::String> renamed;

    editor.openRenameWindow ([&] (const juce::String& name) { renamed = name; });
    auto* window = editor.getRenameWindow();
    ASSERT_NE (window, nullptr);
    // The window sits 550 and 60 pixels into the editor on screen, at the 292 by 136 size tested
    // above.
    EXPECT_EQ (window->getScreenBounds(),
               juce::Rectangle<int> (editor.getScreenX() + 550, editor.getScreenY() + 60, 292, 136));
    EXPECT_TRUE (window->isCurrentlyModal());

    window->getNameEditor().setText ("Verse");
    window->getOkButton().triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return renamed.has_value(); }));
    EXPECT_EQ (*renamed, "Verse");
    // The editor drops its window asynchronously, so the test pumps until the pointer is null.
    EXPECT_TRUE (pumpUntil ([&] { return editor.getRenameWindow() == nullptr; })) << "deleted after its answer";

    renamed.reset();
    editor.openRenameWindow ([&] (const juce::String& name) { renamed = name; });
    editor.getRenameWindow()->getNameEditor().setText ("Chorus");
    editor.getRenameWindow()->getCancelButton().triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return editor.getRenameWindow() == nullptr; }));
    // Cancelling with text typed in the field must still not call the callback.
    EXPECT_FALSE (renamed.has_value());
}
