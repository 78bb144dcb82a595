/*
 * Builds the section lane menu on top of LaneMenuBase: three value boxes bound to the section's
 * own main-tree properties, and buttons that act on every lane row of the section. Each button
 * callback looks up the MainPanel through the owning header when it fires, and does nothing once
 * the header is gone. setAttachment sets the section index; until it runs, section stays 0, so a
 * callback fired earlier acts on the first section. The destructor tells a surviving header that
 * the menu has closed.
 */
#include "LaneCtrlPanel2.h"

#include "GlobalData.h"
#include "MainPanel.h"
#include "SecHeadPanel.h"
#include "StepSections.h"
#include "TreeBindings.h"

namespace
{
// Any value above 0.5 reads ON, so the stepped 0/1 default box shows OFF at 0 and ON at 1.
juce::String onOffText (double value)
{
    return value > 0.5 ? "ON" : "OFF";
}

// Floors rather than rounds: 0.456 shows 45.
juce::String percentText (double value)
{
    return juce::String (static_cast<int> (std::floor (value * 100.0)));
}

// Floors onto 0..127: 0.5 gives 63.5, shown as 63.
juce::String velocityText (double value)
{
    return juce::String (static_cast<int> (std::floor (value * 127.0)));
}
} // namespace

LaneCtrlPanel2::LaneCtrlPanel2 (SecHeadPanel& owningHeader, GlobalData& data, juce::Colour colour, bool stepLockOn)
    : LaneMenuBase (colour, stepLockOn, numBoxes), owner (&owningHeader), globalData (data)
{
    valueBox (density).setTooltip ("Adjust the probability of the value randomization.");
    valueBox (defaultValue)
        .setTooltip ("Define the default value upon reset. Right click on a step will set it to the default value.");
    valueBox (length).setTooltip ("Adjust the step size.");

    // Button 0 shifts the section's steps left and button 1 right; the MainPanel is found afresh
    // on each click rather than cached.
    nudgeButton (0).onClick = [this]
    {
        if (owner != nullptr)
            if (auto* mainPanel = owner->findParentComponentOfClass<MainPanel>())
                mainPanel->nudgeSectionSteps (section, false);
    };
    nudgeButton (1).onClick = [this]
    {
        if (owner != nullptr)
            if (auto* mainPanel = owner->findParentComponentOfClass<MainPanel>())
                mainPanel->nudgeSectionSteps (section, true);
    };
    randomizeButton().onClick = [this]
    {
        const auto probability = static_cast<float> (valueBox (density).getValue());
        forEachLane ([probability] (StepPanel& row) { row.randomizeOrReset (false, probability); });
    };
    resetButton().onClick = [this]
    {
        const auto value = static_cast<float> (valueBox (defaultValue).getValue());
        forEachLane ([value] (StepPanel& row) { row.randomizeOrReset (true, value); });
    };
    // Posted as a command message to the header's parent, so the locks are cleared later from the
    // message queue, not inside this click.
    resetLocksButton().onClick = [this]
    {
        if (owner != nullptr)
            if (auto* sectionComponent = owner->getParentComponent())
                sectionComponent->postCommandMessage (SecBase::clearStepLocksCommand);
    };
}

LaneCtrlPanel2::~LaneCtrlPanel2()
{
    // Closing the editor with the menu open deletes the call-out box later:
    // the header may be gone by then.
    if (owner != nullptr)
        owner->laneMenuClosed();
}

// Does nothing for an empty action, a header that is gone, a section outside 0..numSections-1 or a
// missing MainPanel ancestor; otherwise runs the action on lanes 0 to numLanes-1 in order.
void LaneCtrlPanel2::forEachLane (const std::function<void (StepPanel&)>& action)
{
    if (action == nullptr || owner == nullptr || !juce::isPositiveAndBelow (section, LaneNames::numSections))
        return;

    auto* mainPanel = owner->findParentComponentOfClass<MainPanel>();

    if (mainPanel == nullptr)
        return;

    auto& target = mainPanel->section (section);

    for (int l = 0; l < LaneNames::numLanes; ++l)
        action (target.lane (l));
}

void LaneCtrlPanel2::setAttachment (juce::ValueTree& mainTree, juce::UndoManager& undoManager, int sectionIndex)
{
    // Clamping first means -1 selects section 0 and an index past the end selects the last; every
    // callback uses this clamped value.
    section = LaneNames::clampSection (sectionIndex);

    auto& lengthBox = valueBox (length);
    // The length box stores the last step index, 0 to 15 in whole steps with a default of
    // numSteps-1, and shows it plus one: a stored 15 reads 16.
    attachSliderToTree (mainTree, &undoManager, LaneNames::sectionMenuKey (section, 'a'),
                        static_cast<float> (LaneNames::numSteps - 1), { 0.0, 15.0, 1.0, 1.0 }, lengthBox);
    lengthBox.textFromValueFunction = [] (double value) { return juce::String (static_cast<int> (value) + 1); };
    lengthBox.onValueChange = [this]
    {
        if (owner != nullptr)
            owner->setLaneLengthForAll (static_cast<int> (valueBox (length).getValue()));
    };

    auto& densityBox = valueBox (density);
    attachSliderToTree (mainTree, &undoManager, LaneNames::sectionMenuKey (section, 'b'), 1.0f, { 0.0, 1.0 },
                        densityBox);
    densityBox.textFromValueFunction = [] (double value) { return percentText (value) + "%"; };

    auto& defaultBox = valueBox (defaultValue);
    // On/off sections get a stepped 0/1 range, the others a continuous 0..1; the default comes
    // from defaultStepValueOfRow at the clamped section.
    const bool onOff = isIntegerRow (section);
    attachSliderToTree (mainTree, &undoManager, LaneNames::sectionMenuKey (section, 'c'),
                        defaultStepValueOfRow[static_cast<size_t> (section)],
                        onOff ? juce::NormalisableRange<double> (0.0, 1.0, 1.0)
                              : juce::NormalisableRange<double> (0.0, 1.0),
                        defaultBox);

    if (onOff)
        defaultBox.textFromValueFunction = onOffText;
    else if (section == pitchRow)
        defaultBox.textFromValueFunction = [this] (double value) { return globalData.scaleData.getNoteText (value); };
    else if (section == lengthRow)
        defaultBox.textFromValueFunction = percentText;
    else
        defaultBox.textFromValueFunction = velocityText;
}

void LaneCtrlPanel2::resized()
{
    // Rows are cut top to bottom, each getting at most what is left, so a short panel squeezes the
    // last rows to zero height. Rows and gaps add up to 288 pixels, so with the 12-pixel inset on
    // both sides the panel needs 312 to show everything. finishTexts must come after every title
    // and label.
    RowCutter rows (getLocalBounds().reduced (inset));
    const int width = rows.width();

    addTitle (rows.take (16), "NUDGE STEPS", titlePointHeight);
    rows.skip (8);
    auto nudgeRow = rows.take (24);
    // The left button takes half the width, rounded down, and the right one the rest: 201 pixels
    // split as 100 and 101.
    nudgeButton (0).setBounds (nudgeRow.removeFromLeft (juce::jmin (static_cast<int> (width * 0.5), width)));
    nudgeButton (1).setBounds (nudgeRow);
    rows.skip (4);
    placeLabelledRow (rows.take (28), "Length", 80, valueBox (length), 52);
    rows.skip (24);
    randomizeButton().setBounds (rows.take (24));
    rows.skip (4);
    placeLabelledRow (rows.take (28), "Density", 80, valueBox (density), 64);
    rows.skip (24);
    resetButton().setBounds (rows.take (24));
    rows.skip (4);
    placeLabelledRow (rows.take (28), "Default Value", 84, valueBox (defaultValue), 53);
    rows.skip (24);
    resetLocksButton().setBounds (rows.take (24));
    finishTexts();
}
