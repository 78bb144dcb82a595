// The lane rows' own controls, read back through the main tree, the parameters
// and the undo history: the Step Size box and the flag (with Shift for the
// other lanes, only for the user's own change), the dice, mute and solo from
// the lane letters, the play-direction window, the section headers, the
// sections' lock command, the playhead, and the opaque step cells.
#include "ComponentRender.h"
#include "LaneCtrlPanel.h"
#include "LaneCtrlPanel2.h"
#include "LaneTestSupport.h"
#include "ValueBoxLooks.h"

namespace
{
// Modifier sets that the tests either put into juce::ModifierKeys::currentModifiers or pass with a
// mouse event. Shift spreads a Step Size change to the section's other lanes. Alt on a lane letter
// solos, per the cases further down. Alt on a step cell gives it the lane's default.
const auto shift = juce::ModifierKeys (juce::ModifierKeys::shiftModifier);
const auto alt = juce::ModifierKeys (juce::ModifierKeys::altModifier);

// Whether every value a menu box can show, across its whole range, is set
// whole within the width of the box's text area: every character, no ellipsis.
testing::AssertionResult showsEveryValueWhole (juce::Slider& box)
{
    // The box's size as floats, which is what the look's textArea and layOutValue take. The text
    // area is then widened by half a unit on every side, so a glyph edge lying exactly on the
    // border still counts as inside.
    const auto width = static_cast<float> (box.getWidth());
    const auto height = static_cast<float> (box.getHeight());
    const auto area = ZoCLAF_Numbox2::textArea (width, height).expanded (0.5f);
    // Values are taken at 401 points with both ends included: i = 0 gives the minimum and i = 400
    // gives the maximum. Over a 0 to 1 range that is a step of 0.0025.
    constexpr int samples = 400;

    for (int i = 0; i <= samples; ++i)
    {
        // The range is a double, so multiplying by i before dividing by samples stays in floating
        // point and never truncates to an integer.
        const double value = box.getMinimum() + (box.getMaximum() - box.getMinimum()) * i / samples;
        const auto text = box.getTextFromValue (value);
        // The glyphs are laid out as the look would draw them. Reading their characters back
        // catches any character the layout dropped or replaced, such as an ellipsis put in for
        // text that does not fit.
        auto glyphs = ZoCLAF_Numbox2::layOutValue (text, width, height);
        juce::String shown;

        for (int g = 0; g < glyphs.getNumGlyphs(); ++g)
            shown << juce::String::charToString (glyphs.getGlyph (g).getCharacter());

        // A mismatch fails at once with the value's text and what was actually laid out, so the
        // first failing value is the one reported.
        if (shown != text)
            return testing::AssertionFailure() << "\"" << text << "\" shows as \"" << shown << "\"";

        // The line's own height is the font's, taller than the area by design.
        const auto line = glyphs.getBoundingBox (0, -1, true);

        // Only the horizontal edges are compared. getBoundingBox (0, -1, true) spans every glyph
        // of the line, whitespace included.
        if (line.getX() < area.getX() || line.getRight() > area.getRight())
            return testing::AssertionFailure() << "\"" << text << "\" leaves the box";
    }

    // Reached only when all 401 sampled values showed whole.
    return testing::AssertionSuccess();
}

// Counts the pixels whose colours differ exactly. The loop walks a's size and reads b at the same
// coordinates, so both images must be at least that size; two renders of the same editor at the
// same scale are.
int differingPixels (const juce::Image& a, const juce::Image& b)
{
    int count = 0;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            count += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;

    return count;
}
} // namespace

using LanePanels = LaneFixture;

TEST_F (LanePanels, SectionsLayTheirRowsOutAtTheirPitch)
{
    // One layout check: the section measured, the index passed to expand first, the expected tops
    // of its four rows and the rows' common height.
    struct Case
    {
        int section;
        int expanded;
        std::array<int, 4> tops;
        int height;
    };

    // Rows sit one pixel apart. With 52-high rows the tops are 33, 86, 139 and 192, each 53 below
    // the one before. With 68-high rows they are 69 apart.
    for (const auto& c :
         { Case { gateRow, 0, { 33, 86, 139, 192 }, 52 }, Case { pitchRow, 0, { 33, 102, 171, 240 }, 68 },
           Case { lengthRow, 1, { 33, 102, 171, 240 }, 68 }, Case { holdRow, 2, { 33, 86, 139, 192 }, 52 },
           Case { velocityRow, 3, { 33, 102, 171, 240 }, 68 } })
    {
        // The cases run in order, and each sets the expanded section afresh before reading the
        // layout.
        expand (c.expanded);

        for (int l = 0; l < 4; ++l)
        {
            EXPECT_EQ (row (c.section, l).getY(), c.tops[(size_t) l]) << c.section;
            EXPECT_EQ (row (c.section, l).getHeight(), c.height) << c.section;
            // Cells start at x 96 and are 57 wide with no gap, so cell 15 starts at 96 + 57 * 15 =
            // 951. Each cell takes the row's full height.
            EXPECT_EQ (row (c.section, l).getCellBounds()[15], juce::Rectangle<int> (951, 0, 57, c.height));
        }
    }

    // The last case expanded index 3. A collapsed section is then no taller than its 32-high
    // header.
    EXPECT_EQ (section (lengthRow).getHeight(), 32) << "LENGTH collapses when VELOCITY expands";
    EXPECT_EQ (section (lengthRow).getHeader().getHeight(), 32);
}

TEST_F (LanePanels, CellTextsFollowTheirRows)
{
    expand (1);
    auto& length = row (lengthRow, 0).getStepSliders()->cell (0);
    // The same normalised value reads differently per section. A length cell shows 0.5 as "50", a
    // velocity cell shows 0.79 as "100" and a pitch cell shows 0.26 as "C1".
    EXPECT_EQ (length.getTextFromValue (0.5), "50");
    EXPECT_EQ (length.getTextFromValue (0.29), "29");
    EXPECT_EQ (row (velocityRow, 0).getStepSliders()->cell (0).getTextFromValue (0.79), "100");
    EXPECT_EQ (row (pitchRow, 0).getStepSliders()->cell (0).getTextFromValue (0.26), "C1");
}

TEST_F (LanePanels, StepSizeSetsTheLaneLengthWithUndoAndShiftGivesItToTheOtherLanes)
{
    auto& box = row (pitchRow, 1).getLaneStrip().getStepSizeBox();
    // The box shows the last step's zero-based index plus one. So 15 reads "16", and setting 7
    // gives the lane eight steps.
    EXPECT_EQ (box.getTextFromValue (15.0), "16");
    // Starts a fresh transaction so that the undo below takes back only this box change.
    newTransaction();
    box.setValue (7, juce::sendNotificationSync);
    EXPECT_EQ (lastStep (pitchRow, 1), 7.0);
    EXPECT_EQ (lastStep (pitchRow, 0), 15.0);
    auto& sliders = *row (pitchRow, 1).getStepSliders();
    // With the last step at 7, cells 0 to 7 stay enabled and cell 8 onward are disabled.
    EXPECT_TRUE (sliders.cell (7).isEnabled());
    EXPECT_FALSE (sliders.cell (8).isEnabled());
    // The flag sits 45 units into the last enabled cell: 96 + 57 * 7 + 45 = 540, at y 1.
    EXPECT_EQ (row (pitchRow, 1).getStepSizeFlag().getBounds(), juce::Rectangle<int> (96 + 57 * 7 + 45, 1, 12, 12));

    undo().undo();
    EXPECT_EQ (lastStep (pitchRow, 1), 15.0);

    // The modifier is set globally, so the box's change handler sees Shift as if the user held it
    // while editing.
    juce::ModifierKeys::currentModifiers = shift;
    box.setValue (4, juce::sendNotificationSync);

    for (int l = 0; l < 4; ++l)
        EXPECT_EQ (lastStep (pitchRow, l), 4.0) << l;

    // The spread reaches only the four lanes of the box's own section.
    EXPECT_EQ (lastStep (gateRow, 0), 15.0) << "only the section's lanes";

    // No new transaction was opened, yet a single undo restores all four lanes; the spread is
    // recorded together with the change that caused it.
    undo().undo();

    for (int l = 0; l < 4; ++l)
        EXPECT_EQ (lastStep (pitchRow, l), 15.0) << "one step takes the spread back, lane " << l;
}

TEST_F (LanePanels, ShiftHeldDoesNotSpreadLengthsThatArriveFromUndoOrTheState)
{
    // The lane first changes to 9 through the undo manager, so the history holds a real user-side
    // step before the Shift-held change below.
    processor().mainTree.setProperty (LaneNames::keysOf (gateRow, 2).lastStep, 9.0, &undo());
    newTransaction();
    juce::ModifierKeys::currentModifiers = shift;
    // Passing no undo manager makes this change look like one arriving from the state. Even with
    // Shift held, it must not spread to the other lanes.
    processor().mainTree.setProperty (LaneNames::keysOf (gateRow, 2).lastStep, 3.0, nullptr);
    pumpUntil ([&] { return row (gateRow, 2).getStepButtons()->getLastStep() == 3; });
    EXPECT_EQ (row (gateRow, 2).getStepButtons()->getLastStep(), 3);
    // Extra message rounds give any asynchronous spread time to happen before the other lanes are
    // checked.
    pumpMessages (50);

    for (int l : { 0, 1, 3 })
        EXPECT_EQ (lastStep (gateRow, l), 15.0) << "lane " << l;
}

TEST_F (LanePanels, DraggingTheFlagSnapsToCellCornersAndSetsTheLength)
{
    auto& panel = row (gateRow, 0);
    panel.getLaneStrip().getStepSizeBox().setValue (3, juce::sendNotificationSync);
    auto& flag = panel.getStepSizeFlag();
    const auto start = flag.getPosition();
    // A lane length of 3 puts the flag at 96 + 57 * 3 + 45 = 312, one unit down.
    EXPECT_EQ (start, juce::Point<int> (96 + 57 * 3 + 45, 1));

    const auto down = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
    flag.mouseDown (mouseAt (flag, { 6.0f, 6.0f }, down));
    flag.mouseDrag (mouseAt (flag, { 16.0f, 6.0f }, down));
    // A 10-unit move stays within the snapping border, so the flag neither moves nor picks a cell,
    // and snappedCell remains -1.
    EXPECT_EQ (flag.getX(), start.x) << "10 units right: still within the border";
    EXPECT_EQ (flag.constrainer.snappedCell, -1);
    flag.mouseDrag (mouseAt (flag, { 23.0f, 6.0f }, down));
    // At 17 units the flag snaps to the next cell's corner at 96 + 57 * 4 + 45 = 369. It also
    // takes y 0 instead of the unsnapped 1.
    EXPECT_EQ (flag.getX(), 96 + 57 * 4 + 45);
    EXPECT_EQ (flag.getY(), 0);
    // The lane length follows the snap asynchronously, so the check waits on the message loop.
    EXPECT_TRUE (pumpUntil ([&] { return lastStep (gateRow, 0) == 4.0; }));
    // With the flag at 369 and grabbed 6 units in, this asks for its left edge at 956. That is
    // five units into the last cell, which starts at 951, and it snaps to that cell's corner at
    // 1016.
    flag.mouseDrag (mouseAt (flag, { 956.0f - 369.0f + 6.0f, 6.0f }, down));
    EXPECT_EQ (flag.getX(), 96 + 57 * 15 + 45);
    flag.mouseDrag (mouseAt (flag, { 200.0f, 6.0f }, down));
    EXPECT_EQ (flag.getX(), 96 + 57 * 15 + 45) << "never past the last cell";
    // Releasing ends the drag, and the dragging state is cleared.
    flag.mouseUp (mouseAt (flag, { 0.0f, 6.0f }, {}));
    EXPECT_FALSE (flag.dragging);
}

TEST_F (LanePanels, DiceRandomisesWithinTheLanesRangeAndProbability)
{
    auto& parameters = processor().parameters;
    // Both settings go in through the host-facing setter. The wait below ensures the strip's range
    // slider has picked up the new value before the dice reads it.
    parameters.getParameter (LaneNames::parameterId (pitchRow, 0, 'c'))->setValueNotifyingHost (0.7f);
    parameters.getParameter (LaneNames::parameterId (pitchRow, 0, 'd'))->setValueNotifyingHost (0.5f);
    ASSERT_TRUE (pumpUntil ([&] { return row (pitchRow, 0).getLaneStrip().getRangeSlider (0).getValue() > 0.69; }));
    newTransaction();
    row (pitchRow, 0).getLaneStrip().getDiceButton().triggerClick();
    // The transaction started empty, so the first undoable action shows that the dice has written
    // its steps.
    ASSERT_TRUE (pumpUntil ([&] { return undo().canUndo(); }));

    for (int s = 0; s < 16; ++s)
    {
        // Every one of the 16 steps must land between 0.5 and 0.7, with a tolerance of 1e-6 for
        // float rounding.
        EXPECT_GE (stepValue (pitchRow, 0, s), 0.5 - 1.0e-6);
        EXPECT_LE (stepValue (pitchRow, 0, s), 0.7 + 1.0e-6);
    }

    EXPECT_NEAR (stepValue (pitchRow, 1, 0), 0.26, 1.0e-6) << "other lanes stay";
}

TEST_F (LanePanels, LaneLettersMuteAndSoloThroughTheProcessor)
{
    struct Case
    {
        // The lane letter pressed and the modifiers held, then the mute and solo state expected
        // afterwards for all four lanes.
        int lane;
        juce::ModifierKeys mods;
        std::array<bool, 4> muted;
        std::array<bool, 4> soloed;
    };

    // Each case follows the one before it.
    const Case cases[] = {
        { 2, {}, { false, false, true, false }, {} },
        { 2, {}, { false, false, false, false }, {} },
        { 1, alt, { true, false, true, true }, { false, true, false, false } },
        { 1, alt, {}, {} },
        { 0, {}, { true, false, false, false }, {} },
        { 0, alt, {}, {} },
    };

    for (const auto& c : cases)
    {
        auto& letter = row (holdRow, c.lane).getLaneSwitches();
        // A plain press toggles the lane's mute. Alt on lane 1 solos it and mutes the other three.
        // A second Alt press, or Alt on a muted lane, clears everything.
        press (letter, { 20.0f, 20.0f }, c.mods);

        for (int l = 0; l < 4; ++l)
        {
            // Mute and solo parameters are indexed by lane number only, and a value above 0.5
            // counts as on.
            EXPECT_EQ (parameter (LaneSwitchIds::mute[(size_t) l]) > 0.5f, c.muted[(size_t) l]) << l;
            EXPECT_EQ (parameter (LaneSwitchIds::solo[(size_t) l]) > 0.5f, c.soloed[(size_t) l]) << l;
        }

        // Because mute is per lane number, all five sections must show the same lanes as muted.
        for (int s = 0; s < 5; ++s)
            for (int l = 0; l < 4; ++l)
                EXPECT_EQ (section (s).isLaneShownMuted (l), c.muted[(size_t) l]) << s << " " << l;
    }

    // No lane is muted after the last case, so this letter shows its unmuted fill.
    EXPECT_EQ (row (gateRow, 0).getLaneSwitches().getLaneLetter().getFill().colour, juce::Colour (0xffddbefd));
}

TEST_F (LanePanels, MutedRowsGreyTheirLetterIgnoreCommandsAndPlayhead)
{
    press (row (gateRow, 1).getLaneSwitches(), { 20.0f, 20.0f });
    // Muting a row through its letter disables the row.
    ASSERT_FALSE (row (gateRow, 1).isEnabled());
    EXPECT_EQ (row (gateRow, 1).getLaneSwitches().getLaneLetter().getFill().colour, juce::Colour (0xff51565e));

    auto& record = processor().globalData.row (gateRow, 1);
    // The index shown before the engine moves is kept, so the row can be checked for not following
    // while muted.
    const int shown = row (gateRow, 1).getPlayheadIndex();
    record.playheadStep = 5;
    record.playheadChanged = true;
    row (gateRow, 1).pollPlayhead();
    EXPECT_EQ (row (gateRow, 1).getPlayheadIndex(), shown);
    // The muted row leaves playheadChanged set, so the pending step is still there when the row is
    // unmuted.
    EXPECT_TRUE (record.playheadChanged.get()) << "left for when the lane sounds again";

    // The flag-placing command, offset by 3, is ignored by a disabled row, and its flag stays
    // hidden.
    row (gateRow, 1).handleCommandMessage (StepPanel::placeFlagCommand + 3);
    EXPECT_FALSE (row (gateRow, 1).getStepSizeFlag().isVisible());

    press (row (gateRow, 1).getLaneSwitches(), { 20.0f, 20.0f });
    ASSERT_TRUE (row (gateRow, 1).isEnabled());
    row (gateRow, 1).pollPlayhead();
    // Once unmuted, the next poll consumes the pending change and shows step 5.
    EXPECT_EQ (row (gateRow, 1).getPlayheadIndex(), 5);
}

TEST_F (LanePanels, PlayheadFollowsTheEngineRowOfTheSectionsOwnType)
{
    expand (1);

    for (int s = 0; s < 5; ++s)
    {
        // Each section's lane-3 record gets its own step, 2 + s, so every row can be checked
        // against its own section's record.
        auto& record = processor().globalData.row (s, 3);
        record.playheadStep = 2 + s;
        record.playheadChanged = true;
    }

    // As the processor does when the audio thread moves a playhead.
    editor->handleCommandMessage (PluginProcessor::playheadsMovedCommand);
    // Waiting on the length row is enough, because the other checks follow from the same command.
    ASSERT_TRUE (pumpUntil ([&] { return row (lengthRow, 3).getPlayheadIndex() == 4; }));

    for (int s : { gateRow, pitchRow, lengthRow })
        EXPECT_EQ (row (s, 3).getPlayheadIndex(), 2 + s) << "section " << s;

    // The row clears the record's changed flag once it has read the step.
    EXPECT_FALSE (processor().globalData.row (lengthRow, 3).playheadChanged.get());

    auto& record = processor().globalData.row (gateRow, 3);
    // Step -1 lights no cell.
    record.playheadStep = -1;
    record.playheadChanged = true;
    editor->handleCommandMessage (PluginProcessor::playheadsMovedCommand);
    ASSERT_TRUE (pumpUntil ([&] { return row (gateRow, 3).getPlayheadIndex() == -1; }));
    // A step outside the row's cells keeps the playhead at -1 when the row polls directly.
    record.playheadStep = 99;
    record.playheadChanged = true;
    row (gateRow, 3).pollPlayhead();
    EXPECT_EQ (row (gateRow, 3).getPlayheadIndex(), -1) << "a step outside the row lights nothing";
}

// A repaint of a step cell paints nothing behind it: the cells are opaque, and
// the editor looks exactly as if everything behind them were painted, at
// every scale (the pixels a cell edge only partly covers are still painted
// behind it).
TEST_F (LanePanels, OpaqueStepCellsLookAsIfWhatIsBehindThemWerePainted)
{
    // Only opaque children are collected. Gate rows hold step buttons and pitch rows hold step
    // sliders.
    std::vector<juce::Component*> cells;

    for (int s : { gateRow, pitchRow })
        for (int lane = 0; lane < LaneNames::numLanes; ++lane)
        {
            auto* stepRow = s == gateRow ? static_cast<juce::Component*> (row (s, lane).getStepButtons())
                                         : static_cast<juce::Component*> (row (s, lane).getStepSliders());

            for (auto* child : stepRow->getChildren())
                if (child->isOpaque())
                    cells.push_back (child);
        }

    // Two sections times four lanes times 16 cells gives 128. A cell that is not opaque would
    // lower the count.
    ASSERT_EQ (cells.size(), 2u * 4u * 16u);
    // Lit playhead cells are included so that their painting is compared too.
    row (gateRow, 1).getStepButtons()->setPlayhead (3);
    row (pitchRow, 2).getStepSliders()->setPlayhead (5);

    for (const float scale : { 0.55f, 1.0f, 2.0f })
    {
        // The first render uses opaque cells. The second clears opacity so that everything behind
        // the cells is painted before them.
        const auto opaque = render (*editor, scale);

        for (auto* cell : cells)
            cell->setOpaque (false);

        const auto behindPainted = render (*editor, scale);

        // Opacity is restored before the next scale, so each scale starts from opaque cells.
        for (auto* cell : cells)
            cell->setOpaque (true);

        EXPECT_EQ (differingPixels (opaque, behindPainted), 0) << "scale " << scale;
    }
}

// The playhead clock sleeps while nothing moves; the processor wakes it when a
// block moves a playhead, and it sleeps again once the transport stops.
TEST_F (LanePanels, PlayheadClockRunsOnlyWhilePlayheadsMove)
{
    Shared<PlayheadPoller> clock;
    // The clock must first be asleep, so that waking it below can only come from the transport
    // moving a playhead.
    ASSERT_TRUE (pumpUntil ([&] { return !clock->isRunning(); }));

    auto& transport = harness.processorHarness();
    // A little over three steps' worth of samples, played in 512-sample blocks, moves lane 0's
    // playhead past step 0.
    transport.play (ProcessorHarness::samplesPerStep * 3 + 512, 512);
    const auto& record = processor().globalData.row (gateRow, 0);
    ASSERT_GT (record.playheadStep.get(), 0);

    EXPECT_TRUE (pumpUntil ([&] { return row (gateRow, 0).getPlayheadIndex() == record.playheadStep.get(); }));
    EXPECT_TRUE (pumpUntil ([&] { return !clock->isRunning(); })) << "asleep again once nothing moves";
}

TEST_F (LanePanels, PlayDirectionWindowOpensSwitchesAndSetsTheModeWithUndo)
{
    // The direction window is a direct child of the editor, so only the editor's children are
    // searched. The nullptr is cast so the lambda returns juce::Component*.
    auto findWindow = [&]
    {
        for (auto* child : editor->getChildren())
            if (child->getComponentID() == DirSelWindow::componentId)
                return child;

        return static_cast<juce::Component*> (nullptr);
    };

    auto& switchesA = row (gateRow, 0).getLaneSwitches();
    switchesA.openDirectionWindow();
    auto* window = findWindow();
    ASSERT_NE (window, nullptr);
    // The window opens at (25, 129), computed as 60 - 35 and 48 + 33 + 10 + 32 + 6, and is 272 by
    // 45.
    EXPECT_EQ (window->getBounds(), juce::Rectangle<int> (60 - 35, 48 + 33 + 10 + 32 + 6, 272, 45));
    // Mode 0 is lit, matching the lane's play mode before any change; the undo below returns to 0.
    EXPECT_TRUE (switchesA.getDirectionWindow().modeButton (0).getToggleState());

    // Opening from another lane of the same section closes the open window. A second press then
    // opens it.
    row (gateRow, 1).getLaneSwitches().openDirectionWindow();
    EXPECT_EQ (findWindow(), nullptr) << "another lane of the section only closes it";
    row (gateRow, 1).getLaneSwitches().openDirectionWindow();
    ASSERT_NE (findWindow(), nullptr);
    row (pitchRow, 2).getLaneSwitches().openDirectionWindow();
    ASSERT_EQ (findWindow(), &row (pitchRow, 2).getLaneSwitches().getDirectionWindow()) << "another section switches";

    newTransaction();
    // Clicking a mode closes the window and writes the mode to the lane's playMode as one undoable
    // change.
    row (pitchRow, 2).getLaneSwitches().getDirectionWindow().modeButton (5).triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return findWindow() == nullptr; }));
    EXPECT_EQ ((int) processor().mainTree.getProperty (LaneNames::keysOf (pitchRow, 2).playMode), 5);
    undo().undo();
    EXPECT_EQ ((int) processor().mainTree.getProperty (LaneNames::keysOf (pitchRow, 2).playMode), 0);

    row (pitchRow, 2).getLaneSwitches().openDirectionWindow();
    ASSERT_NE (findWindow(), nullptr);
    // Resizing the section's bounds closes the open window.
    section (pitchRow).setBounds (section (pitchRow).getBounds().withWidth (1100));
    EXPECT_EQ (findWindow(), nullptr) << "a row that changes size closes it";
}

TEST_F (LanePanels, HeaderClicksExpandAndCollapseWithTheWindowHeight)
{
    struct Case
    {
        // The header pressed, then the expandedSection value and the editor height expected
        // afterwards.
        int section;
        int expected;
        int height;
    };

    // Each case follows the one before it.
    for (const auto& c : { Case { holdRow, 2, 921 + 212 }, Case { lengthRow, 1, 921 + 276 }, Case { lengthRow, 0, 921 },
                           Case { gateRow, 0, 921 }, Case { velocityRow, 3, 921 + 276 } })
    {
        press (section (c.section).getHeader(), { 300.0f, 10.0f });
        EXPECT_EQ ((int) processor().mainTree.getProperty (StateKeys::expandedSection), c.expected);
        EXPECT_TRUE (pumpUntil ([&] { return editor->getHeight() == c.height; })) << editor->getHeight();
    }

    // The menu button sits at the header's right end, 24 by 24 and four units down.
    EXPECT_EQ (section (pitchRow).getHeader().getMenuButton().getBounds(), juce::Rectangle<int> (1089, 4, 24, 24));
}

TEST_F (LanePanels, SectionCommandClearsLocksWithoutUndoAndLaneLengthForAllIsOneStep)
{
    // The locks are set with no undo manager, so they are not in the history that is counted
    // below.
    for (int l = 0; l < 4; ++l)
        processor().mainTree.setProperty (LaneNames::keysOf (pitchRow, l).stepLocks[7], 1, nullptr);

    newTransaction();
    const int before = undo().getNumActionsInCurrentTransaction();
    // A command id other than clearStepLocksCommand leaves the locks in place.
    section (pitchRow).handleCommandMessage (1001);
    EXPECT_EQ ((int) processor().mainTree.getProperty (LaneNames::keysOf (pitchRow, 0).stepLocks[7]), 1);
    row (pitchRow, 3).setEnabled (false); // a muted lane's locks are cleared too
    section (pitchRow).handleCommandMessage (SecBase::clearStepLocksCommand);

    for (int l = 0; l < 4; ++l)
        EXPECT_EQ ((int) processor().mainTree.getProperty (LaneNames::keysOf (pitchRow, l).stepLocks[7]), 0);

    // The unchanged action count shows that clearing the locks added nothing to the undo history.
    EXPECT_EQ (undo().getNumActionsInCurrentTransaction(), before);
    section (pitchRow).getHeader().setLaneLengthForAll (7);

    for (int l = 0; l < 4; ++l)
        EXPECT_EQ (lastStep (pitchRow, l), 7.0);

    // setLaneLengthForAll records all four lanes as one undoable step, so a single undo restores
    // 15 everywhere.
    ASSERT_TRUE (undo().undo());

    for (int l = 0; l < 4; ++l)
        EXPECT_EQ (lastStep (pitchRow, l), 15.0);
}

TEST_F (LanePanels, LaneMenuBoxesDriveTheLanesParametersAndItsActionsTheLane)
{
    expand (3);
    auto& strip = row (velocityRow, 1).getLaneStrip();
    // The lock mode is set before the menu is built. In this velocity menu the reset-locks button
    // is then usable.
    processor().mainTree.setProperty (StateKeys::stepLockMode, 1, nullptr);
    LaneCtrlPanel menu (strip, processor().globalData, strip.getLaneColour(), velocityRow, true);
    menu.setAttachment (processor().parameters, undo(), velocityRow, 1);
    menu.setSize (191, 450);

    EXPECT_EQ (menu.valueBox (LaneCtrlPanel::density).getTextFromValue (menu.valueBox (0).getValue()), "100");
    EXPECT_EQ (menu.valueBox (LaneCtrlPanel::defaultValue).getTextFromValue (0.79), "100");
    EXPECT_EQ (menu.valueBox (LaneCtrlPanel::highValue).getBounds(), juce::Rectangle<int> (131, 140, 52, 28));
    EXPECT_EQ (menu.resetLocksButton().getBounds(), juce::Rectangle<int> (8, 420, 175, 22));

    // Box index to parameter letter: boxes 0 to 5 drive the lane's parameters 'a', 'c', 'd', 'b',
    // 'e' and 'f'.
    const char letters[] = { 'a', 'c', 'd', 'b', 'e', 'f' };

    for (int box = 0; box < 6; ++box)
    {
        // Each box writes its normalised value straight to its parameter, so 0.3 reads back as
        // 0.3.
        menu.valueBox (box).setValue (0.3, juce::sendNotificationSync);
        EXPECT_NEAR (parameter (LaneNames::parameterId (velocityRow, 1, letters[box])), 0.3f, 1.0e-6f) << box;
    }

    processor().mainTree.setProperty (LaneNames::keysOf (velocityRow, 1).stepLocks[0], 1, nullptr);
    // Reset gives unlocked steps the default of 0.3 set above. Locked step 0 keeps 0.79.
    menu.resetButton().triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return std::abs (stepValue (velocityRow, 1, 1) - 0.3) < 1.0e-6; }));
    EXPECT_NEAR (stepValue (velocityRow, 1, 0), 0.79, 1.0e-6) << "locked";
    menu.resetLocksButton().triggerClick();
    ASSERT_TRUE (pumpUntil (
        [&] { return (int) processor().mainTree.getProperty (LaneNames::keysOf (velocityRow, 1).stepLocks[0]) == 0; }));

    LaneCtrlPanel gateMenu (row (gateRow, 0).getLaneStrip(), processor().globalData, {}, gateRow, false);
    gateMenu.setAttachment (processor().parameters, undo(), gateRow, 0);
    gateMenu.setSize (191, 271);
    // The gate menu leaves its highValue box detached and gives it empty bounds.
    EXPECT_FALSE (gateMenu.isBoxAttached (LaneCtrlPanel::highValue));
    EXPECT_TRUE (gateMenu.valueBox (LaneCtrlPanel::highValue).getBounds().isEmpty());
    EXPECT_EQ (gateMenu.valueBox (LaneCtrlPanel::defaultValue).getBounds(), juce::Rectangle<int> (130, 188, 53, 28));
    // A gate default of 0 reads "OFF".
    EXPECT_EQ (gateMenu.valueBox (LaneCtrlPanel::defaultValue).getTextFromValue (0.0), "OFF");
    EXPECT_FALSE (gateMenu.resetLocksButton().isEnabled());
}

// The boxes of both menus show their widest values ("100%", "127", note names,
// "OFF") whole, in every section.
TEST_F (LanePanels, MenuBoxesShowEveryValueWhole)
{
    // For each section, the index passed to expand and the lane menu's height.
    const std::array<int, 5> expandedFor { 0, 0, 1, 2, 3 };
    const std::array<int, 5> laneMenuHeight { 271, 343, 450, 271, 450 };

    for (int s = gateRow; s <= velocityRow; ++s)
    {
        expand (expandedFor[(size_t) s]);
        auto& strip = row (s, 2).getLaneStrip();
        LaneCtrlPanel laneMenu (strip, processor().globalData, strip.getLaneColour(), s, false);
        laneMenu.setAttachment (processor().parameters, undo(), s, 2);
        laneMenu.setSize (191, laneMenuHeight[(size_t) s]);

        // The section menu is built on the section's header, with a fixed colour.
        LaneCtrlPanel2 sectionMenu (section (s).getHeader(), processor().globalData, juce::Colour (0xffc6c7c9), false);
        sectionMenu.setAttachment (processor().mainTree, undo(), s);
        sectionMenu.setSize (200, 311);

        for (auto* menu : { static_cast<LaneMenuBase*> (&laneMenu), static_cast<LaneMenuBase*> (&sectionMenu) })
        {
            for (int b = 0; b < menu->numValueBoxes(); ++b)
            {
                // A box with empty bounds is not used in that section, like the gate menu's
                // highValue, and is skipped.
                if (!menu->valueBox (b).getBounds().isEmpty())
                {
                    EXPECT_TRUE (showsEveryValueWhole (menu->valueBox (b))) << "section " << s << ", box " << b;
                }
            }
        }
    }
}

TEST_F (LanePanels, ClosingALaneMenuGivesTheCellsItsDefaultAndReleasesTheButton)
{
    expand (3);
    auto& strip = row (velocityRow, 0).getLaneStrip();
    // The toggle is set by hand, as opening the menu would have set it.
    strip.getMenuButton().setToggleState (true, juce::dontSendNotification);
    {
        // The scope's end destroys the menu. Closing it hands its default to the cells and
        // releases the button.
        LaneCtrlPanel menu (strip, processor().globalData, strip.getLaneColour(), velocityRow, false);
        menu.setAttachment (processor().parameters, undo(), velocityRow, 0);
        menu.valueBox (LaneCtrlPanel::defaultValue).setValue (0.4, juce::sendNotificationSync);
    }
    ASSERT_TRUE (pumpUntil ([&] { return !strip.getMenuButton().getToggleState(); }));
    expand (3);
    auto& sliders = *row (velocityRow, 0).getStepSliders();
    // Alt on cell 3 gives it the lane default, now 0.4.
    press (sliders, cellPoint (sliders, 3, 0.1f), alt);
    EXPECT_NEAR (stepValue (velocityRow, 0, 3), 0.4, 1.0e-6);
}

TEST_F (LanePanels, SectionMenuSetsAllFourLanesFromItsOwnSettings)
{
    expand (1);
    auto& header = section (lengthRow).getHeader();
    LaneCtrlPanel2 menu (header, processor().globalData, juce::Colour (0xffc6c7c9), true);
    menu.setAttachment (processor().mainTree, undo(), lengthRow);
    menu.setSize (200, 311);

    // The section menu's length box also shows index plus one, so 15 reads "16".
    EXPECT_EQ (menu.valueBox (LaneCtrlPanel2::length).getTextFromValue (15.0), "16");
    EXPECT_EQ (menu.valueBox (LaneCtrlPanel2::density).getTextFromValue (1.0), "100%");
    EXPECT_EQ (menu.valueBox (LaneCtrlPanel2::defaultValue).getTextFromValue (0.5), "50");
    EXPECT_EQ (menu.valueBox (LaneCtrlPanel2::density).getBounds(), juce::Rectangle<int> (124, 144, 64, 28));
    EXPECT_EQ (menu.resetLocksButton().getBounds(), juce::Rectangle<int> (12, 276, 176, 23));

    newTransaction();
    menu.valueBox (LaneCtrlPanel2::length).setValue (7, juce::sendNotificationSync);

    for (int l = 0; l < 4; ++l)
        EXPECT_EQ (lastStep (lengthRow, l), 7.0);

    // The section's own length, stored under this key, changes together with the four lane
    // lengths.
    EXPECT_EQ ((double) processor().mainTree.getProperty ("X_D_a"), 7.0);
    undo().undo();
    EXPECT_EQ ((double) processor().mainTree.getProperty ("X_D_a"), 15.0);
    // The undo restores the section length and every lane length in one step, and redo applies
    // them again.
    EXPECT_EQ (lastStep (lengthRow, 2), 15.0) << "the lane lengths go back with the length";
    undo().redo();
    EXPECT_EQ (lastStep (lengthRow, 2), 7.0) << "and come again with it";

    menu.valueBox (LaneCtrlPanel2::defaultValue).setValue (0.2, juce::sendNotificationSync);
    menu.resetButton().triggerClick();
    // Reset gives each lane's steps up to its length the section default of 0.2. Step 8, beyond
    // the length of 7, keeps 0.5.
    ASSERT_TRUE (pumpUntil ([&] { return std::abs (stepValue (lengthRow, 3, 0) - 0.2) < 1.0e-6; }));

    for (int l = 0; l < 4; ++l)
    {
        EXPECT_NEAR (stepValue (lengthRow, l, 7), 0.2, 1.0e-6);
        EXPECT_NEAR (stepValue (lengthRow, l, 8), 0.5, 1.0e-6) << "beyond the lanes' length";
    }

    setStepValue (lengthRow, 2, 0, 0.9);
    // After nudgeButton (1), step 1 of lane 2 holds the 0.9 that was set at step 0.
    menu.nudgeButton (1).triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return std::abs (stepValue (lengthRow, 2, 1) - 0.9) < 1.0e-6; }));

    processor().mainTree.setProperty (LaneNames::keysOf (lengthRow, 1).stepLocks[3], 1, nullptr);
    // Reset locks reaches every lane of the section, including lane 1's lock at step 3.
    menu.resetLocksButton().triggerClick();
    ASSERT_TRUE (pumpUntil (
        [&] { return (int) processor().mainTree.getProperty (LaneNames::keysOf (lengthRow, 1).stepLocks[3]) == 0; }));
}
