#include "Mslider.h"

#include "AsyncMenu.h"
#include "ComponentProperties.h"
#include "FloatCompare.h"
#include "GlobalData.h"
#include "PluginEditor.h"
#include "StateKeys.h"
#include "StepPanel.h"
#include "StepRowMenu.h"
#include "StepSections.h"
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
constexpr float lockOnBrighten = 0.2f;
constexpr float lockOffBrighten = 0.07f;

void setMark (juce::Component& cell, const juce::Identifier& name, int value)
{
    cell.getProperties().set (name, value);
}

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
    cancelPendingUpdate();
}

void MsliderSlider::takeLinkMode()
{
    columnLink = shiftHeld() && !ctrlHeld();
    laneLink = shiftHeld() && ctrlHeld();
}

void MsliderSlider::mouseEnter (const juce::MouseEvent& event)
{
    takeLinkMode();
    juce::Slider::mouseEnter (event);
}

void MsliderSlider::mouseExit (const juce::MouseEvent& event)
{
    takeLinkMode();
    juce::Slider::mouseExit (event);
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
    triggerAsyncUpdate();

    if (laneLink)
        owner.applyLink (true);
    else if (columnLink)
        owner.applyLink (false);
}

double MsliderSlider::snapValue (double attemptedValue, DragMode)
{
    const double current = getValue();

    if (current < 0.0 || current > 1.0)
        return 0.0;

    if (!laneLink && !columnLink)
        return attemptedValue;

    return owner.linkAccepts (*this, current, attemptedValue, laneLink) ? attemptedValue : current;
}

void MsliderSlider::handleAsyncUpdate()
{
    setMark (*this, PropertyNames::mousedown, ComponentProperties::readInteger (*this, PropertyNames::mouseover) == 1);
    repaint();
}

//==============================================================================
Mslider::Mslider (GlobalData& data, juce::UndoManager& undo) : globalData (data), undoManager (&undo)
{
    random.setSeedRandomly();

    for (int i = 0; i < LaneNames::numSteps; ++i)
    {
        auto& slot = cells[static_cast<size_t> (i)];
        slot = std::make_unique<MsliderSlider> (i, *this);
        auto& c = *slot;
        addAndMakeVisible (c);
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

    for (auto& slot : lockButtons)
    {
        slot = std::make_unique<AniButton>();
        auto& lock = *slot;
        addAndMakeVisible (lock);
        lock.setLookAndFeel (&lockLook.get());
        lock.setClickingTogglesState (true);
        lock.setColour (juce::TextButton::buttonColourId, juce::Colour (lockButtonColour));
        lock.setColour (juce::TextButton::textColourOffId, juce::Colour (lockTextOffColour));
        lock.setColour (juce::TextButton::textColourOnId, juce::Colour (lockTextOnColour));
        lock.setTooltip ("Step Lock");
    }
}

Mslider::~Mslider()
{
    for (auto& c : cells)
        c->setLookAndFeel (nullptr);

    for (auto& lock : lockButtons)
        lock->setLookAndFeel (nullptr);
}

void Mslider::attachToTree (juce::ValueTree tree, juce::UndoManager* undo, const juce::String& keyPrefix,
                            int sectionIndex, int laneIndex, float defaultValue, juce::NormalisableRange<double> range)
{
    mainTree = tree;
    undoManager = undo;
    section = LaneNames::clampSection (sectionIndex);
    lane = LaneNames::clampLane (laneIndex);
    laneColour = theme->laneColour (lane);
    const auto lockPrefix = keyPrefix.dropLastCharacters (1) + "j";

    for (int i = 0; i < LaneNames::numSteps; ++i)
    {
        auto& c = *cells[static_cast<size_t> (i)];
        c.setColour (juce::Slider::backgroundColourId, laneColour.withAlpha (backgroundAlpha));
        c.setColour (juce::Slider::rotarySliderOutlineColourId, laneColour.withAlpha (outlineAlpha));
        c.setColour (juce::Slider::trackColourId, laneColour);
        c.setColour (juce::Slider::textBoxTextColourId, laneColour.withAlpha (textAlpha));
        c.setColour (juce::Slider::thumbColourId, laneColour.withAlpha (thumbRestAlpha));
        c.thumbColour = laneColour;
        attachSliderToTree (mainTree, undo, keyPrefix + juce::String (10 + i), defaultValue, range, c);

        auto& lock = *lockButtons[static_cast<size_t> (i)];
        lock.setColour (juce::TextButton::buttonOnColourId, laneColour);
        lock.setColour (juce::TextButton::buttonColourId, theme->colours[QuilSeq_ColorTheme::stepLockOff]);
        lock.onColour = laneColour;
        lock.offColour = theme->colours[QuilSeq_ColorTheme::stepLockOff];
        lock.onBrighten = lockOnBrighten;
        lock.offBrighten = lockOffBrighten;
        lock.setVisible (false);
        attachButtonToTree (mainTree, undo, lockPrefix + juce::String (10 + i), lock);
    }
}

void Mslider::setPitchFlag()
{
    for (auto& c : cells)
        c->textFromValueFunction = [this] (double value)
        { return globalData.scaleData.getNoteText (juce::jlimit (0.0, 1.0, value)); };
}

void Mslider::setLastStep (int last)
{
    lastStep = last;

    for (int i = 0; i < LaneNames::numSteps; ++i)
    {
        cells[static_cast<size_t> (i)]->setEnabled (i <= last);
        lockButtons[static_cast<size_t> (i)]->setEnabled (i <= last);
    }
}

void Mslider::setDefaultValue (float value)
{
    for (auto& c : cells)
        c->setDoubleClickReturnValue (true, value, juce::ModifierKeys::altModifier);
}

void Mslider::setPlayhead (int step)
{
    if (juce::isPositiveAndBelow (playheadIndex, LaneNames::numSteps))
        cells[static_cast<size_t> (playheadIndex)]->setPlayhead (false);

    playheadIndex = juce::isPositiveAndBelow (step, LaneNames::numSteps) ? step : -1;

    if (playheadIndex >= 0)
        cells[static_cast<size_t> (playheadIndex)]->setPlayhead (true);
}

void Mslider::setStepLocksVisible (bool visible)
{
    for (auto& lock : lockButtons)
        lock->setVisible (visible);
}

bool Mslider::locksHonoured() const
{
    return mainTree.getProperty (StateKeys::stepLockMode).toString().getIntValue() >= 1;
}

void Mslider::randomizeOrReset (bool reset, float value, juce::Range<double> range)
{
    const bool honourLocks = locksHonoured();

    if (!reset)
        random.setSeedRandomly();

    for (int i = 0; i <= juce::jmin (lastStep, LaneNames::numSteps - 1); ++i)
    {
        if (honourLocks && lockButtons[static_cast<size_t> (i)]->getToggleState())
            continue;

        auto& c = *cells[static_cast<size_t> (i)];

        if (reset)
        {
            c.setValue (value, juce::sendNotificationSync);
            continue;
        }

        const float r = juce::jlimit (0.0f, 0.9999999f, random.nextFloat());

        if (value >= r)
            c.setValue (range.getStart() + random.nextDouble() * range.getLength(), juce::sendNotificationSync);
    }
}

void Mslider::nudgeSteps (bool right)
{
    const int count = juce::jlimit (0, LaneNames::numSteps, lastStep + 1);

    if (count < 2)
        return;

    juce::Array<double> values;
    juce::Array<bool> locks;

    for (int i = 0; i < count; ++i)
    {
        values.add (cells[static_cast<size_t> (i)]->getValue());
        locks.add (lockButtons[static_cast<size_t> (i)]->getToggleState());
    }

    for (int i = 0; i < count; ++i)
    {
        const int from = right ? (i + count - 1) % count : (i + 1) % count;
        cells[static_cast<size_t> (i)]->setValue (values[from], juce::sendNotificationSync);
        lockButtons[static_cast<size_t> (i)]->setToggleState (locks[from], juce::sendNotificationSync);
    }
}

void Mslider::resized()
{
    const int h = getHeight();

    for (int i = 0; i < LaneNames::numSteps; ++i)
    {
        const juce::Rectangle<int> r (LaneNames::cellWidth * i, 0, LaneNames::cellWidth, h);
        cellRects[static_cast<size_t> (i)] = r;
        auto& c = *cells[static_cast<size_t> (i)];
        setMark (c, PropertyNames::mousedown, 0);
        const int w1 = juce::jmax (r.getWidth() - 1, 0);
        c.setBounds (r.getX() + 1, r.getY(), w1, h);
        const int side = juce::jmin (w1, lockButtonSide);
        const int sideY = juce::jmin (h, lockButtonSide);
        lockButtons[static_cast<size_t> (i)]->setBounds (r.getX() + 1 + w1 - side, r.getY() + h - sideY,
                                                         juce::jmax (side - lockButtonInset, 0),
                                                         juce::jmax (sideY - lockButtonInset, 0));
    }

    halfHeight = h / 2;
    dragMinX = cellRects.front().getX() + 1;
    dragMaxX = cellRects.back().getRight() - 1;
}

juce::Point<int> Mslider::clampedToCells (juce::Point<int> position) const
{
    return { juce::jlimit (dragMinX, juce::jmax (dragMinX, dragMaxX), position.x), halfHeight };
}

MsliderSlider* Mslider::visibleCellUnder (juce::Point<int> position)
{
    for (int i = 0; i < LaneNames::numSteps; ++i)
        if (cells[static_cast<size_t> (i)]->isVisible() && cellRects[static_cast<size_t> (i)].contains (position))
            return cells[static_cast<size_t> (i)].get();

    return nullptr;
}

MsliderSlider* Mslider::cellAt (juce::Point<int> position)
{
    auto* found = visibleCellUnder (position);

    if (found == nullptr)
        return nullptr;

    if (currentCell != nullptr)
    {
        setMark (*currentCell, PropertyNames::mouseover, 0);

        if (currentCell != found)
            setMark (*currentCell, PropertyNames::mousedown, 0);

        currentCell->mouseExit (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position.toFloat(),
                                                  juce::ModifierKeys::currentModifiers, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                                  this, this, juce::Time::getCurrentTime(), position.toFloat(),
                                                  juce::Time::getCurrentTime(), 0, false));
        currentCell->repaint();
    }

    setMark (*found, PropertyNames::mouseover, 1);
    return found;
}

void Mslider::postLastStepToLaneRow()
{
    if (auto* row = findParentComponentOfClass<StepPanel>())
        row->postCommandMessage (StepPanel::placeFlagCommand + lastStep);
}

void Mslider::updateHighlights (bool columnOn, bool laneOn)
{
    auto* row = findParentComponentOfClass<StepPanel>();

    if (row == nullptr)
        return;

    if (laneOn)
    {
        row->highlightLane (lane);
        row->showOtherLaneSizeFlags (false);
        return;
    }

    row->highlightLane (-1);
    row->highlightStepColumn (columnOn && currentCell != nullptr ? currentCell->index : -1);
}

void Mslider::mouseEnter (const juce::MouseEvent& event)
{
    if (!firstEnter)
        return;

    firstEnter = false;

    if (auto* owningSection = findParentComponentOfClass<SecBase>())
        owningSection->broadcastMouseMove (event);
}

void Mslider::mouseMove (const juce::MouseEvent& event)
{
    auto* c = cellAt (clampedToCells (event.getPosition()));

    if (c != nullptr)
    {
        lastDragValue = c->getValue();

        if (c == currentCell)
        {
            c->mouseEnter (event);
        }
        else
        {
            if (currentCell != nullptr)
                currentCell->mouseExit (event);

            currentCell = c;
            c->mouseEnter (event);
        }
    }

    const bool usable = currentCell != nullptr && currentCell->isEnabled() && isEnabled();
    const bool laneOn = usable && shiftHeld() && ctrlHeld();
    const bool columnOn = usable && shiftHeld();
    updateHighlights (columnOn, laneOn);
    postLastStepToLaneRow();
}

void Mslider::mouseDown (const juce::MouseEvent& event)
{
    draggedSincePress = false;

    if (currentCell != nullptr)
        currentCell->mouseUp (event);

    auto* c = visibleCellUnder (event.getPosition());
    currentCell = c;

    if (c == nullptr)
        return;

    if (event.mods.isPopupMenu())
    {
        if (isEnabled() && (getParentComponent() == nullptr || getParentComponent()->isEnabled()))
            openCellMenu();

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
    auto* c = cellAt (clampedToCells (event.getPosition()));
    const double before = c != nullptr ? c->getValue() : -1.0;

    if (currentCell == nullptr || !ctrl)
    {
        if (c == nullptr)
            return;

        if (c != currentCell)
        {
            if (currentCell != nullptr)
            {
                setMark (*currentCell, PropertyNames::mousedown, 0);
                currentCell->mouseUp (event);
            }

            c->mouseDown (event);
            currentCell = c;

            if (shift)
            {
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
        updateHighlights (!ctrl, ctrl);
}

void Mslider::mouseUp (const juce::MouseEvent& event)
{
    if (currentCell == nullptr)
        return;

    setMark (*currentCell, PropertyNames::mousedown, 0);
    currentCell->mouseUp (event);

    if (!isMouseOver (true))
    {
        setMark (*currentCell, PropertyNames::mouseover, 0);
        currentCell->mouseExit (event);
    }

    currentCell->repaint();
    currentCell = nullptr;
}

void Mslider::mouseExit (const juce::MouseEvent& event)
{
    if (currentCell != nullptr)
    {
        setMark (*currentCell, PropertyNames::mouseover, 0);
        setMark (*currentCell, PropertyNames::mousedown, 0);
        currentCell->mouseExit (event);
        currentCell = nullptr;
    }

    for (auto& c : cells)
    {
        const bool marked = ComponentProperties::readInteger (*c, PropertyNames::mouseover) != 0
                            || ComponentProperties::readInteger (*c, PropertyNames::mousedown) != 0;
        setMark (*c, PropertyNames::mouseover, 0);
        setMark (*c, PropertyNames::mousedown, 0);
        c->mouseUp (event);
        c->mouseExit (event);

        if (marked)
            c->repaint();
    }

    if (auto* row = findParentComponentOfClass<StepPanel>())
    {
        row->highlightStepColumn (-1);

        if (auto* owningSection = findOwningSection (*row, section))
            owningSection->highlightLane (-1);
    }
}

void Mslider::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    if (draggedSincePress && juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown())
        return;

    auto* c = cellAt (event.getPosition());

    if (c == nullptr)
        return;

    currentCell = c;

    // A cell that does not take the wheel hands it back to its parent, this
    // row: it goes no further then.
    if (c->isEnabled() && isEnabled() && !forwardingWheel)
    {
        const juce::ScopedValueSetter<bool> forwarding (forwardingWheel, true);
        c->mouseWheelMove (event, wheel);
    }
}

void Mslider::enablementChanged()
{
    for (auto& c : cells)
        c->setPlayhead (false);
}

void Mslider::modifierKeysChanged (const juce::ModifierKeys& modifiers)
{
    if (modifiers.isShiftDown() && modifiers.isLeftButtonDown() && currentCell != nullptr)
    {
        if (auto* row = findParentComponentOfClass<StepPanel>())
        {
            if (modifiers.isCtrlDown())
                row->highlightLane (lane);
            else
                row->highlightStepColumn (currentCell->index);
        }
    }
    else if (!modifiers.isShiftDown())
    {
        if (auto* row = findParentComponentOfClass<StepPanel>())
            row->highlightStepColumn (-1);
    }

    if (auto* row = findParentComponentOfClass<StepPanel>())
        row->showOtherLaneSizeFlags (modifiers.isShiftDown());
}

juce::String Mslider::getTooltip()
{
    if (currentCell == nullptr)
        return {};

    return " Value: " + currentCell->getTextFromValue (currentCell->getValue()) + "_" + tooltipSuffix;
}

void Mslider::setTooltip (const juce::String& text)
{
    tooltipSuffix = " " + text;
}

void Mslider::openCellMenu()
{
    StepRowMenu::open (*this, section, lane, currentCell != nullptr ? currentCell->index : -1,
                       [safeThis = juce::Component::SafePointer<Mslider> (this)] (int step, float value)
                       {
                           if (safeThis != nullptr && juce::isPositiveAndBelow (step, LaneNames::numSteps))
                               safeThis->cells[static_cast<size_t> (step)]->setValue (value,
                                                                                      juce::sendNotificationSync);
                       });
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
    if (approximatelyEqualDefault (current, attempted))
        return false;

    if (section != pitchRow)
        return true;

    const int noteA = noteOf (globalData, current);
    const int noteB = noteOf (globalData, attempted);

    if (noteA == noteB)
        return false;

    const auto& scale = globalData.scaleData;
    const int degrees = noteDistanceInDegrees (scale, noteB, noteA);
    const int count = wholeLane ? LaneNames::numSteps : LaneNames::numLanes;

    for (int j = 0; j < count; ++j)
    {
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
    if (!shiftHeld() || currentCell == nullptr || !mainTree.isValid())
        return;

    const int step = currentCell->index;

    if (section == pitchRow)
    {
        if (wholeLane)
            for (int j = 0; j < LaneNames::numSteps; ++j)
                writeValue (lane, j, laneTargets[static_cast<size_t> (j)]);
        else
            for (int l = 0; l < LaneNames::numLanes; ++l)
                writeValue (l, step, columnTargets[static_cast<size_t> (l)]);

        return;
    }

    const double a = currentCell->getValue();

    if (approximatelyEqualDefault (a, lastDragValue))
    {
        lastDragValue = a;
        return;
    }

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
