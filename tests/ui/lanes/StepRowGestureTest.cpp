// Gestures on the step rows, read back through the main tree and the undo
// history: clicks and paints on gate rows, drawing on value rows, Shift and
// Shift+Ctrl links across lanes, pitch links in a scale, Alt-click defaults,
// the wheel, nudge, randomise and reset with and without step locks, and the
// copy menu's operations.
#include "LaneTestSupport.h"
#include "StepRowMenu.h"

namespace
{
const auto shift = juce::ModifierKeys (juce::ModifierKeys::shiftModifier);
const auto shiftCtrl = juce::ModifierKeys (juce::ModifierKeys::shiftModifier | juce::ModifierKeys::ctrlModifier);
const auto alt = juce::ModifierKeys (juce::ModifierKeys::altModifier);
} // namespace

using StepRowGesture = LaneFixture;

TEST_F (StepRowGesture, GateClickTogglesOneStepAndUndoTakesItBack)
{
    // cellPoint puts the pointer at x = 57 * step + 28, the centre of the cell, so step 3 is
    // pressed at x 199. newTransaction makes this click its own undo step.
    auto& cells = *row (gateRow, 1).getStepButtons();
    newTransaction();
    press (cells, cellPoint (cells, 3));
    EXPECT_EQ (stepValue (gateRow, 1, 3), 1.0);
    EXPECT_EQ (stepValue (gateRow, 1, 2), 0.0);

    ASSERT_TRUE (undo().canUndo());
    undo().undo();
    EXPECT_EQ (stepValue (gateRow, 1, 3), 0.0);
}

TEST_F (StepRowGesture, GateDragPaintsTheFirstStateAndNeverToggles)
{
    auto& cells = *row (gateRow, 0).getStepButtons();
    // The drag delivers events only at steps 2, 4 and 6, so steps 3 and 5 are never entered and
    // stay off. The last point lies below the row (height proportion 3.0) but still sets step 6.
    drag (cells, { cellPoint (cells, 2), cellPoint (cells, 4), cellPoint (cells, 6, 3.0f) });

    for (int step = 0; step < 16; ++step)
        EXPECT_EQ (stepValue (gateRow, 0, step), step >= 2 && step <= 6 && step != 3 && step != 5 ? 1.0 : 0.0)
            << "a drag sets only the cells it enters; step " << step;

    // This drag starts on step 3, which is off, so its first state is on. Steps 2 and 4 are
    // already on and stay on instead of toggling.
    drag (cells, { cellPoint (cells, 3), cellPoint (cells, 2), cellPoint (cells, 4) });
    EXPECT_EQ (stepValue (gateRow, 0, 2), 1.0) << "painting on never switches a cell off again";
    EXPECT_EQ (stepValue (gateRow, 0, 4), 1.0);
}

TEST_F (StepRowGesture, HoldRowShiftLinksTheColumnOrTheLane)
{
    expand (2);

    struct Case
    {
        juce::ModifierKeys mods;
        bool wholeLane;
    };

    for (const auto& c : { Case { shift, false }, Case { shiftCtrl, true } })
    {
        // Each case starts from an all-off hold section, so the press's effect can be checked on
        // every lane and step.
        for (int l = 0; l < 4; ++l)
            for (int s = 0; s < 16; ++s)
                setStepValue (holdRow, l, s, 0.0);

        // settle delivers the tree's change notifications, so the cells hold the cleared values
        // before the press reads them.
        settle();
        auto& cells = *row (holdRow, 0).getStepButtons();
        press (cells, cellPoint (cells, 5), c.mods);

        for (int l = 0; l < 4; ++l)
            for (int s = 0; s < 16; ++s)
            {
                // With Shift, step 5 is on in every lane; with Shift+Ctrl, only lane 0 is on,
                // across all its steps. For example, lane 2 step 5 expects 1 with Shift and 0 with
                // Shift+Ctrl.
                const bool expected = s == 5 ? (l == 0 || !c.wholeLane) : (l == 0 && c.wholeLane);
                EXPECT_EQ (stepValue (holdRow, l, s), expected ? 1.0 : 0.0)
                    << "lane " << l << " step " << s << (c.wholeLane ? " shift+ctrl" : " shift");
            }
    }
}

TEST_F (StepRowGesture, AltClickSetsTheLanesDefault)
{
    auto& cells = *row (gateRow, 2).getStepButtons();
    // The lane's parameter 'b' is set to 1 before the Alt-click, so the clicked step is expected
    // to take 1.0.
    processor().parameters.getParameter (LaneNames::parameterId (gateRow, 2, 'b'))->setValueNotifyingHost (1.0f);
    press (cells, cellPoint (cells, 7), alt);
    EXPECT_EQ (stepValue (gateRow, 2, 7), 1.0);

    expand (1);
    auto& sliders = *row (lengthRow, 2).getStepSliders();
    processor().parameters.getParameter (LaneNames::parameterId (lengthRow, 2, 'b'))->setValueNotifyingHost (0.25f);
    // The slider row is told to re-read its default after 'b' changes. The Alt-click at height
    // 0.1, which would draw 0.9, stores 0.25 instead.
    row (lengthRow, 2).updateDefaultValue();
    press (sliders, cellPoint (sliders, 7, 0.1f), alt);
    EXPECT_NEAR (stepValue (lengthRow, 2, 7), 0.25, 1.0e-6);
}

TEST_F (StepRowGesture, ValueRowClickSetsThePointerHeightAndDragDrawsACurve)
{
    expand (1);
    auto& sliders = *row (lengthRow, 1).getStepSliders();
    const float height = (float) sliders.getHeight();
    press (sliders, cellPoint (sliders, 0, 0.25f));
    // Heights run from 0 at the top to 1 at the bottom, so a press at 0.25 stores 0.75. The
    // tolerance of 1.5 / height allows one and a half pixels.
    EXPECT_NEAR (stepValue (lengthRow, 1, 0), 0.75, 1.5 / height);

    newTransaction();
    // newTransaction keeps the press above out of this drag's undo step.
    drag (sliders, { cellPoint (sliders, 2, 0.9f),
                     cellPoint (sliders, 3, 0.6f),
                     cellPoint (sliders, 4, 0.3f),
                     { 2000.0f, height * 0.1f } });
    // Each cell takes one minus the pointer's height proportion: 0.9 gives 0.1, 0.6 gives 0.4 and
    // 0.3 gives 0.7. The last point, at x 2000 and far past step 15's centre at 883, lands on step
    // 15 with 0.9.
    EXPECT_NEAR (stepValue (lengthRow, 1, 2), 0.1, 1.5 / height);
    EXPECT_NEAR (stepValue (lengthRow, 1, 3), 0.4, 1.5 / height);
    EXPECT_NEAR (stepValue (lengthRow, 1, 4), 0.7, 1.5 / height);
    EXPECT_NEAR (stepValue (lengthRow, 1, 15), 0.9, 1.5 / height) << "past the row the drag stays on the last cell";

    undo().undo();
    // Undoing the drag's transaction restores step 3 to 0.5, the value it held before the drag.
    EXPECT_DOUBLE_EQ (stepValue (lengthRow, 1, 3), 0.5);
}

TEST_F (StepRowGesture, ShiftDragOnAValueRowMovesTheLinkedStepsByTheSameAmount)
{
    expand (3);

    for (int l = 0; l < 4; ++l)
        for (int s = 0; s < 16; ++s)
            setStepValue (velocityRow, l, s, 0.5);

    // Lane 3's step 6 starts higher than the others, so moving the column up by the same amount
    // pushes it past 1 and shows the clamp.
    setStepValue (velocityRow, 3, 6, 0.95);
    settle();
    auto& sliders = *row (velocityRow, 0).getStepSliders();
    // The pointer moves over the cell before the press, as a real pointer would. The drag then
    // goes from height 0.5 up to 0.4 in the same column.
    sliders.mouseMove (mouseAt (sliders, cellPoint (sliders, 6)));
    drag (sliders, { cellPoint (sliders, 6, 0.5f), cellPoint (sliders, 6, 0.4f) }, shift);

    const double moved = stepValue (velocityRow, 0, 6);
    // The drag rises by a tenth of the row, so lane 0 ends above 0.55, and lanes 1 and 2 must
    // match it exactly.
    EXPECT_GT (moved, 0.55);
    EXPECT_NEAR (stepValue (velocityRow, 1, 6), moved, 1.0e-9);
    EXPECT_NEAR (stepValue (velocityRow, 2, 6), moved, 1.0e-9);
    EXPECT_DOUBLE_EQ (stepValue (velocityRow, 3, 6), 1.0) << "linked values are clamped at the top";
    EXPECT_DOUBLE_EQ (stepValue (velocityRow, 0, 5), 0.5) << "other steps stay";

    // Lane 1 is set back to 0.5 throughout, so the Shift+Ctrl drag can be checked on every one of
    // its steps.
    for (int s = 0; s < 16; ++s)
        setStepValue (velocityRow, 1, s, 0.5);

    settle();
    sliders.mouseMove (mouseAt (sliders, cellPoint (sliders, 2)));
    auto& laneB = *row (velocityRow, 1).getStepSliders();
    laneB.mouseMove (mouseAt (laneB, cellPoint (laneB, 2)));
    // This drag starts on lane B itself rather than lane A, so the whole-lane link applies to lane
    // 1.
    drag (laneB, { cellPoint (laneB, 2, 0.5f), cellPoint (laneB, 2, 0.3f) }, shiftCtrl);
    const double laneMoved = stepValue (velocityRow, 1, 2);
    EXPECT_GT (laneMoved, 0.5) << "Ctrl drags finely, relative to the pointer";

    // Shift+Ctrl gives every step of lane 1 the dragged step's value.
    for (int s = 0; s < 16; ++s)
        EXPECT_NEAR (stepValue (velocityRow, 1, s), laneMoved, 1.0e-9) << "step " << s;

    EXPECT_DOUBLE_EQ (stepValue (velocityRow, 2, 2), 0.5) << "Shift+Ctrl leaves the other lanes";
}

// C major: the black keys off.
static void useMajorScale (PluginProcessor& processor)
{
    // Clearing the toggles for semitones 1, 3, 6, 8 and 10 leaves seven of the twelve keys. The
    // scale's tables update later, so the helper waits until their set size is 7.
    auto scaleTree = processor.mainTree.getChildWithName (StateKeys::scaleTree);

    for (int semitone : { 1, 3, 6, 8, 10 })
        scaleTree.setProperty (StateKeys::keyTogglesBySemitone[(size_t) semitone], 0, nullptr);

    ASSERT_TRUE (pumpUntil ([&] { return processor.globalData.scaleData.messageTables().setSize == 7; }));
}

TEST_F (StepRowGesture, PitchShiftDragMovesTheColumnByScaleDegreesAndRefusesPastTheTop)
{
    useMajorScale (processor());
    auto& scale = processor().globalData.scaleData;
    const int notes[] = { 12, 16, 19, 23 }; // C1 E1 G1 B1

    // Each lane's step 4 holds one of the notes, converted to a stored value through the scale.
    for (int l = 0; l < 4; ++l)
        setStepValue (pitchRow, l, 4, scaleNoteToValue (scale, notes[l]));

    settle();
    auto& sliders = *row (pitchRow, 0).getStepSliders();
    const float height = (float) sliders.getHeight();
    // The pointer's height for a value, in the middle of its note (a stored
    // value sits at the lower edge of its note's range).
    const double halfNote = 0.5 / (4.0 * 7.0 - 0.5);
    // halfNote is 0.5 / 27.5, about 0.018. heightOf turns a value into a pointer height, where
    // value 1 is the top, so value 0 maps to about 0.982 of the row's height.
    const auto heightOf = [&] (double value) { return (float) (1.0 - value - halfNote) * height; };
    // Note 16 is two degrees above lane 0's C in C major (C, D, E), so dragging lane 0 there asks
    // for a two-degree move.
    const double twoDegreesUp = scaleNoteToValue (scale, 16);

    sliders.mouseMove (mouseAt (sliders, cellPoint (sliders, 4)));
    // x 256 is the centre of step 4 (57 * 4 + 28). With Shift, the other lanes follow by scale
    // degrees rather than by equal value.
    drag (sliders, { { 256.0f, heightOf (stepValue (pitchRow, 0, 4)) }, { 256.0f, heightOf (twoDegreesUp) } }, shift);

    EXPECT_EQ (scale.valueToNote (stepValue (pitchRow, 0, 4)), 16);
    EXPECT_EQ (scale.valueToNote (stepValue (pitchRow, 1, 4)), 19) << "E moves two degrees to G";
    EXPECT_EQ (scale.valueToNote (stepValue (pitchRow, 2, 4)), 23) << "G to B";
    EXPECT_EQ (scale.valueToNote (stepValue (pitchRow, 3, 4)), 26) << "B to D";

    // With lane 3 on the top note, there is no higher degree for it to move to.
    setStepValue (pitchRow, 3, 4, 1.0); // the top note
    settle();
    const double before = stepValue (pitchRow, 0, 4);
    sliders.mouseMove (mouseAt (sliders, cellPoint (sliders, 4)));
    // Dragging 12 pixels up would raise every linked note, but lane 3 cannot rise. The whole move
    // is refused and lane 0 keeps its value.
    drag (sliders, { { 256.0f, heightOf (before) }, { 256.0f, heightOf (before) - 12.0f } }, shift);
    EXPECT_DOUBLE_EQ (stepValue (pitchRow, 0, 4), before) << "a linked note past the top refuses the move";
    EXPECT_DOUBLE_EQ (stepValue (pitchRow, 3, 4), 1.0);
}

TEST_F (StepRowGesture, WheelStepsTheCellUnderThePointer)
{
    expand (1);
    auto& sliders = *row (lengthRow, 0).getStepSliders();
    juce::MouseWheelDetails wheel {};
    wheel.deltaY = 0.5f;
    // A positive deltaY raises only the cell under the pointer, step 9; step 8 keeps its starting
    // 0.5.
    sliders.mouseWheelMove (mouseAt (sliders, cellPoint (sliders, 9), {}), wheel);
    EXPECT_GT (stepValue (lengthRow, 0, 9), 0.5);
    EXPECT_DOUBLE_EQ (stepValue (lengthRow, 0, 8), 0.5);
}

TEST_F (StepRowGesture, NudgeRotatesTheActiveStepsAndTheirLocks)
{
    auto& strip = row (gateRow, 0).getLaneStrip();
    // With the step size box at 3, steps 0 to 3 take part in the rotation and step 5 stays outside
    // the lane.
    strip.getStepSizeBox().setValue (3, juce::sendNotificationSync);
    setStepValue (gateRow, 0, 0, 1.0);
    setStepValue (gateRow, 0, 5, 1.0);
    processor().mainTree.setProperty (LaneNames::keysOf (gateRow, 0).stepLocks[0], 1, nullptr);
    settle();
    // nudgeSteps(false) rotates the active steps down by one, so step 0's value and its lock both
    // wrap to step 3.
    row (gateRow, 0).getStepButtons()->nudgeSteps (false);
    EXPECT_EQ (stepValue (gateRow, 0, 0), 0.0);
    EXPECT_EQ (stepValue (gateRow, 0, 3), 1.0) << "the first step's value goes to the last active step";
    EXPECT_EQ (stepValue (gateRow, 0, 5), 1.0) << "steps past the lane's end stay";
    EXPECT_EQ ((int) processor().mainTree.getProperty (LaneNames::keysOf (gateRow, 0).stepLocks[3]), 1);

    expand (3);
    auto& sliders = *row (velocityRow, 1).getStepSliders();
    row (velocityRow, 1).getLaneStrip().getStepSizeBox().setValue (3, juce::sendNotificationSync);
    const double values[] = { 0.1, 0.2, 0.3, 0.4 };

    for (int s = 0; s < 4; ++s)
        setStepValue (velocityRow, 1, s, values[s]);

    settle();
    // nudgeSteps(true) rotates the other way: step s receives the old value of step (s + 3) % 4.
    // Step 0 gets 0.4 and step 1 gets 0.1.
    sliders.nudgeSteps (true);

    for (int s = 0; s < 4; ++s)
        EXPECT_NEAR (stepValue (velocityRow, 1, s), values[(s + 3) % 4], 1.0e-9);
}

TEST_F (StepRowGesture, ResetAndRandomiseKeepLockedStepsOnlyWhileStepLocksAreOn)
{
    expand (1);

    // Step 2 is locked in both passes, but only lock mode 1 is expected to protect it.
    for (const int lockMode : { 0, 1 })
    {
        processor().mainTree.setProperty (StateKeys::stepLockMode, lockMode, nullptr);

        for (int s = 0; s < 16; ++s)
            setStepValue (lengthRow, 0, s, 0.1);

        processor().mainTree.setProperty (LaneNames::keysOf (lengthRow, 0).stepLocks[2], 1, nullptr);
        settle();
        // A reset (first argument true) with 0.9 writes 0.9 to every step. The exception is locked
        // step 2 in mode 1, which keeps 0.1.
        row (lengthRow, 0).randomizeOrReset (true, 0.9f);
        EXPECT_NEAR (stepValue (lengthRow, 0, 2), lockMode == 1 ? 0.1 : 0.9, 1.0e-6) << "A_x " << lockMode;
        EXPECT_NEAR (stepValue (lengthRow, 0, 3), 0.9, 1.0e-6);

        auto& c = processor().parameters;
        // Parameter 'c' (0.8) is set larger than 'd' (0.6), so the check below shows the range
        // runs from the smaller bound to the larger whatever their order.
        c.getParameter (LaneNames::parameterId (lengthRow, 0, 'c'))->setValueNotifyingHost (0.8f);
        c.getParameter (LaneNames::parameterId (lengthRow, 0, 'd'))->setValueNotifyingHost (0.6f);
        settle();
        // Randomising with 1.0 must keep every step inside 0.6 to 0.8. Step 2 is skipped in mode 1
        // because the lock holds it at 0.1.
        row (lengthRow, 0).randomizeOrReset (false, 1.0f);

        for (int s = 0; s < 16; ++s)
        {
            if (s == 2 && lockMode == 1)
                continue;

            EXPECT_GE (stepValue (lengthRow, 0, s), 0.6 - 1.0e-6) << "the range is the smaller to the larger bound";
            EXPECT_LE (stepValue (lengthRow, 0, s), 0.8 + 1.0e-6);
        }
    }
}

TEST_F (StepRowGesture, GateRandomiseWithProbabilityZeroChangesNothing)
{
    setStepValue (gateRow, 3, 0, 1.0);
    settle();
    // Randomising with 0.0 leaves the gate as it was; resetting with 1.0 then switches all 16
    // steps on.
    row (gateRow, 3).randomizeOrReset (false, 0.0f);
    EXPECT_EQ (stepValue (gateRow, 3, 0), 1.0);

    row (gateRow, 3).randomizeOrReset (true, 1.0f);

    for (int s = 0; s < 16; ++s)
        EXPECT_EQ (stepValue (gateRow, 3, s), 1.0);
}

TEST_F (StepRowGesture, CopyMenuChoicesCallTheEditingOperations)
{
    setStepValue (gateRow, 0, 1, 1.0);
    const auto noReset = [] (int, float) {};
    // Copying and pasting a cell goes through the editor, from lane 0 step 1 to lane 2 step 9;
    // noReset ignores any reset request.
    StepRowMenu::perform (*editor, StepRowMenu::copyCell, gateRow, 0, 1, noReset);
    StepRowMenu::perform (*editor, StepRowMenu::pasteCell, gateRow, 2, 9, noReset);
    EXPECT_EQ (stepValue (gateRow, 2, 9), 1.0);

    // Copying lane 0 as a whole and pasting it into lane 3 carries step 1's on state across.
    StepRowMenu::perform (*editor, StepRowMenu::copyLane, gateRow, 0, 0, noReset);
    StepRowMenu::perform (*editor, StepRowMenu::pasteLane, gateRow, 3, 0, noReset);
    EXPECT_EQ (stepValue (gateRow, 3, 1), 1.0);

    int resetStep = -1;
    // resetCell passes the chosen step to the callback rather than resetting it directly; with
    // step -1 the callback must not run.
    StepRowMenu::perform (*editor, StepRowMenu::resetCell, gateRow, 0, 4, [&] (int step, float) { resetStep = step; });
    EXPECT_EQ (resetStep, 4);

    resetStep = -1;
    StepRowMenu::perform (*editor, StepRowMenu::resetCell, gateRow, 0, -1, [&] (int step, float) { resetStep = step; });
    EXPECT_EQ (resetStep, -1) << "no cell under the pointer: nothing";
}

TEST_F (StepRowGesture, HoverHighlightsFrameTheColumnOrTheLaneAndMarkSliderCells)
{
    auto& pitch = section (pitchRow);
    auto& sliders = *row (pitchRow, 0).getStepSliders();
    juce::ModifierKeys::currentModifiers = shift;
    // With Shift held, hovering step 15 of lane 0 shows the section's column outline on column 15.
    // It also marks that column's cell in the other lanes, lane 2 among them.
    sliders.mouseMove (mouseAt (sliders, cellPoint (sliders, 15), shift));
    EXPECT_TRUE (pitch.getColumnOutline().isVisible());
    EXPECT_EQ (pitch.getHighlightedColumn(), 15);
    EXPECT_EQ ((int) row (pitchRow, 2).getStepSliders()->cell (15).getProperties()["mouseover"], 1);

    juce::ModifierKeys::currentModifiers = shiftCtrl;
    auto& laneC = *row (pitchRow, 2).getStepSliders();
    // Shift+Ctrl on lane 2 swaps the column outline for a lane outline and sets the mousedown
    // property on every cell of that lane.
    laneC.mouseMove (mouseAt (laneC, cellPoint (laneC, 3), shiftCtrl));
    EXPECT_TRUE (pitch.getLaneOutline().isVisible());
    EXPECT_FALSE (pitch.getColumnOutline().isVisible());
    const auto frame = pitch.getLaneOutline().getDrawableBounds();
    EXPECT_NEAR (frame.getX(), 95.5f, 0.01f);
    EXPECT_NEAR (frame.getY(), 171.5f, 0.01f);

    for (int s = 0; s < 16; ++s)
        EXPECT_EQ ((int) laneC.cell (s).getProperties()["mousedown"], 1) << s;

    // Clearing the lane highlight with -1 drops the whole-lane marks, while the cell under the
    // pointer keeps its mouseover.
    pitch.highlightLane (-1);

    for (int s = 0; s < 16; ++s)
        EXPECT_EQ ((int) laneC.cell (s).getProperties()["mouseover"], s == 3 ? 1 : 0)
            << s << ": only the cell under the pointer stays marked";
}

TEST_F (StepRowGesture, OnlyTheCellUnderThePointerIsLit)
{
    // litCells lists lit cells as "lane:step". Gate cells carry a hovered flag, while slider cells
    // carry a mouseover property, so each kind is read its own way.
    const auto litCells = [this] (int sectionIndex)
    {
        juce::StringArray lit;

        for (int l = 0; l < 4; ++l)
            for (int s = 0; s < 16; ++s)
            {
                const bool on =
                    sectionIndex == gateRow
                        ? row (gateRow, l).getStepButtons()->cell (s).hovered
                        : (int) row (sectionIndex, l).getStepSliders()->cell (s).getProperties()["mouseover"] != 0;

                if (on)
                    lit.add (juce::String (l) + ":" + juce::String (s));
            }

        return lit;
    };

    auto& gate = *row (gateRow, 0).getStepButtons();
    gate.mouseEnter (mouseAt (gate, cellPoint (gate, 5), {}));
    EXPECT_EQ (litCells (gateRow), juce::StringArray ("0:5")) << "entering lane A lights nothing in lanes B to D";
    gate.mouseMove (mouseAt (gate, cellPoint (gate, 6), {}));
    EXPECT_EQ (litCells (gateRow), juce::StringArray ("0:6"));
    gate.mouseExit (mouseAt (gate, { -5.0f, 10.0f }, {}));
    EXPECT_EQ (litCells (gateRow), juce::StringArray());

    gate.mouseEnter (mouseAt (gate, cellPoint (gate, 2), {}));
    // Setting the last step to 1 makes the hovered step 2 inactive, and the exit must still clear
    // it.
    row (gateRow, 0).setLastStep (1);
    gate.mouseExit (mouseAt (gate, { -5.0f, 10.0f }, {}));
    EXPECT_EQ (litCells (gateRow), juce::StringArray()) << "a cell that became inactive under the pointer goes out";

    auto& pitch = *row (pitchRow, 1).getStepSliders();
    pitch.mouseEnter (mouseAt (pitch, cellPoint (pitch, 3), {}));
    pitch.mouseMove (mouseAt (pitch, cellPoint (pitch, 4), {}));
    EXPECT_EQ (litCells (pitchRow), juce::StringArray ("1:4"));
    pitch.mouseExit (mouseAt (pitch, { -5.0f, 10.0f }, {}));
    EXPECT_EQ (litCells (pitchRow), juce::StringArray());
}

TEST_F (StepRowGesture, TheWheelShowsTheValueUntilThePointerLeavesTheCell)
{
    auto& cells = *row (pitchRow, 0).getStepSliders();
    // shown reads a slider cell's mousedown property as the sign that its value is on display.
    const auto shown = [&] (int step) { return (int) cells.cell (step).getProperties()["mousedown"] == 1; };
    juce::MouseWheelDetails wheel {};
    wheel.deltaY = 0.5f;

    cells.mouseMove (mouseAt (cells, cellPoint (cells, 6), {}));
    cells.mouseWheelMove (mouseAt (cells, cellPoint (cells, 6), {}), wheel);
    cells.mouseMove (mouseAt (cells, cellPoint (cells, 6, 0.4f), {})); // the framework's move after a wheel
    // settle lets the notifications posted by the wheel arrive before the check.
    settle();
    EXPECT_TRUE (shown (6));
    cells.mouseMove (mouseAt (cells, cellPoint (cells, 6, 0.6f), {}));
    EXPECT_TRUE (shown (6)) << "moving within the cell keeps it";

    // Moving to step 7 clears step 6, and the display does not carry over to step 7.
    cells.mouseMove (mouseAt (cells, cellPoint (cells, 7), {}));
    EXPECT_FALSE (shown (6)) << "leaving the cell ends it";
    EXPECT_FALSE (shown (7));
}

TEST_F (StepRowGesture, ShiftShowsTheOtherLanesFlagsOnTheirLastSteps)
{
    // Lane 2 now ends at step 6, while lanes 1 and 3 are expected to keep their last step at 15.
    row (gateRow, 2).setLastStep (6);
    auto& gate = *row (gateRow, 0).getStepButtons();
    juce::ModifierKeys::currentModifiers = shift;
    gate.mouseMove (mouseAt (gate, cellPoint (gate, 3), shift));

    for (int l = 1; l < 4; ++l)
    {
        const auto& flag = row (gateRow, l).getStepSizeFlag();
        EXPECT_TRUE (flag.isVisible()) << l;
        // The flag's x is 96 + 57 * lastStep + 45: 483 for lane 2 and 996 for lanes 1 and 3.
        EXPECT_EQ (flag.getX(), 96 + 57 * (l == 2 ? 6 : 15) + 45) << "lane " << l << " shows its flag on its last step";
    }

    juce::ModifierKeys::currentModifiers = {};
    // The global modifier state is cleared first, then the row is told the keys changed, and that
    // is what hides the flags.
    gate.modifierKeysChanged ({});
    EXPECT_FALSE (row (gateRow, 2).getStepSizeFlag().isVisible()) << "releasing Shift hides them";
}

TEST_F (StepRowGesture, HighlightsIgnoreLanesAndStepsOutsideTheRows)
{
    auto& pitch = section (pitchRow);
    pitch.highlightStepColumn (4);
    // Columns 16 and 1000 lie outside the 16 steps and are ignored, so column 4 stays highlighted.
    pitch.highlightStepColumn (16);
    pitch.highlightStepColumn (1000);
    EXPECT_EQ (pitch.getHighlightedColumn(), 4);
    // Lane 4 and lane -7 are both out of range, and neither one shows the lane outline.
    pitch.highlightLane (4);
    pitch.highlightLane (-7);
    EXPECT_FALSE (pitch.getLaneOutline().isVisible());
    // Given the lane index 99, the lane-cell highlight falls back to the last lane, so cell 0 of
    // lane 3 ends up marked.
    pitch.highlightColumnCells (99, true);
    pitch.highlightLaneCells (99, true);
    EXPECT_EQ ((int) row (pitchRow, 3).getStepSliders()->cell (0).getProperties()["mouseover"], 1)
        << "a lane beyond D counts as D";
}
