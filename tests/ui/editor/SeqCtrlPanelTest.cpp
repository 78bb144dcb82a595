// The bottom panel's columns and the sequencer controls: where everything
// sits, the parameters and tree properties the controls write with their value
// texts, host automation reaching the controls, and the scale-mode menu with
// the MIDI key window it shows.
#include "EditorHarness.h"
#include "NoteDispHandler.h"
#include "ParameterIds.h"

namespace
{
using Rect = juce::Rectangle<int>;

// Every caller runs openAndSettle first, because the path to the panel goes through the editor's
// main panel.
SeqCtrlPanel& seqCtrl (EditorHarness& harness)
{
    return harness.mainPanel().getBottomPanel().getSeqCtrlPanel();
}

// Sets a parameter as host automation does: from another thread than the
// editor's, notifying the host, in the parameter's normalised range.
void automate (PluginProcessor& processor, int index, float plainValue)
{
    // ParameterIds::at turns a ParameterIndex into the parameter's ID. A null result ends the test
    // here, before the thread is started.
    auto* parameter = processor.parameters.getParameter (ParameterIds::at (processor.parameters, index));
    ASSERT_NE (parameter, nullptr);
    // The thread is joined at once, so the write has finished when automate returns. Callers still
    // poll with pumpUntil until the controls show it.
    std::thread host ([&] { parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue)); });
    host.join();
}
} // namespace

TEST (BottomPanel, ColumnsKeepTheSideWidthsAndGiveTheRestToThePatterns)
{
    ProcessorHarness harness;
    auto& processor = harness.processor;
    // The bottom panel is built straight from the processor's state, without an editor, so only
    // its layout is checked.
    BottomPanel panel (processor.parameters, processor.globalData, processor.mainTree, processor.undoManager);

    // One panel width and the bounds each of the three columns must get at that width.
    struct Case
    {
        int width;
        Rect seq, scale, pattern;
    };

    // At width 1126 the sequencer and scale columns keep 373 each, with 4-pixel gaps (0..373 and
    // 377..750). The pattern column gets the rest: 1126 − 754 = 372. As the width shrinks, the
    // pattern column goes first, then the scale column (600 − 377 = 223). At 375 the scale
    // column's x is held at the width, so both right columns are empty.
    for (const auto& c : { Case { 1126, { 0, 0, 373, 153 }, { 377, 0, 373, 153 }, { 754, 0, 372, 153 } },
                           Case { 754, { 0, 0, 373, 153 }, { 377, 0, 373, 153 }, { 754, 0, 0, 153 } },
                           Case { 600, { 0, 0, 373, 153 }, { 377, 0, 223, 153 }, { 600, 0, 0, 153 } },
                           Case { 375, { 0, 0, 373, 153 }, { 375, 0, 0, 153 }, { 375, 0, 0, 153 } } })
    {
        // Only the width varies, which is why every expected rectangle is 153 tall.
        panel.setSize (c.width, 153);
        EXPECT_EQ (panel.getSeqCtrlPanel().getBounds(), c.seq) << c.width;
        EXPECT_EQ (panel.getScalePanel().getBounds(), c.scale) << c.width;
        EXPECT_EQ (panel.getPatternPanel().getBounds(), c.pattern) << c.width;
    }
}

TEST (SeqCtrlPanel, ControlsSitInTheirCellsAndTheBottomRowShrinksFirst)
{
    ProcessorHarness harness;
    auto& processor = harness.processor;
    SeqCtrlPanel panel (processor.mainTree, processor.undoManager, processor.globalData);

    // 373 × 153 is the size the bottom panel gives this column at every width tested above.
    panel.setSize (373, 153);
    // The top-row value boxes sit at y 27 and the bottom-row boxes at y 104. All are 43 tall, and
    // the transposition box is narrower at 105.
    EXPECT_EQ (panel.getClockBox().getBounds(), Rect (4, 27, 116, 43));
    EXPECT_EQ (panel.getSwingBox().getBounds(), Rect (129, 27, 116, 43));
    EXPECT_EQ (panel.getOctaveBox().getBounds(), Rect (4, 104, 116, 43));
    EXPECT_EQ (panel.getTransposeBox().getBounds(), Rect (129, 104, 105, 43));
    // The advance-mode box and the MIDI transpose button share a third column (x 266, width 92).
    // Each is 24 tall and about level with the middle of its row's boxes: 37 + 12 is close to 27 +
    // 21.5.
    EXPECT_EQ (panel.getAdvanceModeBox().getBounds(), Rect (266, 37, 92, 24));
    EXPECT_EQ (panel.getMidiTransposeButton().getBounds(), Rect (266, 115, 92, 24));
    EXPECT_EQ (panel.getScaleMenuButton().getBounds(), Rect (349, 83, 20, 20));
    EXPECT_EQ (panel.getBackgroundShape().getDrawableBounds().toNearestInt(), Rect (0, 0, 373, 153));

    // Every caption lies inside its box (x + 8, y + 8, width, 9) of its cell.
    const auto captions = panel.getCaptionShape().getDrawableBounds();
    // The hundredths of slack on each edge absorb float rounding in the drawable's bounds.
    EXPECT_TRUE (juce::Rectangle<float> (7.99f, 7.99f, 321.02f - 7.99f, 94.02f - 7.99f).contains (captions))
        << captions.toString();

    // Taking 33 pixels off the height shrinks the bottom boxes from 43 to 10 tall. The margin
    // below stays 6 in both cases: 153 − (104 + 43) and 120 − (104 + 10).
    panel.setSize (373, 120);
    EXPECT_EQ (panel.getOctaveBox().getBounds(), Rect (4, 104, 116, 10));
    EXPECT_EQ (panel.getTransposeBox().getBounds(), Rect (129, 104, 105, 10));
    EXPECT_EQ (panel.getClockBox().getBounds(), Rect (4, 27, 116, 43)) << "the top row keeps its height";
}

TEST (SeqCtrlPanel, ValueBoxesShowTheirValuesAndReturnToTheirDefaults)
{
    EditorHarness harness;
    harness.openAndSettle();
    auto& panel = seqCtrl (harness);

    struct Case
    {
        AniSlider* box;
        double value;
        const char* text;
    };

    // Clock values are division indices. The swing texts fit scaling by 100 and rounding down:
    // −0.5 becomes "−1" and 99.9 becomes "99". Octave shows the value minus 2 and transposition
    // the value minus 12, each with an explicit plus sign above zero.
    for (const auto& c :
         { Case { &panel.getClockBox(), 0.0, "1/1" }, Case { &panel.getClockBox(), 7.0, "1/16" },
           Case { &panel.getClockBox(), 13.0, "1/128" }, Case { &panel.getSwingBox(), -1.0, "-100" },
           Case { &panel.getSwingBox(), -0.005, "-1" }, Case { &panel.getSwingBox(), 0.0, "0" },
           Case { &panel.getSwingBox(), 0.999, "99" }, Case { &panel.getOctaveBox(), 0.0, "-2" },
           Case { &panel.getOctaveBox(), 2.0, "0" }, Case { &panel.getOctaveBox(), 4.0, "+2" },
           Case { &panel.getTransposeBox(), 0.0, "-12" }, Case { &panel.getTransposeBox(), 12.0, "0" },
           Case { &panel.getTransposeBox(), 13.0, "+1" }, Case { &panel.getTransposeBox(), 24.0, "+12" } })
        EXPECT_EQ (c.box->getTextFromValue (c.value), c.text) << c.box->getName() << " " << c.value;

    // Each box carries a prmid property holding the kind of parameter it drives. These four expect
    // 0, 1, 4 and 5.
    for (const auto& [box, kind] : { std::pair { &panel.getClockBox(), 0 },
                                     { &panel.getSwingBox(), 1 },
                                     { &panel.getOctaveBox(), 4 },
                                     { &panel.getTransposeBox(), 5 } })
        EXPECT_EQ (static_cast<int> (box->getProperties()[PropertyNames::prmid]), kind) << box->getName();

    // A double-click resets the clock to index 7, shown as "1/16", and the transposition to 12,
    // shown as "0".
    EXPECT_DOUBLE_EQ (panel.getClockBox().getDoubleClickReturnValue(), 7.0);
    EXPECT_DOUBLE_EQ (panel.getTransposeBox().getDoubleClickReturnValue(), 12.0);
    EXPECT_EQ (panel.getClockBox().getTooltip(), "Adjust the speed by defining the clock division. ");
}

TEST (SeqCtrlPanel, ControlsWriteTheirParametersAndTheTransposition)
{
    EditorHarness harness;
    harness.openAndSettle();
    auto& panel = seqCtrl (harness);
    auto& processor = harness.processor();
    // This reads the stored plain value, in the same units the boxes use, so no normalised
    // conversion is needed.
    const auto plain = [&] (int index)
    { return processor.parameters.getRawParameterValue (ParameterIds::at (processor.parameters, index))->load(); };

    // sendNotificationSync runs the slider's listeners before setValue returns. The parameter
    // checks right after rely on that and do no pumping.
    panel.getClockBox().setValue (3.0, juce::sendNotificationSync);
    panel.getSwingBox().setValue (-0.5, juce::sendNotificationSync);
    panel.getOctaveBox().setValue (4.0, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (plain (ParameterIndex::clockDivision), 3.0f);
    EXPECT_FLOAT_EQ (plain (ParameterIndex::swing), -0.5f);
    EXPECT_FLOAT_EQ (plain (ParameterIndex::octave), 4.0f);
    // The engine's copy in globalData may lag behind the parameter, so it is polled.
    EXPECT_TRUE (pumpUntil ([&] { return processor.globalData.clockDivision.get() == 3; }))
        << "the engine takes the clock division";

    panel.getMidiTransposeButton().triggerClick();
    EXPECT_TRUE (pumpUntil ([&] { return plain (ParameterIndex::midiTranspose) > 0.5f; }));

    // Combo IDs are one above the parameter's choice index, so ID 2 writes 1.
    panel.getAdvanceModeBox().setSelectedId (2, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (plain (ParameterIndex::advanceMode), 1.0f);

    // A fresh transaction makes the transposition edit its own undo step. The single undo below
    // then reverts only it, back to 12.
    processor.undoManager.beginNewTransaction();
    panel.getTransposeBox().setValue (19.0, juce::sendNotificationSync);
    // The transposition is a state-tree property, not a parameter, so it is read from the tree.
    EXPECT_DOUBLE_EQ (static_cast<double> (harness.tree (StateKeys::transpose)), 19.0);
    EXPECT_TRUE (pumpUntil ([&] { return processor.globalData.transpose.get() == 19; }));
    ASSERT_TRUE (processor.undoManager.undo());
    EXPECT_DOUBLE_EQ (static_cast<double> (harness.tree (StateKeys::transpose)), 12.0);
    EXPECT_TRUE (pumpUntil ([&] { return panel.getTransposeBox().getValue() == 12.0; })) << "undo moves the box";
}

TEST (SeqCtrlPanel, AMissingTranspositionIsCreatedWithoutAnUndoStep)
{
    ProcessorHarness harness;
    // This bare tree lacks the transposition property and has its own undo manager. Any undo step
    // would have to come from the panel's constructor.
    juce::ValueTree tree (StateKeys::mainTree);
    juce::UndoManager undoManager;
    SeqCtrlPanel panel (tree, undoManager, harness.processor.globalData);

    EXPECT_DOUBLE_EQ (static_cast<double> (tree.getProperty (StateKeys::transpose)), 12.0);
    EXPECT_FALSE (undoManager.canUndo());
}

// Automation from the host moves the controls; "Midi Trig" disables the GATE
// section as choosing it in the box does, and the other modes enable it.
TEST (SeqCtrlPanel, HostAutomationMovesTheControlsAndTheGateSectionFollowsTheMode)
{
    EditorHarness harness;
    harness.openAndSettle();
    auto& panel = seqCtrl (harness);
    auto& gate = harness.mainPanel().section (MainPanelLayout::gate);
    auto& processor = harness.processor();

    // The order 2, 0, 2, 1 enters "Midi Trig" twice and leaves it through both other modes. This
    // checks that the gate is re-enabled each time and disabled again after it was enabled.
    for (const auto& [mode, gateEnabled] : { std::pair { 2, false }, { 0, true }, { 2, false }, { 1, true } })
    {
        automate (processor, ParameterIndex::advanceMode, static_cast<float> (mode));
        // The box's selected ID is the automated mode plus one.
        EXPECT_TRUE (pumpUntil ([&] { return panel.getAdvanceModeBox().getSelectedId() == mode + 1; })) << mode;
        EXPECT_TRUE (pumpUntil ([&] { return gate.isEnabled() == gateEnabled; })) << mode;
    }

    // Clock index 11 is what the "1/64" text checked at the end belongs to.
    automate (processor, ParameterIndex::clockDivision, 11.0f);
    automate (processor, ParameterIndex::swing, 0.25f);
    automate (processor, ParameterIndex::octave, 0.0f);
    automate (processor, ParameterIndex::midiTranspose, 1.0f);
    // The four writes can reach the controls at different times, so one condition waits for all of
    // them.
    EXPECT_TRUE (pumpUntil (
        [&]
        {
            return panel.getClockBox().getValue() == 11.0 && panel.getSwingBox().getValue() == 0.25
                   && panel.getOctaveBox().getValue() == 0.0 && panel.getMidiTransposeButton().getToggleState();
        }));
    EXPECT_EQ (panel.getClockBox().getTextFromValue (panel.getClockBox().getValue()), "1/64");

    // A preset load into the same tree moves the transposition box too.
    processor.mainTree.setProperty (StateKeys::transpose, 3.0, nullptr);
    EXPECT_TRUE (pumpUntil ([&] { return panel.getTransposeBox().getValue() == 3.0; }));
}

TEST (SeqCtrlPanel, ScaleModeMenuOffersWhatTheTreeAllows)
{
    ProcessorHarness harness;
    SeqCtrlPanel panel (harness.processor.mainTree, harness.processor.undoManager, harness.processor.globalData);

    struct Item
    {
        int id;
        bool enabled, ticked;
    };

    // Separators and headers have item ID 0, so only choosable items are collected.
    const auto itemsOf = [] (const juce::PopupMenu& menu)
    {
        std::vector<Item> items;

        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            if (it.getItem().itemID != 0)
                items.push_back ({ it.getItem().itemID, it.getItem().isEnabled, it.getItem().isTicked });

        return items;
    };

    // In every quantize/mode pairing, item 1000 stays enabled and is ticked when quantize is on.
    // Items 1002 and 1003 are greyed out while quantize is off, yet still tick the stored mode.
    for (const auto& [quantize, mode] : { std::pair { true, 0 }, { true, 1 }, { false, 0 }, { false, 1 } })
    {
        const auto items = itemsOf (panel.buildScaleModeMenu (quantize, mode));
        ASSERT_EQ (items.size(), 3u);
        EXPECT_EQ (items[0].id, 1000);
        EXPECT_TRUE (items[0].enabled);
        EXPECT_EQ (items[0].ticked, quantize);
        EXPECT_EQ (items[1].id, 1002);
        EXPECT_EQ (items[1].enabled, quantize);
        EXPECT_EQ (items[1].ticked, mode == 0);
        EXPECT_EQ (items[2].id, 1003);
        EXPECT_EQ (items[2].enabled, quantize);
        EXPECT_EQ (items[2].ticked, mode == 1);
    }

    // Missing "A_j" reads as on, non-numeric text as off; "A_k" is clamped.
    auto& tree = harness.processor.mainTree;
    tree.removeProperty (StateKeys::scaleQuantize, nullptr);
    EXPECT_TRUE (panel.isScaleQuantizeOn());
    tree.setProperty (StateKeys::scaleQuantize, "on", nullptr);
    EXPECT_FALSE (panel.isScaleQuantizeOn());
    // The mode is held to 0..1, so 7 reads as 1 and −2 as 0.
    tree.setProperty (StateKeys::transposeMode, 7.0, nullptr);
    EXPECT_EQ (panel.readTransposeMode(), 1);
    tree.setProperty (StateKeys::transposeMode, -2.0, nullptr);
    EXPECT_EQ (panel.readTransposeMode(), 0);
}

// The menu's choices write "A_j" and "A_k" without undo, and the MIDI key
// window follows the root key only in the scale-dependent mode.
TEST (SeqCtrlPanel, ScaleModeChoicesMoveTheMidiKeyWindow)
{
    EditorHarness harness;
    harness.openAndSettle();
    auto& panel = seqCtrl (harness);
    auto& processor = harness.processor();
    const NoteDispHandler names; // the host's own note naming
    // In the engine, root key 6 appears as scale index 5.
    processor.mainTree.setProperty (StateKeys::rootKey, 6, nullptr); // F
    ASSERT_TRUE (pumpUntil ([&] { return processor.globalData.scaleData.scaleIndex.get() == 5; }));
    // The history is cleared so the final canUndo check sees only the menu handler's writes.
    processor.undoManager.clearUndoHistory();

    struct Step
    {
        int result;
        bool quantizeAtOpening;
        int quantizeAfter;
        double modeAfter;
        int low;
    };

    processor.mainTree.setProperty (StateKeys::scaleQuantize, 1, nullptr);
    processor.mainTree.setProperty (StateKeys::transposeMode, 0.0, nullptr);

    // In mode 1 with quantize on, the window starts at 41, which is five above 36, the same offset
    // as scale index 5. Mode 0 gives 36. Result 0 stands for a dismissed menu and changes nothing.
    // Item 1000 writes the inverse of the quantize state at opening. With quantize off the window
    // drops to 36 even in mode 1, and turning quantize back on restores 41.
    for (const auto& step :
         { Step { 1003, true, 1, 1.0, 41 }, Step { 0, true, 1, 1.0, 41 }, Step { 1002, true, 1, 0.0, 36 },
           Step { 1003, true, 1, 1.0, 41 }, Step { 1000, true, 0, 1.0, 36 }, Step { 1000, false, 1, 1.0, 41 } })
    {
        // The quantize flag passed in is the one from when the menu opened. The last step passes
        // false while the tree holds 0 and expects 1 to be written.
        panel.scaleModeMenuHandler (step.result, step.quantizeAtOpening);
        EXPECT_EQ (static_cast<int> (harness.tree (StateKeys::scaleQuantize)), step.quantizeAfter) << step.result;
        EXPECT_DOUBLE_EQ (static_cast<double> (harness.tree (StateKeys::transposeMode)), step.modeAfter);
        // The window spans two octaves, low to low + 24, named by the same NoteDispHandler.
        EXPECT_EQ (panel.getMidiTransposeButton().getButtonText(), names.rangeText (step.low, step.low + 24))
            << step.result;
    }

    EXPECT_FALSE (processor.undoManager.canUndo()) << "the scale mode is not an undoable edit";
    EXPECT_EQ (names.rangeText (36, 60), names.noteNames[36] + "~" + names.noteNames[60]);
}

TEST (SeqCtrlPanel, WithoutAnEditorTheMenuAndTheKeyWindowDoNothing)
{
    ProcessorHarness harness;
    SeqCtrlPanel panel (harness.processor.mainTree, harness.processor.undoManager, harness.processor.globalData);
    // The text is captured before the tree changes, so an equal text afterwards shows the refresh
    // did nothing.
    const auto before = panel.getMidiTransposeButton().getButtonText();
    // Counting modal components before and after shows whether openScaleModeMenu put up a menu.
    const int modalsBefore = juce::ModalComponentManager::getInstance()->getNumModalComponents();
    // Mode 1 with root key 3 would move the key window if the refresh acted.
    harness.processor.mainTree.setProperty (StateKeys::transposeMode, 1.0, nullptr);
    harness.processor.mainTree.setProperty (StateKeys::rootKey, 3, nullptr);

    panel.refreshKeyWindow();
    panel.openScaleModeMenu();
    EXPECT_EQ (panel.getMidiTransposeButton().getButtonText(), before);
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), modalsBefore);
}
