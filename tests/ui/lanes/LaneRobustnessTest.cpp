// Popups that outlive their row or the editor, and state that changes under a
// drag: no crash, no assertion, no leak (run under the sanitizers too).
#include "LaneCtrlPanel.h"
#include "LaneCtrlPanel2.h"
#include "LaneTestSupport.h"
#include "StepRowMenu.h"

namespace
{
// Scans only the editor's direct children and returns the first call-out box, or null when none is
// open. The box appears only after the click has been handled, so callers poll for it through
// pumpUntil.
juce::CallOutBox* openCallOut (PluginEditor& editor)
{
    for (auto* child : editor.getChildren())
        if (auto* box = dynamic_cast<juce::CallOutBox*> (child))
            return box;

    return nullptr;
}
} // namespace

using LaneRobustness = LaneFixture;

TEST_F (LaneRobustness, ClosingTheEditorWithALaneMenuOpenLeavesNothingBehind)
{
    harness.showOnScreen();
    auto& button = row (pitchRow, 1).getLaneStrip().getMenuButton();
    clickNow (button);
    ASSERT_TRUE (pumpUntil ([&] { return openCallOut (*editor) != nullptr; }));
    auto* box = openCallOut (*editor);
    // The box's horizontal scale must equal the editor's scale factor, so the panel is drawn at
    // the same zoom as the editor that opened it.
    EXPECT_NEAR (box->getTransform().mat00, editor->getScale(), 1.0e-6f);
    // The lane strip's menu button must open a LaneCtrlPanel as the box's first child; the next
    // two checks read that child's size.
    ASSERT_NE (dynamic_cast<LaneCtrlPanel*> (box->getChildComponent (0)), nullptr);
    EXPECT_EQ (box->getChildComponent (0)->getBounds().getWidth(), 191);
    EXPECT_EQ (box->getChildComponent (0)->getHeight(), 343);

    // The editor closes while the box is still open, and pumping messages lets any deferred
    // teardown run. A box left behind would still count as a modal component.
    harness.close();
    pumpMessages (300);
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
}

TEST_F (LaneRobustness, ClosingTheEditorWithASectionMenuOpenLeavesNothingBehind)
{
    harness.showOnScreen();
    clickNow (section (holdRow).getHeader().getMenuButton());
    ASSERT_TRUE (pumpUntil ([&] { return openCallOut (*editor) != nullptr; }));
    auto* box = openCallOut (*editor);
    ASSERT_NE (dynamic_cast<LaneCtrlPanel2*> (box->getChildComponent (0)), nullptr);

    harness.close();
    pumpMessages (300);
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
}

TEST_F (LaneRobustness, DismissingALaneMenuReleasesItsButtonAfterwards)
{
    harness.showOnScreen();
    auto& button = section (gateRow).getHeader().getMenuButton();
    clickNow (button);
    ASSERT_TRUE (pumpUntil ([&] { return openCallOut (*editor) != nullptr; }));
    // Dismissing only starts the box's close. The button's toggle state is cleared on a later
    // message, so pumpUntil waits for it to drop.
    openCallOut (*editor)->dismiss();
    EXPECT_TRUE (button.getToggleState()) << "the button stays on while the menu closes";
    ASSERT_TRUE (pumpUntil ([&] { return !button.getToggleState(); }));
}

TEST_F (LaneRobustness, ClosingTheEditorWithThePlayDirectionWindowOrACellMenuOpen)
{
    harness.showOnScreen();
    row (gateRow, 2).getLaneSwitches().openDirectionWindow();
    auto& cells = *row (gateRow, 2).getStepButtons();
    // A right-button press on step 2 opens the cell menu, which counts as a modal component, while
    // the direction window opened above is still showing.
    cells.mouseDown (mouseAt (cells, cellPoint (cells, 2), juce::ModifierKeys::rightButtonModifier));
    auto& modal = *juce::ModalComponentManager::getInstance();
    ASSERT_TRUE (pumpUntil ([&] { return modal.getNumModalComponents() > 0; })) << "the cell menu is open";

    harness.close();
    // The editor is already gone, so any popup menu still active is dismissed explicitly before
    // waiting for the modal count to reach zero.
    juce::PopupMenu::dismissAllActiveMenus();
    EXPECT_TRUE (pumpUntil ([&] { return modal.getNumModalComponents() == 0; }));
}

TEST_F (LaneRobustness, StateChangesFromTheHostDuringADrag)
{
    expand (1);
    auto& sliders = *row (lengthRow, 0).getStepSliders();
    const auto down = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
    // The handlers read the global modifier state as well as the event, so it is set for the press
    // and cleared before the mouse up, as the fixture's helpers do.
    juce::ModifierKeys::currentModifiers = down;
    sliders.mouseDown (mouseAt (sliders, cellPoint (sliders, 1, 0.2f), down));

    // Mid-drag the host mutes lane 0, the pattern changes, and the processor reloads its own saved
    // state. pumpMessages lets the change notifications reach the sliders between drag events.
    processor().parameters.getParameter (LaneSwitchIds::mute[0])->setValueNotifyingHost (1.0f);
    sliders.mouseDrag (mouseAt (sliders, cellPoint (sliders, 2, 0.3f), down));
    processor().mainTree.setProperty (StateKeys::currentPattern, 3, nullptr);
    pumpMessages (60);
    sliders.mouseDrag (mouseAt (sliders, cellPoint (sliders, 3, 0.4f), down));

    juce::MemoryBlock state;
    processor().getStateInformation (state);
    processor().setStateInformation (state.getData(), (int) state.getSize());
    sliders.mouseDrag (mouseAt (sliders, cellPoint (sliders, 5, 0.4f), down));
    juce::ModifierKeys::currentModifiers = {};
    sliders.mouseUp (mouseAt (sliders, cellPoint (sliders, 5, 0.4f), {}));
    pumpMessages (600);

    auto& gate = *row (gateRow, 1).getStepButtons();
    juce::ModifierKeys::currentModifiers = down;
    gate.mouseDown (mouseAt (gate, cellPoint (gate, 0), down));
    // Lane 1 is muted while its gate row is being dragged; once the gesture ends, the row is
    // expected to become disabled.
    processor().parameters.getParameter (LaneSwitchIds::mute[1])->setValueNotifyingHost (1.0f);
    gate.mouseDrag (mouseAt (gate, cellPoint (gate, 4), down));
    juce::ModifierKeys::currentModifiers = {};
    gate.mouseUp (mouseAt (gate, cellPoint (gate, 4), {}));
    EXPECT_TRUE (pumpUntil ([&] { return !row (gateRow, 1).isEnabled(); }));
}
