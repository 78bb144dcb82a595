/*
 * Builds one lane row of a step section: a control panel on the left, the lane's 16 step cells in
 * the middle, a strip on the right for last step, step size and range, and a step-size flag that
 * floats over the cells. Integer sections get a button row and the other sections a slider row,
 * and stepRow hands out whichever one exists. The row joins the shared playhead clock in its
 * constructor and leaves it in its destructor. pollPlayhead consumes the engine's per-lane change
 * flag and moves the playhead of the cell row. The flag is placed through command messages or
 * placeStepSizeFlag, a hover timer hides it once the pointer leaves, and dragging it feeds the
 * step-size box through a debounce timer.
 */
#include "StepPanel.h"

#include "FloatCompare.h"
#include "GlobalData.h"
#include "PluginEditor.h"
#include "PluginProcessor.h"
#include "StateKeys.h"
#include "StepSections.h"
#include "TreeBindings.h"

namespace
{
// What a value cell prints: a length as a percentage, a velocity as MIDI
// velocity, both worked out in single precision (0.29 shows 29).
juce::String percentText (double value)
{
    return juce::String (static_cast<int> (std::floor (static_cast<float> (value) * 100.0f)));
}

juce::String velocityText (double value)
{
    // floor truncates, so 0.5 shows 63 (63.5) and 1.0 shows 127.
    return juce::String (static_cast<int> (std::floor (static_cast<float> (value) * 127.0f)));
}
} // namespace

StepPanel::StepPanel (int sectionIndex, int laneIndex, juce::AudioProcessorValueTreeState& parameters,
                      juce::ValueTree tree, juce::UndoManager& undoManager, GlobalData& data, bool valueRow,
                      bool pitchRowFlag)
    : section (LaneNames::clampSection (sectionIndex)), lane (LaneNames::clampLane (laneIndex)),
      ctrlPanel (parameters, section, lane), ctrlPanel2 (section, lane, data, valueRow, pitchRowFlag),
      stepSizeFlag (*this), globalData (data), mainTree (tree)
{
    const auto& keys = LaneNames::keysOf (section, lane);
    const auto valuePrefix = keys.prefix + "i";

    // Exactly one of stepButtons and stepSliders is created; stepRow and the playhead code depend
    // on that.
    if (isIntegerRow (section))
    {
        stepButtons = std::make_unique<Mbutton> (undoManager);
        addAndMakeVisible (*stepButtons);
        stepButtons->attachToTree (mainTree, &undoManager, valuePrefix, section, lane);
    }
    else
    {
        stepSliders = std::make_unique<Mslider> (globalData, undoManager);
        addAndMakeVisible (*stepSliders);
        // Slider values use a continuous 0..1 range (interval 0, skew 1) and start from the
        // default for the section.
        stepSliders->attachToTree (mainTree, &undoManager, valuePrefix, section, lane,
                                   defaultStepValueOfRow[static_cast<size_t> (section)], { 0.0, 1.0, 0.0, 1.0 });

        if (section == pitchRow)
            stepSliders->setPitchFlag();
        else
            for (int i = 0; i < LaneNames::numSteps; ++i)
                stepSliders->cell (i).textFromValueFunction = section == lengthRow ? percentText : velocityText;
    }

    addAndMakeVisible (ctrlPanel);
    auto& direction = ctrlPanel.getDirectionBox();
    // The play-mode box holds whole values from 0 to 5 and defaults to 0.
    attachSliderToTree (mainTree, &undoManager, keys.playMode, 0.0f, { 0.0, 5.0, 1.0, 1.0 }, direction);
    // Passing false turns off the box's double-click reset.
    direction.setDoubleClickReturnValue (false, 0.0, juce::ModifierKeys::altModifier);

    addAndMakeVisible (ctrlPanel2);
    ctrlPanel2.setAttachment (mainTree, undoManager, keys.lastStep.toString(), section, lane);
    ctrlPanel2.attachParameters (parameters, undoManager, section, lane);

    addAndMakeVisible (stepSizeFlag);
    // The flag stays above the cells but stays hidden until a command, a hover or a section
    // request shows it.
    stepSizeFlag.setAlwaysOnTop (true);
    stepSizeFlag.setVisible (false);
    stepSizeFlag.setFlagColour (colourTheme->laneColour (lane));

    // The clock keeps only a raw pointer to this row, so the destructor must remove it before the
    // row goes away.
    playheadClock->add (*this);
    // The default value is fetched after a delay because the editor is found through the parent
    // chain, which does not exist yet during construction.
    deferred.schedule (defaultValueDelayMs, [this] { updateDefaultValue(); });
}

StepPanel::~StepPanel()
{
    // The row leaves the clock first, so no tick can poll it while it is being destroyed.
    playheadClock->remove (*this);
    stopTimer (hoverWatchTimer);
    stopTimer (flagSnapTimer);
}

void StepPanel::paint (juce::Graphics& g)
{
    g.setColour (colourTheme->colours[QuilSeq_ColorTheme::sectionBackground]);
    g.fillPath (background);
}

void StepPanel::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    // Left and right strips are clamped in turn to the width that is left, and the cells take
    // whatever remains.
    const int left = juce::jmin (w, LaneNames::cellsLeft);
    const int right = juce::jmin (w - left, section == lengthRow ? LaneNames::lengthStripWidth : LaneNames::stripWidth);
    const int middle = w - left - right;
    // Only the bottom lane of a section rounds its lower corners.
    const bool roundBottom = lane == LaneNames::numLanes - 1;

    background.clear();
    background.addRoundedRectangle (0.0f, 0.0f, static_cast<float> (left), static_cast<float> (h), backgroundCorner,
                                    backgroundCorner, false, false, roundBottom, false);
    background.addRoundedRectangle (static_cast<float> (left + middle), 0.0f, static_cast<float> (right),
                                    static_cast<float> (h), backgroundCorner, backgroundCorner, false, false, false,
                                    roundBottom);

    ctrlPanel.setBounds (0, 0, left, h);
    ctrlPanel2.setBounds (left + middle, 0, right, h);

    if (stepButtons != nullptr)
        stepButtons->setBounds (left, 0, middle, h);

    if (stepSliders != nullptr)
        stepSliders->setBounds (left, 0, middle, h);

    cellBounds.clearQuick();

    for (int i = 0; i < LaneNames::numSteps; ++i)
        cellBounds.add ({ left + LaneNames::cellWidth * i, 0, LaneNames::cellWidth, h });

    auto& constrainer = stepSizeFlag.constrainer;
    constrainer.cells = cellBounds;
    // The flag's right edge can travel from the first cell's right edge to the last cell's; maxX
    // never drops below minX.
    constrainer.minX = cellBounds.getFirst().getRight() - MyConstrainer2::flagSize;
    constrainer.maxX = juce::jmax (constrainer.minX, cellBounds.getLast().getRight() - MyConstrainer2::flagSize);
    constrainer.fixedY = cellBounds.getFirst().getY();
    // pollPlayhead refuses to work until 16 cell bounds exist, so a layout wakes the clock to show
    // any move that is still pending.
    playheadClock->wake();
}

// A row that could not show a move (not laid out, hidden or disabled) left the
// playhead flag set; it shows it as soon as it can.
void StepPanel::visibilityChanged()
{
    playheadClock->wake();
}

void StepPanel::enablementChanged()
{
    playheadClock->wake();
}

juce::Rectangle<int> StepPanel::cellOrOffView (int step) const
{
    // An out-of-range step gives an empty rectangle at the origin, which puts the flag just off
    // the left edge.
    if (juce::isPositiveAndBelow (step, cellBounds.size()))
        return cellBounds.getReference (step);

    return {};
}

void StepPanel::handleCommandMessage (int commandId)
{
    // Command IDs up to lastFlagCommand mean "place the flag": placeFlagCommand + 3 puts it on
    // step 3. Disabled rows ignore these IDs.
    if (!isEnabled() || commandId > lastFlagCommand)
        return;

    const auto cell = cellOrOffView (commandId - placeFlagCommand);
    stepSizeFlag.setBounds (cell.getRight() - MyConstrainer2::flagSize, cell.getY(), MyConstrainer2::flagSize,
                            MyConstrainer2::flagSize);

    if (!stepSizeFlag.isVisible())
    {
        stepSizeFlag.setVisible (true);

        // The step-lock buttons come up only when the flag first appears and step-lock mode is
        // above zero.
        if (mainTree.getProperty (StateKeys::stepLockMode).toString().getIntValue() > 0)
            showStepLockButtons (true);
    }

    // The hover watch takes over from here and hides the flag once the pointer has left.
    startTimer (hoverWatchTimer, hoverWatchMs);
}

void StepPanel::placeStepSizeFlag (int step)
{
    const auto cell = cellOrOffView (step);
    stepSizeFlag.setBounds (cell.getRight() - MyConstrainer2::flagSize, cell.getY() + 1, MyConstrainer2::flagSize,
                            MyConstrainer2::flagSize);
    stepSizeFlag.setVisible (true);
    startTimer (hoverWatchTimer, hoverWatchMs);
}

void StepPanel::timerCallback (int timerId)
{
    if (timerId == hoverWatchTimer)
        hoverWatch();
    else if (timerId == flagSnapTimer)
        applySnappedCell();
}

void StepPanel::hoverWatch()
{
    // The flag is kept while it is being dragged, and before the first layout, when there are no
    // cells to test against.
    if (stepSizeFlag.dragging || cellBounds.size() < LaneNames::numSteps)
        return;

    const auto mouse = getMouseXYRelative();
    // The hover area reaches 1 px past the outer cells; holding any mouse button also keeps the
    // flag, and the timer keeps checking.
    const bool inside = mouse.x >= cellBounds.getFirst().getX() - 1 && mouse.x < cellBounds.getLast().getRight() + 1
                        && mouse.y >= 0 && mouse.y < getHeight();

    if (inside || juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown())
        return;

    stepSizeFlag.setVisible (false);
    stopTimer (hoverWatchTimer);
    showStepLockButtons (false);
}

void StepPanel::applySnappedCell()
{
    // The timer is one-shot: each burst of drags leads to at most one write to the box.
    stopTimer (flagSnapTimer);
    const int snapped = stepSizeFlag.constrainer.snappedCell;
    auto& box = ctrlPanel2.getStepSizeBox();

    // The box is written only for a valid step it does not already hold: snapped 5 with the box at
    // 5.0 does nothing. Sync notification runs its listeners at once.
    if (juce::isPositiveAndBelow (snapped, LaneNames::numSteps)
        && !approximatelyEqualDefault (static_cast<double> (snapped), box.getValue()))
        box.setValue (snapped, juce::sendNotificationSync);
}

void StepPanel::mouseDown (const juce::MouseEvent& event)
{
    // The event is converted to the flag's coordinates so that the dragger keeps the grab offset
    // inside the flag.
    flagDragger.startDraggingComponent (&stepSizeFlag, event.getEventRelativeTo (&stepSizeFlag));
}

void StepPanel::mouseDrag (const juce::MouseEvent& event)
{
    flagDragger.dragComponent (&stepSizeFlag, event.getEventRelativeTo (&stepSizeFlag), &stepSizeFlag.constrainer);
    // Restarting the timer on every drag event means the snap is applied only flagSnapMs after the
    // last movement.
    startTimer (flagSnapTimer, flagSnapMs);
}

void StepPanel::setLastStep (int lastIndex, bool userChange)
{
    const auto mods = juce::ModifierKeys::currentModifiers;

    // Only a user change with Shift held and Ctrl released spreads the length to the other lanes;
    // this row is set in every case.
    if (userChange && mods.isShiftDown() && !mods.isCtrlDown())
        if (auto* editor = findParentComponentOfClass<PluginEditor>())
            editor->getProcessor().setLengthForOtherLanes (section, lane, lastIndex);

    stepRow().setLastStep (lastIndex);
}

void StepPanel::randomizeOrReset (bool reset, float value)
{
    if (stepSliders != nullptr)
    {
        const double a = ctrlPanel2.getRangeSlider (0).getValue();
        const double b = ctrlPanel2.getRangeSlider (1).getValue();
        // The two range sliders may be in either order, so a = 0.8 and b = 0.2 give the range
        // 0.2..0.8.
        stepSliders->randomizeOrReset (reset, value, { juce::jmin (a, b), juce::jmax (a, b) });
        return;
    }

    if (stepButtons != nullptr)
        stepButtons->randomizeOrReset (reset, value);
}

void StepPanel::updateDefaultValue()
{
    if (stepSliders == nullptr)
        return;

    if (auto* editor = findParentComponentOfClass<PluginEditor>())
        stepSliders->setDefaultValue (editor->getProcessor().getDefaultValue (section, lane));
}

void StepPanel::showStepLockButtons (bool show)
{
    stepRow().setStepLocksVisible (show);
}

void StepPanel::showOtherLaneSizeFlags (bool show)
{
    // A row outside any section has no other lanes to update.
    auto* owningSection = findOwningSection (*this, section);

    if (owningSection == nullptr)
        return;

    for (int l = 0; l < LaneNames::numLanes; ++l)
        if (l != lane)
            owningSection->lane (l).showFlagOnLastStep (show);
}

void StepPanel::showFlagOnLastStep (bool show)
{
    if (show)
    {
        const auto cell = cellOrOffView (stepRow().getLastStep());
        stepSizeFlag.setBounds (cell.getRight() - MyConstrainer2::flagSize, cell.getY(), MyConstrainer2::flagSize,
                                MyConstrainer2::flagSize);
    }

    stepSizeFlag.setVisible (show);
}

StepRow& StepPanel::stepRow()
{
    if (stepButtons != nullptr)
        return *stepButtons;

    // Reached only when there is no button row, so the slider row is the one that exists.
    return *stepSliders;
}

void StepPanel::highlightLane (int laneIndex)
{
    if (auto* owningSection = findOwningSection (*this, section))
        owningSection->highlightLane (laneIndex);
}

void StepPanel::highlightStepColumn (int step)
{
    if (auto* owningSection = findOwningSection (*this, section))
        owningSection->highlightStepColumn (step);

    // A negative step clears the highlight and also hides the other lanes' flags.
    showOtherLaneSizeFlags (step >= 0);
}

bool StepPanel::pollPlayhead()
{
    // An unready row returns false and leaves the flag set, so the move is still pending when it
    // becomes ready.
    if (!isEnabled() || !isVisible() || cellBounds.size() < LaneNames::numSteps)
        return false;

    auto& record = globalData.row (section, lane);

    // The plain read keeps an idle row at one atomic load. exchange clears the flag, so each move
    // is taken only once.
    if (!record.playheadChanged.get() || !record.playheadChanged.exchange (false))
        return false;

    const int step = record.playheadStep;

    if (stepButtons != nullptr)
        stepButtons->setPlayhead (step);

    if (stepSliders != nullptr)
        stepSliders->setPlayhead (step);

    return true;
}

void StepPanel::armPlayheadWake() noexcept
{
    // The wake-up flag lives in the shared GlobalData, so every row arms the same flag. The
    // release store comes before the clock's fence and its last look.
    globalData.playheadWakeArmed.store (true, std::memory_order_release);
}

int StepPanel::getPlayheadIndex() const
{
    // -1 means that the row has neither kind of step row.
    return stepButtons != nullptr ? stepButtons->getPlayheadIndex()
                                  : (stepSliders != nullptr ? stepSliders->getPlayheadIndex() : -1);
}
