// The tooltip bar: the hovered control's tooltip, and the toggle that hides
// the bottom panel.
#include "EditorHarness.h"
#include "EditorLayout.h"

TEST (TooltipPanel, CreatesTheBottomPanelFlagWithoutAnUndoStepAndLaysOutItsTwoParts)
{
    juce::ValueTree tree (StateKeys::mainTree);
    juce::UndoManager undoManager;
    TooltipPanel panel (tree, undoManager);

    EXPECT_EQ (static_cast<int> (tree.getProperty (StateKeys::bottomPanelHidden)), 0);
    EXPECT_FALSE (undoManager.canUndo());
    EXPECT_FALSE (panel.getSettingsToggle().getToggleState());
    EXPECT_EQ (panel.getSettingsToggle().getName(), "Preset");
    EXPECT_EQ (panel.getTooltipLine().findColour (juce::Label::textColourId), juce::Colour (0x99ffffff));

    for (const auto& [height, lineY] : { std::pair { 32, 8 }, { 8, -4 }, { 33, 8 } })
    {
        panel.setSize (1142, height);
        EXPECT_EQ (panel.getTooltipLine().getBounds(), juce::Rectangle<int> (16, lineY, 1000, 16)) << height;
        EXPECT_EQ (panel.getSettingsToggle().getBounds(), juce::Rectangle<int> (999, 4, 128, 24));
    }
}

// The toggle shows "A_g" by the editor's rule and writes 0 or 1, whatever the
// value it found.
TEST (TooltipPanel, ToggleReadsAndWritesTheBottomPanelFlagByTheOneRule)
{
    juce::ValueTree tree (StateKeys::mainTree);
    juce::UndoManager undoManager;
    TooltipPanel panel (tree, undoManager);
    auto& toggle = panel.getSettingsToggle();

    for (const auto& [value, on] : { std::pair<juce::var, bool> { 2, true },
                                     { "1", true },
                                     { 0, false },
                                     { "abc", false },
                                     { -3, true },
                                     { 0.5, false } })
    {
        tree.setProperty (StateKeys::bottomPanelHidden, value, nullptr);
        EXPECT_TRUE (pumpUntil ([&] { return toggle.getToggleState() == on; })) << value.toString();
        EXPECT_EQ (toggle.getToggleState(), EditorLayout::bottomPanelHidden (tree)) << value.toString();
    }

    tree.setProperty (StateKeys::bottomPanelHidden, 2, nullptr);
    ASSERT_TRUE (pumpUntil ([&] { return toggle.getToggleState(); }));
    toggle.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return !toggle.getToggleState(); }));
    EXPECT_TRUE (tree.getProperty (StateKeys::bottomPanelHidden).isInt());
    EXPECT_EQ (static_cast<int> (tree.getProperty (StateKeys::bottomPanelHidden)), 0);

    undoManager.beginNewTransaction();
    toggle.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return toggle.getToggleState(); }));
    EXPECT_EQ (static_cast<int> (tree.getProperty (StateKeys::bottomPanelHidden)), 1);
    EXPECT_TRUE (undoManager.canUndo()) << "clicks are edits";

    undoManager.undo();
    EXPECT_TRUE (pumpUntil ([&] { return !toggle.getToggleState(); })) << "undo moves the toggle";
}

// In the editor a click hides the bottom panel and the window loses 161 units;
// a second click brings both back.
TEST (TooltipPanel, ToggleResizesTheEditor)
{
    EditorHarness harness (2.0f);
    auto& editor = harness.openAndSettle();
    auto& toggle = harness.mainPanel().getTooltipPanel().getSettingsToggle();
    ASSERT_EQ (editor.getHeight(), 1842);

    toggle.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return editor.getHeight() == 1520; }));
    EXPECT_FALSE (harness.mainPanel().getBottomPanel().isVisible());
    EXPECT_EQ (harness.mainPanel().getTooltipPanel().getY(), 728);

    toggle.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return editor.getHeight() == 1842; }));
    EXPECT_TRUE (harness.mainPanel().getBottomPanel().isVisible());
}

// With the editor on the screen and the pointer over a control, the line
// shows that control's tooltip; over nothing with a tooltip, nothing.
TEST (TooltipPanel, ShowsTheTooltipOfTheControlUnderThePointer)
{
    EditorHarness harness;
    auto& editor = harness.open();
    harness.showOnScreen ({ 20, 20 });
    ASSERT_TRUE (pumpUntil ([&] { return harness.isSetUp(); }));
    auto& line = harness.mainPanel().getTooltipPanel().getTooltipLine();

    // A pointer motion that the X connection has already read may wait for
    // the next event: now and then the pointer moves by a pixel and back.
    const auto lineShows = [&line] (juce::Point<int> pointer, const juce::String& text)
    {
        int checks = 0;

        return pumpUntil (
            [&]
            {
                if (line.getText() == text)
                    return true;

                if (++checks % 100 == 0)
                    movePointerTo (pointer + juce::Point<int> (1, 0)) && movePointerTo (pointer);

                return false;
            });
    };

    for (const auto& [button, tip] :
         { std::pair { MenuPanel::redo, "Redo" },
           { MenuPanel::previousPreset, "Previous preset." },
           { MenuPanel::stepLock, "Enable Step Locks. A locked step won't be affected by Random or Reset." } })
    {
        auto& target = harness.mainPanel().getMenuPanel().getButton (button);
        const auto centre = target.getScreenBounds().getCentre();
        ASSERT_TRUE (movePointerTo (centre));
        EXPECT_TRUE (lineShows (centre, tip)) << tip << ", shown: " << line.getText();
    }

    // The empty part of the top bar.
    const auto emptyPart = editor.localPointToGlobal (juce::Point<int> (300, 24));
    ASSERT_TRUE (movePointerTo (emptyPart));
    EXPECT_TRUE (lineShows (emptyPart, {}));

    // Away from the window the line stops looking, and starts again when the
    // pointer comes back.
    auto& redo = harness.mainPanel().getMenuPanel().getButton (MenuPanel::redo);
    ASSERT_TRUE (movePointerTo (redo.getScreenBounds().getCentre()));
    ASSERT_TRUE (lineShows (redo.getScreenBounds().getCentre(), "Redo"));
    ASSERT_TRUE (movePointerTo ({ 5, 5 }));
    EXPECT_TRUE (pumpUntil ([&line] { return !line.isPolling(); }));
    EXPECT_EQ (line.getText(), juce::String());

    ASSERT_TRUE (movePointerTo (redo.getScreenBounds().getCentre()));
    EXPECT_TRUE (lineShows (redo.getScreenBounds().getCentre(), "Redo"));
    EXPECT_TRUE (line.isPolling());
}
