// The pattern panel: the two rows of slots and the current pattern, MIDI
// pattern select, "Retrig", and the slots' copy, paste and clear menu.
#include "AsyncMenu.h"
#include "EditorHarness.h"
#include "NoteDispHandler.h"
#include "ParameterIds.h"

#include <map>

namespace
{
using Rect = juce::Rectangle<int>;

// Looks the panel up through the editor's main and bottom panels on every call, so after the
// editor is closed and reopened it returns the new editor's panel rather than one left over from
// the editor that was closed.
PatternPanel& patterns (EditorHarness& harness)
{
    return harness.mainPanel().getBottomPanel().getPatternPanel();
}

// A left click on a slot as the framework delivers it: the toggle flips, then
// the click action runs.
void leftClick (SnapButtonBase& slot)
{
    clickNow (slot);
}

// The notes a pattern plays in one bar, by note number, after switching to it.
std::map<int, int> notesOfPattern (EditorHarness& harness, int pattern)
{
    // Switches through the main tree's property, then waits until the processor's global data
    // reports the pattern, so the notes played below belong to it and not to the pattern before.
    auto& processor = harness.processor();
    processor.mainTree.setProperty (StateKeys::currentPattern, pattern, nullptr);
    EXPECT_TRUE (pumpUntil ([&] { return processor.globalData.currentPattern.get() == pattern; }));
    // This first bar is played and thrown away; only the second bar's note-ons are counted, keyed
    // by note number with how often each one sounded.
    harness.processorHarness().play (ProcessorHarness::samplesPerStep * 16, 512); // settle into the pattern
    std::map<int, int> counts;

    for (const auto& event : harness.processorHarness().play (ProcessorHarness::samplesPerStep * 16, 512))
        if (event.noteOn)
            ++counts[event.note];

    return counts;
}

// Copies only the snapshot's own properties into a set, so snapshots compare by their named values
// and their child trees play no part in the equality checks below.
juce::NamedValueSet propertiesOf (const juce::ValueTree& snapshot)
{
    juce::NamedValueSet properties;

    for (int i = 0; i < snapshot.getNumProperties(); ++i)
        properties.set (snapshot.getPropertyName (i), snapshot.getProperty (snapshot.getPropertyName (i)));

    return properties;
}
} // namespace

TEST (PatternPanel, LaysOutItsControlsAndBothRows)
{
    ProcessorHarness harness;
    auto& processor = harness.processor;
    // The panel is built with no editor around it; setAttachment links the controls to the
    // parameter tree before setSize triggers the layout checked below.
    PatternPanel panel (processor.mainTree, processor.undoManager, processor.globalData);
    panel.setAttachment (processor.parameters, processor.undoManager);
    panel.setSize (372, 153);

    EXPECT_EQ (panel.getPatternButton().getBounds(), Rect (27, 29, 317, 65));
    EXPECT_EQ (panel.getPatternButton2().getBounds(), Rect (42, 28, 286, 68));
    EXPECT_EQ (panel.getMidiSelectButton().getBounds(), Rect (17, 116, 82, 24));
    EXPECT_EQ (panel.getRetrigButton().getBounds(), Rect (103, 116, 66, 24));
    // The generate button (x 242, width 20) sits inside the knob's span of 238 to 318, and the
    // export item starts at 319, one pixel past the knob's end.
    EXPECT_EQ (panel.getBarSizeSlider().getBounds(), Rect (238, 116, 80, 24));
    EXPECT_EQ (panel.getGenerateButton().getBounds(), Rect (242, 116, 20, 24));
    EXPECT_EQ (panel.getMidiFileItem().getBounds(), Rect (319, 116, 36, 24));
    // Child order decides which component is drawn on top and gets the mouse, so the button must
    // be added after the knob to stay clickable over it.
    EXPECT_GT (panel.getIndexOfChildComponent (&panel.getGenerateButton()),
               panel.getIndexOfChildComponent (&panel.getBarSizeSlider()))
        << "the generate button lies over the knob";

    auto& grid = panel.getPatternButton();
    auto& keys = panel.getPatternButton2();

    // Each slot is 52 wide on a pitch of 53, leaving a one-pixel gap; slot 5 ends at 265 + 52 =
    // 317, the grid's width, and the second row, starting at y 33, ends at 65, the grid's height.
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ (grid.slot (i).getBounds(), Rect (53 * i, 0, 52, 32)) << i;
        EXPECT_EQ (grid.slot (i + 6).getBounds(), Rect (53 * i, 33, 52, 32)) << i;
    }

    // The keyboard row puts slots 0, 2, 4, 5, 7, 9 and 11 on the lower line, 42 apart, and the
    // other five on the upper line, each 22 to the right of the lower slot before it.
    const std::map<int, Rect> keyPlaces {
        { 0, { 0, 34, 34, 34 } },   { 2, { 42, 34, 34, 34 } },  { 4, { 84, 34, 34, 34 } },   { 5, { 126, 34, 34, 34 } },
        { 7, { 168, 34, 34, 34 } }, { 9, { 210, 34, 34, 34 } }, { 11, { 252, 34, 34, 34 } }, { 1, { 22, 0, 34, 34 } },
        { 3, { 64, 0, 34, 34 } },   { 6, { 148, 0, 34, 34 } },  { 8, { 190, 0, 34, 34 } },   { 10, { 232, 0, 34, 34 } }
    };

    for (const auto& [slot, place] : keyPlaces)
        EXPECT_EQ (keys.slot (slot).getBounds(), place) << slot;

    for (int i = 0; i < 12; ++i)
    {
        EXPECT_EQ (grid.slot (i).getButtonText(), juce::String (i + 1));
        EXPECT_EQ (static_cast<int> (grid.slot (i).getProperties()[PropertyNames::index]), i);
        // All twelve grid slots share radio group 1000, so turning one on turns the others off;
        // the index property and getSlotIndex tie each slot to its pattern number, counted from 0.
        EXPECT_EQ (grid.slot (i).getRadioGroupId(), 1000);
        EXPECT_EQ (keys.slot (i).getSlotIndex(), i);
    }

    using B = juce::Button;
    // Corner slots join only toward their row neighbour and the other row, while slot 3, inside
    // the top row, is expected to join on its left and right alone.
    EXPECT_EQ (grid.slot (0).getConnectedEdgeFlags(), B::ConnectedOnRight | B::ConnectedOnBottom);
    EXPECT_EQ (grid.slot (5).getConnectedEdgeFlags(), B::ConnectedOnLeft | B::ConnectedOnBottom);
    EXPECT_EQ (grid.slot (6).getConnectedEdgeFlags(), B::ConnectedOnRight | B::ConnectedOnTop);
    EXPECT_EQ (grid.slot (11).getConnectedEdgeFlags(), B::ConnectedOnLeft | B::ConnectedOnTop);
    EXPECT_EQ (grid.slot (3).getConnectedEdgeFlags(), B::ConnectedOnLeft | B::ConnectedOnRight);

    EXPECT_EQ (panel.getGenerateButton().findColour (juce::TextButton::textColourOnId), juce::Colour (0xff111111));
    EXPECT_EQ (panel.getMidiSelectButton().getProperties()[PropertyNames::outlinecolor].toString(), "ff737fbc");
    EXPECT_EQ (panel.getMidiSelectButton().getProperties()[PropertyNames::bgcolor].toString(), "ff121212");
}

TEST (PatternPanel, ExportLengthRunsFromOneTo128Bars)
{
    ProcessorHarness harness;
    PatternPanel panel (harness.processor.mainTree, harness.processor.undoManager, harness.processor.globalData);
    auto& knob = panel.getBarSizeSlider();
    EXPECT_EQ (knob.getValue(), 0.0) << "one bar whenever the panel is built";

    // The bar count doubles with each knob step, 2 to the power of the value: 0 gives 1, 3 gives
    // 8, 7 gives 128, and 9 is held at 128 rather than 512; the knob's text shows the same count.
    for (const auto& [value, bars] : { std::pair { 0.0, 1 }, { 1.0, 2 }, { 3.0, 8 }, { 7.0, 128 }, { 9.0, 128 } })
    {
        knob.setValue (value, juce::sendNotificationSync);
        EXPECT_EQ (panel.barsToRender(), bars) << value;
        EXPECT_EQ (knob.getTextFromValue (knob.getValue()), juce::String (bars)) << value;
    }
}

// A click on the slot labelled 5 selects pattern 4 as one undoable edit and
// the engine plays it; undo brings both rows back 100 ms later.
TEST (PatternPanel, SlotClickSelectsThePatternAsOneUndoStep)
{
    EditorHarness harness;
    harness.openAndSettle();
    auto& panel = patterns (harness);
    auto& processor = harness.processor();
    processor.undoManager.clearUndoHistory();
    ASSERT_EQ (panel.getPatternButton().getCurrentIndex(), 0);

    // The click writes currentPattern 4 to the tree at once, while the engine and the keyboard row
    // catch up only through later messages, hence the pumpUntil waits.
    leftClick (panel.getPatternButton().slot (4));
    EXPECT_EQ (static_cast<int> (harness.tree (StateKeys::currentPattern)), 4);
    EXPECT_TRUE (pumpUntil ([&] { return processor.globalData.currentPattern.get() == 4; })) << "the engine plays it";
    EXPECT_TRUE (pumpUntil ([&] { return panel.getPatternButton2().slot (4).getToggleState(); }))
        << "the other row follows";

    // A click on the slot already selected must add no action; if it did, the single undo below
    // would leave canUndo true.
    leftClick (panel.getPatternButton().slot (4)); // already selected: nothing changes
    EXPECT_TRUE (processor.undoManager.canUndo());
    ASSERT_TRUE (processor.undoManager.undo());
    EXPECT_EQ (static_cast<int> (harness.tree (StateKeys::currentPattern)), 0);
    EXPECT_FALSE (processor.undoManager.canUndo()) << "the selection was one step";
    // The rows show the undo only after messages are pumped: both rows must show slot 0 on, and
    // the grid must drop slot 4.
    EXPECT_TRUE (pumpUntil (
        [&]
        {
            return panel.getPatternButton().slot (0).getToggleState()
                   && panel.getPatternButton2().slot (0).getToggleState()
                   && !panel.getPatternButton().slot (4).getToggleState();
        }));
    EXPECT_TRUE (pumpUntil ([&] { return processor.globalData.currentPattern.get() == 0; }));
}

// Undo takes the selection back while the slot still shows it selected: a
// click on that slot then selects its pattern again.
TEST (PatternPanel, AClickOnTheSlotAnUndoJustLeftSelectsItAgain)
{
    EditorHarness harness;
    harness.openAndSettle();
    auto& slot = patterns (harness).getPatternButton().slot (4);
    auto& processor = harness.processor();

    leftClick (slot);
    ASSERT_EQ (static_cast<int> (harness.tree (StateKeys::currentPattern)), 4);
    ASSERT_TRUE (processor.undoManager.undo());
    ASSERT_EQ (static_cast<int> (harness.tree (StateKeys::currentPattern)), 0);
    // The undo has already restored the tree to 0, but the slot's toggle still reads on; this gap
    // is the case under test.
    ASSERT_TRUE (slot.getToggleState()) << "the slot follows the undo only a moment later";

    // triggerClick on a radio slot that is already on leaves its toggle unchanged, yet the click
    // action still runs and writes pattern 4 back to the tree.
    slot.triggerClick(); // the framework's own click: a slot that is on stays on
    EXPECT_TRUE (pumpUntil ([&] { return static_cast<int> (harness.tree (StateKeys::currentPattern)) == 4; }));
    EXPECT_TRUE (pumpUntil ([&] { return processor.globalData.currentPattern.get() == 4; })) << "the engine plays it";
}

// MIDI pattern select: the toggle writes "Y_b" and shows the keyboard row;
// notes 24..35 then select the patterns, and both rows follow.
TEST (PatternPanel, MidiPatternSelectShowsTheKeyboardAndNotesSelectPatterns)
{
    EditorHarness harness;
    harness.openAndSettle();
    auto& panel = patterns (harness);
    auto& toggle = panel.getMidiSelectButton();
    EXPECT_TRUE (panel.getPatternButton().isVisible());
    EXPECT_FALSE (panel.getPatternButton2().isVisible());
    // The toggle's label is filled in only after the editor opens, so the test waits for it; it
    // must match the note range 24 to 35 as NoteDispHandler formats it.
    EXPECT_TRUE (pumpUntil ([&] { return toggle.getButtonText() == NoteDispHandler().rangeText (24, 35); }));

    clickNow (toggle);
    EXPECT_EQ (static_cast<int> (harness.tree (StateKeys::midiPatternSelect)), 1);
    EXPECT_FALSE (panel.getPatternButton().isVisible());
    EXPECT_TRUE (panel.getPatternButton2().isVisible());

    // Note 31 is the eighth note of the range 24 to 35, so it selects pattern 31 - 24 = 7, which
    // the tree and then both rows show.
    harness.processorHarness().playBlock (512, { noteOn (31) });
    EXPECT_TRUE (pumpUntil ([&] { return static_cast<int> (harness.tree (StateKeys::currentPattern)) == 7; }));
    EXPECT_TRUE (pumpUntil (
        [&] {
            return panel.getPatternButton2().getCurrentIndex() == 7 && panel.getPatternButton().getCurrentIndex() == 7;
        }));

    clickNow (toggle);
    EXPECT_TRUE (panel.getPatternButton().isVisible());
    EXPECT_FALSE (panel.getPatternButton2().isVisible());
}

TEST (PatternPanel, RetrigToggleFollowsItsParameter)
{
    EditorHarness harness;
    harness.openAndSettle();
    auto& retrig = patterns (harness).getRetrigButton();
    auto& processor = harness.processor();
    const auto id = ParameterIds::at (processor.parameters, ParameterIndex::retrigger);

    // The click reaches the parameter and the processor's resetOnPatternChange flag only through
    // later messages; the other direction is checked too, as a host setting 0 turns the toggle
    // off.
    retrig.triggerClick();
    EXPECT_TRUE (pumpUntil ([&] { return processor.parameters.getRawParameterValue (id)->load() > 0.5f; }));
    EXPECT_TRUE (pumpUntil ([&] { return processor.globalData.resetOnPatternChange.get(); }));

    processor.parameters.getParameter (id)->setValueNotifyingHost (0.0f);
    EXPECT_TRUE (pumpUntil ([&] { return !retrig.getToggleState(); }));
}

// A current pattern outside the twelve slots (a damaged file, a script) never
// reaches past the row: above 11 the last slot shows, below 0 nothing moves.
TEST (PatternPanel, CurrentPatternOutsideTheSlotsNeverIndexesPastThem)
{
    EditorHarness harness;
    harness.openAndSettle();
    auto& panel = patterns (harness);
    auto& tree = harness.processor().mainTree;

    // The cases depend on their order: -4 expects 11 only because the entry before it left slot 11
    // shown and a value below 0 moves nothing; 15 and 1000000 are held at 11, and the text "junk"
    // is expected to show slot 0.
    for (const auto& [value, shown] :
         { std::pair<juce::var, int> { 3, 3 }, { 15, 11 }, { 1000000, 11 }, { -4, 11 }, { 2, 2 }, { "junk", 0 } })
    {
        tree.setProperty (StateKeys::currentPattern, value, nullptr);
        EXPECT_TRUE (pumpUntil (
            [&]
            {
                return panel.getPatternButton().getCurrentIndex() == shown
                       && panel.getPatternButton().slot (shown).getToggleState()
                       && panel.getPatternButton2().getCurrentIndex() == shown;
            }))
            << value.toString();
    }

    // A state document written with an impossible pattern opens safely too.
    harness.close();
    // The value is set while no editor exists, so the new editor must hold it in range when it
    // first reads the tree; 57 shows as slot 11.
    tree.setProperty (StateKeys::currentPattern, 57, nullptr);
    harness.openAndSettle();
    EXPECT_EQ (patterns (harness).getPatternButton().getCurrentIndex(), 11);
}

// Copy 3, paste onto 8 and 10: the three patterns are equal and play the same
// notes; clear empties a pattern and leaves the selection alone.
TEST (PatternPanel, SlotMenusCopyPasteAndClearThroughTheProcessor)
{
    EditorHarness harness;
    harness.openAndSettle();
    auto& panel = patterns (harness);
    auto& processor = harness.processor();
    auto& grid = panel.getPatternButton();

    // A gate of pattern 0 marks the main tree's rows: once it reads off, the
    // tree shows pattern 3 and edits go there.
    const juce::Identifier firstGate ("B_A_i10");
    processor.mainTree.setProperty (firstGate, 1.0, nullptr);
    processor.mainTree.setProperty (StateKeys::currentPattern, 3, nullptr);
    ASSERT_TRUE (pumpUntil ([&] { return static_cast<double> (processor.mainTree.getProperty (firstGate)) == 0.0; }));
    // These gates land in pattern 3 because the tree now shows it; played3 must not be empty, or
    // the equal-notes checks below would pass with nothing played.
    harness.processorHarness().setAllGates ('A', 0.75);
    harness.processorHarness().setAllGates ('C', 0.25);
    const auto played3 = notesOfPattern (harness, 3);
    ASSERT_FALSE (played3.empty());

    // With nothing copied yet, the paste does nothing and patternCopySource keeps -1, its value
    // when no copy has been made.
    grid.slot (8).handleMenuResult (SnapButtonBase::pasteItem); // nothing copied yet
    EXPECT_EQ (processor.patternCopySource, -1);

    grid.slot (3).handleMenuResult (SnapButtonBase::copyItem);
    EXPECT_EQ (processor.patternCopySource, 3);
    grid.slot (3).handleMenuResult (SnapButtonBase::pasteItem); // onto itself: nothing
    grid.slot (8).handleMenuResult (SnapButtonBase::pasteItem);
    // Pasting through the keyboard row's slot 10 shows that the copy source lives in the
    // processor, so a copy made in one row can be pasted in the other.
    panel.getPatternButton2().slot (10).handleMenuResult (SnapButtonBase::pasteItem);
    EXPECT_EQ (processor.patternCopySource, 3) << "the source stays for further pastes";

    // Both targets must hold exactly pattern 3's stored properties and must also play the same
    // note counts, so the processor's playback follows the pasted snapshots too.
    const auto snapshots = processor.mainTree.getChildWithName (StateKeys::snapshots);
    const auto stored3 = propertiesOf (snapshots.getChildWithName (StateKeys::snapshotName (3)));
    EXPECT_EQ (propertiesOf (snapshots.getChildWithName (StateKeys::snapshotName (8))), stored3);
    EXPECT_EQ (propertiesOf (snapshots.getChildWithName (StateKeys::snapshotName (10))), stored3);
    EXPECT_EQ (notesOfPattern (harness, 8), played3);
    EXPECT_EQ (notesOfPattern (harness, 10), played3);

    // Clearing slot 8 while pattern 10 is current must leave currentPattern at 10, change the
    // notes of pattern 8 and leave the source, pattern 3, as it was.
    grid.slot (8).handleMenuResult (SnapButtonBase::clearItem);
    EXPECT_EQ (static_cast<int> (harness.tree (StateKeys::currentPattern)), 10) << "clear keeps the selection";
    EXPECT_NE (notesOfPattern (harness, 8), played3);
    EXPECT_EQ (notesOfPattern (harness, 3), played3);
}

// A slot dropped onto another of its row asks first: only "Copy" copies, as
// one undo step, and the paste of the menu is one undo step too.
TEST (PatternPanel, DroppedSlotsAskAndEachCopyIsOneUndoStep)
{
    EditorHarness harness;
    harness.openAndSettle();
    auto& panel = patterns (harness);
    auto& processor = harness.processor();
    auto& grid = panel.getPatternButton();
    auto& keyboard = panel.getPatternButton2();
    harness.processorHarness().setAllGates ('B', 0.6);
    const auto snapshots = processor.mainTree.getChildWithName (StateKeys::snapshots);
    const auto stored9 = propertiesOf (snapshots.getChildWithName (StateKeys::snapshotName (9)));

    using Details = juce::DragAndDropTarget::SourceDetails;
    // A drag is accepted only when its description is "pattern slot" and its source is another
    // slot of the same row, never the target itself.
    const Details fromSlot0 ("pattern slot", &grid.slot (0), {});
    EXPECT_TRUE (grid.slot (9).isInterestedInDragSource (fromSlot0));
    EXPECT_FALSE (grid.slot (0).isInterestedInDragSource (fromSlot0)) << "not onto itself";
    EXPECT_FALSE (keyboard.slot (9).isInterestedInDragSource (fromSlot0)) << "only within its row";
    EXPECT_FALSE (grid.slot (9).isInterestedInDragSource (Details ("file", &grid.slot (0), {})));

    // Slots are passed counting from 0, but the question's text counts from 1, so 0 and 9 read as
    // pattern 1 and pattern 10; the question line and an item with empty text carry ID 0, Copy 1
    // and Cancel 2.
    const auto question = SnapButtonBase::buildDropQuestion (0, 9);
    juce::StringArray texts;

    for (juce::PopupMenu::MenuItemIterator it (question); it.next();)
        texts.add (juce::String (it.getItem().itemID) + " " + it.getItem().text);

    EXPECT_EQ (texts.joinIntoString (","), "0 Copy pattern 1 onto pattern 10?,0 ,1 Copy,2 Cancel");

    // Cancel, and a result of 0 such as a dismissed menu would give, both leave slot 9's snapshot
    // untouched.
    grid.slot (9).handleDropQuestionResult (0, SnapButtonBase::cancelCopyItem);
    grid.slot (9).handleDropQuestionResult (0, 0);
    EXPECT_EQ (propertiesOf (snapshots.getChildWithName (StateKeys::snapshotName (9))), stored9);

    auto& undo = processor.undoManager;
    // The A_k edit opens a transaction of its own; the copy then reporting one action in the
    // current transaction shows it began a new transaction rather than joining the edit.
    undo.beginNewTransaction();
    processor.mainTree.setProperty ("A_k", 0.0, &undo); // an edit just before the drop stays its own step
    grid.slot (9).handleDropQuestionResult (0, SnapButtonBase::confirmCopyItem);
    const auto copied = propertiesOf (snapshots.getChildWithName (StateKeys::snapshotName (9)));
    EXPECT_EQ (copied, propertiesOf (snapshots.getChildWithName (StateKeys::snapshotName (0))));
    EXPECT_EQ (undo.getNumActionsInCurrentTransaction(), 1);

    // Undo and redo move slot 9 between its earlier contents and the copy, so the copy is recorded
    // as an undoable action on the tree.
    ASSERT_TRUE (undo.undo());
    EXPECT_EQ (propertiesOf (snapshots.getChildWithName (StateKeys::snapshotName (9))), stored9);
    ASSERT_TRUE (undo.redo());
    EXPECT_EQ (propertiesOf (snapshots.getChildWithName (StateKeys::snapshotName (9))), copied);

    grid.slot (4).handleMenuResult (SnapButtonBase::copyItem);
    undo.beginNewTransaction();
    processor.mainTree.setProperty ("A_k", 1.0, &undo);
    // The paste onto keyboard slot 9 brings in pattern 4's snapshot; undoing it restores the
    // contents from the dropped copy, while A_k keeps the 1 written just before it.
    keyboard.slot (9).handleMenuResult (SnapButtonBase::pasteItem);
    ASSERT_TRUE (undo.undo());
    EXPECT_EQ (propertiesOf (snapshots.getChildWithName (StateKeys::snapshotName (9))), copied);
    EXPECT_EQ (static_cast<int> (processor.mainTree["A_k"]), 1) << "the paste was its own step";
}

// A right click opens the slot's menu and never selects; the editor closing
// while the menu is open changes nothing.
TEST (PatternPanel, RightClickOpensTheMenuWithoutSelectingAndSurvivesTheEditorClosing)
{
    EditorHarness harness;
    harness.open();
    harness.showOnScreen();
    ASSERT_TRUE (pumpUntil ([&] { return harness.isSetUp(); }));
    auto& slot = patterns (harness).getPatternButton().slot (6);
    const auto right = juce::ModifierKeys::rightButtonModifier;

    // The right press and release go straight to the slot's handlers; the menu opens
    // asynchronously as a modal component, which is awaited before checking that nothing was
    // selected.
    slot.mouseDown (mouseAt (slot, { 10.0f, 10.0f }, right));
    slot.mouseUp (mouseAt (slot, { 10.0f, 10.0f }, right));
    ASSERT_TRUE (pumpUntil ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0; }));
    EXPECT_FALSE (slot.getToggleState());
    EXPECT_EQ (slot.getState(), juce::Button::buttonNormal);
    EXPECT_EQ (static_cast<int> (harness.tree (StateKeys::currentPattern)), 0);

    // Closing the editor must dismiss the open menu; once no modal component remains,
    // patternCopySource still at -1 shows that no menu item ran on the way out.
    harness.close();
    EXPECT_TRUE (pumpUntil ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; }));
    pumpMessages (100);
    EXPECT_EQ (harness.processor().patternCopySource, -1);
}

TEST (PatternPanel, MenuSizesComeFromTheEditorWidth)
{
    // The menu's minimum width and item height are derived from the editor's width; at 1142 they
    // must come out as 85 and 29.
    const auto sizes = AsyncMenu::sizesForEditorWidth (1142);
    EXPECT_EQ (sizes.minimumWidth, 85);
    EXPECT_EQ (sizes.standardItemHeight, 29);

    juce::StringArray texts;
    // buildMenu is static, so its items and IDs can be read without a slot or an editor: Copy 1,
    // Paste 2, Clear 3.
    const auto menu = SnapButtonBase::buildMenu();

    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        texts.add (juce::String (it.getItem().itemID) + " " + it.getItem().text);

    EXPECT_EQ (texts.joinIntoString (","), "1 Copy,2 Paste,3 Clear");
}
