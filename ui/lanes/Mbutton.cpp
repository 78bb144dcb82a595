#include "Mbutton.h"

#include "ComponentProperties.h"
#include "PluginEditor.h"
#include "PluginProcessor.h"
#include "StateKeys.h"
#include "StepPanel.h"
#include "StepRowMenu.h"
#include "StepSections.h"
#include "TreeBindings.h"

namespace
{
constexpr float lockOnBrighten = 0.2f;
constexpr float lockOffBrighten = 0.07f;
} // namespace

Mbutton::Mbutton (juce::UndoManager& undo) : undoManager (&undo)
{
    random.setSeedRandomly();

    for (int i = 0; i < LaneNames::numSteps; ++i)
    {
        auto& slot = cells[static_cast<size_t> (i)];
        slot = std::make_unique<AniStepButton>();
        auto& c = *slot;
        addAndMakeVisible (c);
        c.setInterceptsMouseClicks (false, false);
        c.setButtonText (juce::String (i + 1));
        c.setLookAndFeel (&cellLook.get());
        c.setClickingTogglesState (true);
        c.getProperties().set (PropertyNames::bgc, "ff27282c");
        c.setColour (juce::TextButton::textColourOnId, juce::Colour (cellTextOn));
        for (auto id : { juce::TextButton::textColourOffId, juce::TextButton::buttonOnColourId,
                         juce::TextButton::buttonColourId })
            c.setColour (id, juce::Colour (cellColourUnbound));
        c.getProperties().set (PropertyNames::index, i);
    }

    for (auto& slot : lockButtons)
    {
        slot = std::make_unique<AniButton>();
        auto& lock = *slot;
        addAndMakeVisible (lock);
        lock.setLookAndFeel (&lockLook.get());
        lock.setClickingTogglesState (true);
        lock.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff37393c));
        lock.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff909090));
        lock.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff1a1c1f));
        lock.setTooltip ("Step Lock");
    }
}

Mbutton::~Mbutton()
{
    for (auto& c : cells)
        c->setLookAndFeel (nullptr);

    for (auto& lock : lockButtons)
        lock->setLookAndFeel (nullptr);
}

void Mbutton::attachToTree (juce::ValueTree tree, juce::UndoManager* undo, const juce::String& keyPrefix,
                            int sectionIndex, int laneIndex)
{
    mainTree = tree;
    undoManager = undo;
    section = LaneNames::clampSection (sectionIndex);
    lane = LaneNames::clampLane (laneIndex);
    const auto colour = theme->laneColour (lane);
    const auto lockPrefix = keyPrefix.dropLastCharacters (1) + "j";

    for (int i = 0; i < LaneNames::numSteps; ++i)
    {
        auto& c = *cells[static_cast<size_t> (i)];
        attachButtonToTree (mainTree, undo, keyPrefix + juce::String (10 + i), c);

        if (section == gateRow)
            c.getProperties().set (PropertyNames::isgate, 1);

        for (auto id : { juce::TextButton::textColourOffId, juce::TextButton::buttonOnColourId,
                         juce::TextButton::buttonColourId })
            c.setColour (id, colour);

        auto& lock = *lockButtons[static_cast<size_t> (i)];
        lock.setColour (juce::TextButton::buttonOnColourId, colour);
        lock.setColour (juce::TextButton::buttonColourId, theme->colours[QuilSeq_ColorTheme::stepLockOff]);
        lock.onColour = colour;
        lock.offColour = theme->colours[QuilSeq_ColorTheme::stepLockOff];
        lock.onBrighten = lockOnBrighten;
        lock.offBrighten = lockOffBrighten;
        lock.setVisible (false);
        attachButtonToTree (mainTree, undo, lockPrefix + juce::String (10 + i), lock);
    }
}

void Mbutton::setLastStep (int last)
{
    lastStep = last;

    for (int i = 0; i < LaneNames::numSteps; ++i)
    {
        cells[static_cast<size_t> (i)]->setEnabled (i <= last);
        lockButtons[static_cast<size_t> (i)]->setEnabled (i <= last);
    }
}

void Mbutton::setPlayhead (int step)
{
    if (juce::isPositiveAndBelow (playheadIndex, LaneNames::numSteps))
        cells[static_cast<size_t> (playheadIndex)]->setPlayhead (false);

    playheadIndex = juce::isPositiveAndBelow (step, LaneNames::numSteps) ? step : -1;

    if (playheadIndex >= 0)
        cells[static_cast<size_t> (playheadIndex)]->setPlayhead (true);
}

void Mbutton::setStepLocksVisible (bool visible)
{
    for (auto& lock : lockButtons)
        lock->setVisible (visible);
}

bool Mbutton::locksHonoured() const
{
    return mainTree.getProperty (StateKeys::stepLockMode).toString().getIntValue() >= 1;
}

void Mbutton::randomizeOrReset (bool reset, float value)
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
            c.setToggleState (value > 0.5f, juce::sendNotificationSync);
            continue;
        }

        const float r = juce::jlimit (0.0f, 0.9999999f, random.nextFloat());

        if (value < r)
            continue;

        const bool on =
            i % 4 == 0 ? juce::jlimit (0.0f, 0.9999999f, random.nextFloat()) > beatOnThreshold : random.nextBool();
        c.setToggleState (on, juce::sendNotificationSync);
    }
}

void Mbutton::nudgeSteps (bool right)
{
    const int count = juce::jlimit (0, LaneNames::numSteps, lastStep + 1);

    if (count < 2)
        return;

    juce::Array<bool> states, locks;

    for (int i = 0; i < count; ++i)
    {
        states.add (cells[static_cast<size_t> (i)]->getToggleState());
        locks.add (lockButtons[static_cast<size_t> (i)]->getToggleState());
    }

    for (int i = 0; i < count; ++i)
    {
        const int from = right ? (i + count - 1) % count : (i + 1) % count;
        cells[static_cast<size_t> (i)]->setToggleState (states[from], juce::sendNotificationSync);
        lockButtons[static_cast<size_t> (i)]->setToggleState (locks[from], juce::sendNotificationSync);
    }
}

void Mbutton::resized()
{
    const int h = getHeight();

    for (int i = 0; i < LaneNames::numSteps; ++i)
    {
        const juce::Rectangle<int> r (LaneNames::cellWidth * i, 0, LaneNames::cellWidth, h);
        cellRects[static_cast<size_t> (i)] = r;
        const int w1 = juce::jmax (r.getWidth() - 1, 0);
        cells[static_cast<size_t> (i)]->setBounds (r.getX() + 1, 0, w1, h);
        const int side = juce::jmin (w1, 10);
        const int sideY = juce::jmin (h, 10);
        lockButtons[static_cast<size_t> (i)]->setBounds (r.getX() + 1 + w1 - side, h - sideY, juce::jmax (side - 2, 0),
                                                         juce::jmax (sideY - 2, 0));
    }

    halfHeight = h / 2;
}

AniStepButton* Mbutton::cellAt (juce::Point<int> position)
{
    for (auto& c : cells)
        if (c->getBounds().contains (position))
            return c->isEnabled() && isEnabled() && c->isVisible() ? c.get() : nullptr;

    return nullptr;
}

int Mbutton::indexOf (const AniStepButton& button) const
{
    return juce::jmax (button.getButtonText().getIntValue() - 1, 0);
}

void Mbutton::highlight (int column, bool laneOn)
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

    row->highlightStepColumn (column);
    row->highlightLane (-1);
}

void Mbutton::mouseMove (const juce::MouseEvent& event)
{
    if (firstEnter)
    {
        firstEnter = false;

        if (auto* owningSection = findParentComponentOfClass<SecBase>())
            owningSection->broadcastMouseMove (event);
    }

    auto* c = cellAt (event.getPosition());

    if (c != currentCell)
    {
        exitAllCells (event);

        if (c != nullptr)
            c->mouseEnter (event);

        currentCell = c;
    }

    const auto mods = juce::ModifierKeys::currentModifiers;
    const bool laneOn = mods.isShiftDown() && mods.isCtrlDown() && currentCell != nullptr;
    highlight (mods.isShiftDown() && c != nullptr ? indexOf (*c) : -1, laneOn);
}

void Mbutton::mouseEnter (const juce::MouseEvent& event)
{
    if (firstEnter)
    {
        firstEnter = false;

        if (auto* owningSection = findParentComponentOfClass<SecBase>())
            owningSection->broadcastMouseMove (event);
    }

    if (juce::ModifierKeys::currentModifiers.isShiftDown())
    {
        if (auto* row = findParentComponentOfClass<StepPanel>())
            if (auto* c = cellAt (event.getPosition()))
                row->highlightStepColumn (indexOf (*c));
    }
    else
    {
        currentCell = cellAt (event.getPosition());

        if (currentCell != nullptr)
            currentCell->mouseEnter (event);
    }

    if (auto* row = findParentComponentOfClass<StepPanel>())
        row->postCommandMessage (StepPanel::placeFlagCommand + lastStep);
}

void Mbutton::exitAllCells (const juce::MouseEvent& event)
{
    for (auto& c : cells)
        c->mouseExit (event);
}

void Mbutton::mouseDown (const juce::MouseEvent& event)
{
    currentCell = cellAt (event.getPosition());

    if (currentCell == nullptr)
        return;

    const auto mods = event.mods;

    if (mods.isPopupMenu())
    {
        if (isEnabled() && (getParentComponent() == nullptr || getParentComponent()->isEnabled()))
            StepRowMenu::open (*this, section, lane, indexOf (*currentCell),
                               [safeThis = juce::Component::SafePointer<Mbutton> (this)] (int step, float value)
                               {
                                   if (safeThis != nullptr)
                                       safeThis->cell (step).setToggleState (value > 0.5f, juce::sendNotificationSync);
                               });
        return;
    }

    if (mods.isAltDown())
    {
        if (auto* editor = findParentComponentOfClass<PluginEditor>())
            currentCell->setToggleState (editor->getProcessor().getDefaultValue (section, lane) > 0.5f,
                                         juce::sendNotificationSync);
        return;
    }

    currentCell->setToggleState (!currentCell->getToggleState(), juce::sendNotificationSync);
    paintState = currentCell->getToggleState();

    if (mods.isShiftDown())
        paintLinked (mods.isCtrlDown());
}

void Mbutton::mouseDrag (const juce::MouseEvent& event)
{
    auto* c = cellAt ({ event.getPosition().x, halfHeight });

    if (currentCell != nullptr && currentCell != c)
        currentCell->mouseExit (event);

    const bool shift = event.mods.isShiftDown();
    const bool ctrl = event.mods.isCtrlDown();

    if (c != nullptr && c != currentCell)
    {
        c->setToggleState (paintState, juce::sendNotificationSync);
        currentCell = c;

        if (shift)
            paintLinked (false);
        else
            c->mouseEnter (event);
    }

    currentCell = c;
    highlight (shift && !ctrl && c != nullptr ? indexOf (*c) : -1, shift && ctrl && currentCell != nullptr);
}

void Mbutton::mouseUp (const juce::MouseEvent&)
{
    if (currentCell != nullptr)
        lastTouchedIndex = ComponentProperties::readInteger (*currentCell, PropertyNames::index);

    currentCell = nullptr;
}

void Mbutton::mouseExit (const juce::MouseEvent& event)
{
    if (currentCell != nullptr)
        currentCell->mouseExit (event);
    else
        cells[static_cast<size_t> (juce::jlimit (0, 15, lastTouchedIndex))]->mouseExit (event);

    currentCell = nullptr;

    if (auto* row = findParentComponentOfClass<StepPanel>())
    {
        row->highlightStepColumn (-1);
        row->highlightLane (-1);
    }
}

void Mbutton::enablementChanged()
{
    for (auto& c : cells)
        c->setPlayhead (false);
}

void Mbutton::modifierKeysChanged (const juce::ModifierKeys& modifiers)
{
    auto* row = findParentComponentOfClass<StepPanel>();

    if (row == nullptr)
        return;

    if (!modifiers.isShiftDown())
    {
        row->highlightStepColumn (-1);
        row->highlightLane (-1);
    }
    else if (modifiers.isLeftButtonDown() && currentCell != nullptr)
    {
        if (modifiers.isCtrlDown())
            row->highlightLane (lane);
        else
            row->highlightStepColumn (indexOf (*currentCell));
    }

    row->showOtherLaneSizeFlags (modifiers.isShiftDown());
}

void Mbutton::paintLinked (bool wholeLane)
{
    if (currentCell == nullptr || !juce::ModifierKeys::currentModifiers.isShiftDown() || !mainTree.isValid())
        return;

    paintState = currentCell->getToggleState();
    const int step = indexOf (*currentCell);
    const double value = paintState ? 1.0 : 0.0;

    if (wholeLane)
    {
        for (int j = 0; j < LaneNames::numSteps; ++j)
            if (j != step)
                mainTree.setProperty (LaneNames::keysOf (section, lane).stepValues[static_cast<size_t> (j)], value,
                                      undoManager);
        return;
    }

    for (int l = 0; l < LaneNames::numLanes; ++l)
        if (l != lane)
            mainTree.setProperty (LaneNames::keysOf (section, l).stepValues[static_cast<size_t> (step)], value,
                                  undoManager);
}
