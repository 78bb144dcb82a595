// The top bar: its layout, the preset name, the step-lock switch and what it
// writes when it goes off.
#include "EditorHarness.h"

namespace
{
// Counts the flags that exist and hold value, for every row letter up to the string's terminating
// zero and steps 0 to 15. Missing flags are not counted, so 0 here can mean either absent or
// nonzero.
int countFlags (const juce::ValueTree& tree, int value)
{
    int count = 0;

    for (const auto* letter = StateKeys::stepLockFlagRowLetters; *letter != 0; ++letter)
        for (int step = 0; step < 16; ++step)
            if (const auto* flag = tree.getPropertyPointer (StateKeys::stepLockFlagName (*letter, step));
                flag != nullptr && static_cast<int> (*flag) == value)
                ++count;

    return count;
}

// Counts every property change the tree it is attached to reports.
struct ChangeCounter : juce::ValueTree::Listener
{
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { ++changes; }
    int changes = 0;
};
} // namespace

// At 480 wide, the items go left to right with gaps of 8 (before the name and the menu button), 16
// (before undo and redo) and 32 (before the lock). The name is 209 wide. The step lock starts at
// 449 and takes the remaining 480 - 449 = 31.
TEST (MenuPanel, ItemsSitFromTheLeftAndTheLastGetsWhatIsLeft)
{
    MenuPanel menu;
    menu.setSize (480, 48);
    const std::array<std::pair<MenuPanel::ButtonId, juce::Rectangle<int>>, 7> expected { {
        { MenuPanel::previousPreset, { 0, 0, 32, 48 } },
        { MenuPanel::nextPreset, { 32, 0, 32, 48 } },
        { MenuPanel::presetName, { 72, 0, 209, 48 } },
        { MenuPanel::presetMenu, { 289, 0, 32, 48 } },
        { MenuPanel::undo, { 337, 0, 32, 48 } },
        { MenuPanel::redo, { 385, 0, 32, 48 } },
        { MenuPanel::stepLock, { 449, 0, 31, 48 } },
    } };

    for (const auto& [id, bounds] : expected)
        EXPECT_EQ (menu.getButton (id).getBounds(), bounds) << id;

    // At 300 wide, the preset menu button starting at 289 is cut to 11 pixels, and every item
    // after it gets width 0.
    menu.setSize (300, 48);
    EXPECT_EQ (menu.getButton (MenuPanel::presetMenu).getBounds(), juce::Rectangle<int> (289, 0, 11, 48));
    EXPECT_EQ (menu.getButton (MenuPanel::undo).getWidth(), 0);
    EXPECT_EQ (menu.getButton (MenuPanel::stepLock).getWidth(), 0);

    // Without an editor, the buttons show their defaults: the placeholder name, and undo and redo
    // disabled.
    EXPECT_EQ (menu.getButton (MenuPanel::undo).getTooltip(), "Undo");
    EXPECT_EQ (menu.getButton (MenuPanel::presetName).getButtonText(), "Preset Sequence");
    EXPECT_FALSE (menu.getButton (MenuPanel::undo).isEnabled());
    EXPECT_FALSE (menu.getButton (MenuPanel::redo).isEnabled());
    EXPECT_TRUE (menu.getButton (MenuPanel::stepLock).getClickingTogglesState());
}

TEST (MenuPanel, ShowsThePresetNameAndFollowsItsChanges)
{
    EditorHarness harness;
    harness.processor().setPresetName ("Night Drive");
    harness.openAndSettle();
    auto& name = harness.mainPanel().getMenuPanel().getButton (MenuPanel::presetName);

    EXPECT_TRUE (pumpUntil ([&] { return name.getButtonText() == "Night Drive"; })) << "bound 500 ms after opening";

    harness.processor().setPresetName ("Morning");
    EXPECT_TRUE (pumpUntil ([&] { return name.getButtonText() == "Morning"; }));

    // An empty name falls back to the placeholder text.
    harness.processor().setPresetName ({});
    EXPECT_TRUE (pumpUntil ([&] { return name.getButtonText() == "Preset Sequence"; }));
}

// Turning the switch off writes 0 into every step-lock flag 100 ms later,
// without undo; turning it on writes nothing; flags that hold 0 are left alone.
TEST (MenuPanel, StepLockSwitchClearsTheFlagsWhenTurnedOff)
{
    EditorHarness harness;
    auto& tree = harness.processor().mainTree;
    // The mode property is removed first, so the test sees opening the editor create it with 0.
    tree.removeProperty (StateKeys::stepLockMode, nullptr);
    auto& editor = harness.openAndSettle();
    auto& lock = harness.mainPanel().getMenuPanel().getButton (MenuPanel::stepLock);
    EXPECT_EQ (static_cast<int> (tree.getProperty (StateKeys::stepLockMode)), 0) << "created when missing";
    EXPECT_FALSE (lock.getToggleState());

    // One flag is set to 1 so that turning the lock on has a flag to leave alone. Afterwards, no
    // flag holds 0.
    tree.setProperty ("C_d7", 1, nullptr);
    lock.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return lock.getToggleState(); }));
    EXPECT_TRUE (editor.isStepLockModeOn());
    EXPECT_EQ (countFlags (tree, 0), 0) << "on writes nothing";

    harness.processor().undoManager.clearUndoHistory();
    lock.triggerClick();
    // The flags are written 100 ms after the click, hence the wait. The count of 224, all flags
    // holding 0, means 14 row letters of 16 steps each.
    ASSERT_TRUE (pumpUntil ([&] { return countFlags (tree, 0) == 224; }));
    EXPECT_FALSE (editor.isStepLockModeOn());
    EXPECT_FALSE (harness.processor().undoManager.canUndo()) << "neither the switch nor the flags are edits";

    // A second clear, with every flag already 0, must fire no property change on the tree.
    ChangeCounter counter;
    tree.addListener (&counter);
    harness.mainPanel().getMenuPanel().clearStepLockFlags();
    EXPECT_EQ (counter.changes, 0) << "flags that hold 0 stay untouched";
    tree.removeListener (&counter);
}

TEST (MenuPanel, WithoutAnEditorOrATreeTheButtonsDoNothing)
{
    MenuPanel menu;
    menu.setSize (480, 48);

    // Each button that has a click handler is clicked; buttons without one are skipped.
    for (int id = 0; id < MenuPanel::numButtons; ++id)
        if (auto& button = menu.getButton (static_cast<MenuPanel::ButtonId> (id)); button.onClick != nullptr)
            button.onClick();

    // Given an empty tree, clearing the flags has nothing to write, and the name keeps its
    // placeholder.
    menu.setMainTree ({});
    menu.clearStepLockFlags();
    EXPECT_EQ (menu.getButton (MenuPanel::presetName).getButtonText(), "Preset Sequence");
}
