/*
 * Implements the slider lane row: 16 MsliderSlider cells that ignore the mouse, driven by the row,
 * which hands press, drag, release and wheel events to the cell under the pointer so one drag can
 * sweep across cells. For a linked drag, the cell's snapValue asks linkAccepts before a value
 * lands, then valueChanged calls applyLink, which for pitch writes the targets linkAccepts stored
 * and otherwise adds the drag's delta. Each cell keeps its hover and value marks in its properties
 * for the look to read.
 */
#include "Mslider.h"

#include "ComponentProperties.h"
#include "FloatCompare.h"
#include "GlobalData.h"
#include "TreeBindings.h"

namespace
{
constexpr float velocitySensitivity = 1.0f;
constexpr int velocityThreshold = 1;
constexpr double velocityOffset = 0.05;
constexpr juce::uint8 backgroundAlpha = 26;
constexpr juce::uint8 outlineAlpha = 20;
constexpr juce::uint8 textAlpha = 230;
constexpr juce::uint8 thumbRestAlpha = 128;

bool shiftHeld()
{
    return juce::ModifierKeys::currentModifiers.isShiftDown();
}

bool ctrlHeld()
{
    return juce::ModifierKeys::currentModifiers.isCtrlDown();
}

// The scale note a pitch value plays, in the message thread's copy of the scale.
int noteOf (const GlobalData& data, double value)
{
    return data.scaleData.valueToNote (value);
}
} // namespace

//==============================================================================
MsliderSlider::MsliderSlider (int cellIndex, Mslider& owningRow) : index (cellIndex), owner (owningRow) { }

MsliderSlider::~MsliderSlider()
{
    // A queued mark update must not run on a destroyed cell.
    cancelPendingUpdate();
}

void MsliderSlider::takeLinkMode()
{
    // The link mode is sampled from the live keys only at press and release: Shift alone links the
    // column, Shift+Ctrl the lane, anything else neither.
    columnLink = shiftHeld() && !ctrlHeld();
    laneLink = shiftHeld() && ctrlHeld();
}

void MsliderSlider::mouseDown (const juce::MouseEvent& event)
{
    takeLinkMode();
    juce::Slider::mouseDown (event);
}

void MsliderSlider::mouseUp (const juce::MouseEvent& event)
{
    takeLinkMode();
    juce::Slider::mouseUp (event);
}

void MsliderSlider::valueChanged()
{
    // Marks refresh later on the message thread; the link runs now, after the value is set and
    // after snapValue has let linkAccepts prepare any pitch targets.
    triggerAsyncUpdate();

    if (laneLink)
        owner.applyLink (true);
    else if (columnLink)
        owner.applyLink (false);
}

double MsliderSlider::snapValue (double attemptedValue, DragMode)
{
    const double current = getValue();

    // A current value outside 0..1 snaps the cell to 0 whatever was attempted.
    if (current < 0.0 || current > 1.0)
        return 0.0;

    if (!laneLink && !columnLink)
        return attemptedValue;

    // A rejected linked move returns the current value, so the cell stays where it is.
    return owner.linkAccepts (*this, current, attemptedValue, laneLink) ? attemptedValue : current;
}

void MsliderSlider::handleAsyncUpdate()
{
    valueShown = pointerOver;
    showMarks();
}

void MsliderSlider::setPointerOver (bool over)
{
    pointerOver = over;
    // Leaving the cell hides the value; entering does not show it by itself.
    valueShown = valueShown && over;
    showMarks();
}

void MsliderSlider::setGestureMark (bool marked)
{
    gestureMarked = marked;
    showMarks();
}

void MsliderSlider::hideValue()
{
    valueShown = false;
    showMarks();
}

void MsliderSlider::showMarks()
{
    // A gesture mark forces both marks on; otherwise over follows the pointer and down needs the
    // value shown too, so pointer over with the value hidden gives over 1 and down 0. Repaints
    // only when a mark changes.
    const int over = pointerOver || gestureMarked ? 1 : 0;
    const int down = (pointerOver && valueShown) || gestureMarked ? 1 : 0;
    auto& marks = getProperties();

    if (marks[PropertyNames::mouseover] == juce::var (over) && marks[PropertyNames::mousedown] == juce::var (down))
        return;

    marks.set (PropertyNames::mouseover, over);
    marks.set (PropertyNames::mousedown, down);
    repaint();
}

//==============================================================================
Mslider::Mslider (GlobalData& data, juce::UndoManager& undo) : StepRow (pitchRow, undo), globalData (data)
{
    for (int i = 0; i < LaneNames::numSteps; ++i)
    {
        auto& slot = cells[static_cast<size_t> (i)];
        slot = std::make_unique<MsliderSlider> (i, *this);
        auto& c = *slot;
        addAndMakeVisible (c);
        c.setOpaque (true); // the cell look fills the whole cell
        c.setName (juce::String (i + 1));
        c.setLookAndFeel (&cellLook.get());
        c.setSliderStyle (juce::Slider::LinearBarVertical);
        c.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        c.setInterceptsMouseClicks (false, false);
        c.setVelocityModeParameters (velocitySensitivity, velocityThreshold, velocityOffset, true);
        c.getProperties().set (PropertyNames::bgcolor, "303030");
        c.setColour (juce::Slider::backgroundColourId, laneColour.withAlpha (backgroundAlpha));
        c.setColour (juce::Slider::rotarySliderOutlineColourId, laneColour.withAlpha (outlineAlpha));
        c.setColour (juce::Slider::trackColourId, laneColour);
        c.setColour (juce::Slider::thumbColourId, laneColour);
        c.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
        c.setColour (juce::Slider::textBoxTextColourId, laneColour.withAlpha (textAlpha));
    }

    addLockButtons();
}

Mslider::~Mslider()
{
    for (auto& c : cells)
        c->setLookAndFeel (nullptr);
}

void Mslider::attachToTree (juce::ValueTree tree, juce::UndoManager* undo, const juce::String& keyPrefix,
                            int sectionIndex, int laneIndex, float defaultValue, juce::NormalisableRange<double> range)
{
    bindRow (tree, undo, keyPrefix, sectionIndex, laneIndex);
    laneColour = theme->laneColour (lane);

    for (int i = 0; i < LaneNames::numSteps; ++i)
    {
        auto& c = *cells[static_cast<size_t> (i)];
        c.setColour (juce::Slider::backgroundColourId, laneColour.withAlpha (backgroundAlpha));
        c.setColour (juce::Slider::rotarySliderOutlineColourId, laneColour.withAlpha (outlineAlpha));
        c.setColour (juce::Slider::trackColourId, laneColour);
        c.setColour (juce::Slider::textBoxTextColourId, laneColour.withAlpha (textAlpha));
        // The thumb is half transparent at rest, while thumbColour keeps the full lane colour.
        c.setColour (juce::Slider::thumbColourId, laneColour.withAlpha (thumbRestAlpha));
        c.thumbColour = laneColour;
        attachSliderToTree (mainTree, undo, keyPrefix + juce::String (10 + i), defaultValue, range, c);
    }
}

void Mslider::setPitchFlag()
{
    for (auto& c : cells)
        c->textFromValueFunction = [this] (double value)
        { return globalData.scaleData.getNoteText (juce::jlimit (0.0, 1.0, value)); };
}

void Mslider::setDefaultValue (float value)
{
    for (auto& c : cells)
        c->setDoubleClickReturnValue (true, value, juce::ModifierKeys::altModifier);
}

void Mslider::randomizeOrReset (bool reset, float value, juce::Range<double> range)
{
    // Uniform within the range: for 0.2 to 0.6, a draw of 0.5 gives 0.2 + 0.5 * 0.4 = 0.4.
    resetOrRandomise (reset, value,
                      [this, range] (int) { return range.getStart() + random.nextDouble() * range.getLength(); });
}

void Mslider::resized()
{
    StepRow::resized();

    for (auto& c : cells)
        c->hideValue();

    // The drag span runs from one pixel inside the first cell to one pixel inside the last, so a
    // clamped point never lies past the row's end cells.
    dragMinX = cellRects.front().getX() + 1;
    dragMaxX = cellRects.back().getRight() - 1;
}

juce::Point<int> Mslider::clampedToCells (juce::Point<int> position) const
{
    // A drag past either end is pulled back onto the span at half height; jmax keeps the limits
    // ordered when a zero-size layout puts dragMaxX below dragMinX.
    return { juce::jlimit (dragMinX, juce::jmax (dragMinX, dragMaxX), position.x), halfHeight };
}

MsliderSlider* Mslider::visibleCellUnder (juce::Point<int> position)
{
    for (int i = 0; i < LaneNames::numSteps; ++i)
        if (cells[static_cast<size_t> (i)]->isVisible() && cellRects[static_cast<size_t> (i)].contains (position))
            return cells[static_cast<size_t> (i)].get();

    return nullptr;
}

int Mslider::gestureColumn() const
{
    return currentCell != nullptr && currentCell->isEnabled() && isEnabled() ? currentCell->index : -1;
}

void Mslider::setCellValue (int index, double value)
{
    cell (index).setValue (value, juce::sendNotificationSync);
}

void Mslider::mouseMove (const juce::MouseEvent& event)
{
    auto* c = visibleCellUnder (clampedToCells (event.getPosition()));
    hoverCell (c != nullptr ? c->index : -1);

    if (c != nullptr)
    {
        // The hovered cell's value becomes the baseline for a linked drag; moving off all cells
        // keeps the previous current cell.
        lastDragValue = c->getValue();
        currentCell = c;
    }

    showHighlights (juce::ModifierKeys::currentModifiers);
    postLastStepToLaneRow();
}

void Mslider::mouseDown (const juce::MouseEvent& event)
{
    draggedSincePress = false;

    // A cell left current by hover or by an unfinished gesture gets a release before the new
    // press.
    if (currentCell != nullptr)
        currentCell->mouseUp (event);

    auto* c = visibleCellUnder (event.getPosition());
    currentCell = c;

    if (c == nullptr)
        return;

    // A right click opens the menu without pressing the cell, so its value is untouched.
    if (event.mods.isPopupMenu())
    {
        openCellMenu (c->index);
        return;
    }

    c->mouseDown (event);
}

void Mslider::mouseDrag (const juce::MouseEvent& event)
{
    if (event.mods.isPopupMenu())
        return;

    draggedSincePress = true;
    const bool shift = event.mods.isShiftDown();
    const bool ctrl = event.mods.isCtrlDown();
    auto* c = visibleCellUnder (clampedToCells (event.getPosition()));
    hoverCell (c != nullptr ? c->index : -1);
    const double before = c != nullptr ? c->getValue() : -1.0;

    // With Ctrl held and a current cell, the drag stays on that cell; otherwise it follows the
    // pointer, releasing the old cell and pressing the new one when they differ.
    if (currentCell == nullptr || !ctrl)
    {
        if (c == nullptr)
            return;

        if (c != currentCell)
        {
            if (currentCell != nullptr)
            {
                currentCell->hideValue();
                currentCell->mouseUp (event);
            }

            c->mouseDown (event);
            currentCell = c;

            if (shift)
            {
                // The new cell's value from before its press becomes the baseline that applyLink
                // measures the change from.
                if (before >= 0.0)
                    lastDragValue = before;

                applyLink (ctrl);
            }
        }
        else
        {
            c->mouseDrag (event);
        }
    }
    else
    {
        currentCell->mouseDrag (event);
    }

    if (shift)
        showHighlights (event.mods);
}

void Mslider::mouseUp (const juce::MouseEvent& event)
{
    if (currentCell == nullptr)
        return;

    currentCell->hideValue();
    currentCell->mouseUp (event);

    if (!isMouseOver (true))
        hoverCell (-1);

    currentCell = nullptr;
}

void Mslider::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    // The wheel is ignored while the button that started this row's drag is still down.
    if (draggedSincePress && juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown())
        return;

    auto* c = visibleCellUnder (event.getPosition());

    if (c == nullptr)
        return;

    currentCell = c;
    hoverCell (c->index);

    // A cell that does not take the wheel hands it back to its parent, this
    // row: it goes no further then.
    if (c->isEnabled() && isEnabled() && !forwardingWheel)
    {
        const juce::ScopedValueSetter<bool> forwarding (forwardingWheel, true);
        c->mouseWheelMove (event, wheel);
    }
}

juce::String Mslider::getTooltip()
{
    if (currentCell == nullptr)
        return {};

    // Built fresh from the current cell's value text and the suffix stored by setTooltip; empty
    // with no current cell.
    return " Value: " + currentCell->getTextFromValue (currentCell->getValue()) + "_" + tooltipSuffix;
}

void Mslider::setTooltip (const juce::String& text)
{
    tooltipSuffix = " " + text;
}

//==============================================================================
double Mslider::storedValue (int laneIndex, int step) const
{
    const auto& key = LaneNames::keysOf (section, laneIndex).stepValues[static_cast<size_t> (step)];
    return juce::jlimit (0.0, 1.0, static_cast<double> (mainTree.getProperty (key, 0.0)));
}

void Mslider::writeValue (int laneIndex, int step, double value)
{
    const auto& key = LaneNames::keysOf (section, laneIndex).stepValues[static_cast<size_t> (step)];
    mainTree.setProperty (key, juce::jlimit (0.0, 1.0, value), undoManager);
}

bool Mslider::linkAccepts (MsliderSlider& dragged, double current, double attempted, bool wholeLane)
{
    // An unchanged value is rejected.
    if (approximatelyEqualDefault (current, attempted))
        return false;

    if (section != pitchRow)
        return true;

    const int noteA = noteOf (globalData, current);
    const int noteB = noteOf (globalData, attempted);

    // Pitch moves count in scale notes, so a move within the same note is rejected.
    if (noteA == noteB)
        return false;

    const auto& scale = globalData.scaleData;
    // Every linked cell moves by the same number of scale degrees as the dragged one, so the
    // intervals between them hold; if any would land below note 0 or above highestPitchNote, the
    // whole move is rejected.
    const int degrees = noteDistanceInDegrees (scale, noteB, noteA);
    const int count = wholeLane ? LaneNames::numSteps : LaneNames::numLanes;

    for (int j = 0; j < count; ++j)
    {
        // In lane mode j walks the steps and the dragged one is the cell's index; in column mode j
        // walks the lanes and the dragged one is this row's lane.
        const bool isDragged = j == (wholeLane ? dragged.index : lane);
        double target = 0.0;

        if (isDragged)
        {
            target = scaleNoteToValue (scale, noteB);
        }
        else
        {
            const double stored = wholeLane ? storedValue (lane, j) : storedValue (j, dragged.index);
            const int moved = transposeByDegrees (scale, noteOf (globalData, stored), degrees);

            if (moved < 0 || moved > highestPitchNote)
                return false;

            target = scaleNoteToValue (scale, moved);
        }

        (wholeLane ? laneTargets[static_cast<size_t> (j)] : columnTargets[static_cast<size_t> (j)]) =
            juce::jlimit (0.0, 1.0, target);
    }

    lastDragValue = current;
    return true;
}

void Mslider::applyLink (bool wholeLane)
{
    // Needs Shift still held now, a current cell and a valid tree.
    if (!shiftHeld() || currentCell == nullptr || !mainTree.isValid())
        return;

    const int step = currentCell->index;

    if (section == pitchRow)
    {
        // Pitch writes the stored targets, the dragged cell included, so every linked cell sits
        // exactly on a scale note.
        if (wholeLane)
            for (int j = 0; j < LaneNames::numSteps; ++j)
                writeValue (lane, j, laneTargets[static_cast<size_t> (j)]);
        else
            for (int l = 0; l < LaneNames::numLanes; ++l)
                writeValue (l, step, columnTargets[static_cast<size_t> (l)]);

        return;
    }

    const double a = currentCell->getValue();

    // A negligible change writes nothing but still moves the baseline.
    if (approximatelyEqualDefault (a, lastDragValue))
    {
        lastDragValue = a;
        return;
    }

    // The other cells move by the same amount and writeValue clamps them: baseline 0.40 and new
    // value 0.55 give +0.15, so a stored 0.90 becomes 1.0. The current cell is skipped because the
    // drag already set it.
    const double delta = a - lastDragValue;

    if (wholeLane)
    {
        for (int j = 0; j < LaneNames::numSteps; ++j)
            if (j != step)
                writeValue (lane, j, storedValue (lane, j) + delta);
    }
    else
    {
        for (int l = 0; l < LaneNames::numLanes; ++l)
            if (l != lane)
                writeValue (l, step, storedValue (l, step) + delta);
    }

    lastDragValue = a;
}
