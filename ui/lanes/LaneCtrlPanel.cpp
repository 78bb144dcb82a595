/*
 * Provides the lane menu shown in the call-out box. Its value boxes are bound to lane parameters
 * by letter, and which boxes are bound and laid out depends on the section. Its buttons act on the
 * StepPanel that holds the owning strip, found afresh at each use. When the menu is destroyed it
 * updates the row's default value and tells the strip to release its menu button.
 */
#include "LaneCtrlPanel.h"

#include "CtrlPanel2.h"
#include "GlobalData.h"
#include "StepPanel.h"

namespace
{
// Maps box index to parameter letter: the density box uses 'a' and the range boxes 'c' and 'd',
// the same letters the strip's hidden sliders use.
constexpr std::array<char, LaneCtrlPanel::numBoxes> boxLetters { 'a', 'c', 'd', 'b', 'e', 'f' };

// High and low range boxes appear on value rows; maximum and minimum appear only on length and
// velocity rows.
bool usesRange (int section)
{
    return LaneNames::sectionInfo (section).valueRow;
}

bool usesLimits (int section)
{
    return section == lengthRow || section == velocityRow;
}
} // namespace

LaneCtrlPanel::LaneCtrlPanel (CtrlPanel2& owningStrip, GlobalData& data, juce::Colour laneColour, int sectionIndex,
                              bool stepLockOn)
    : LaneMenuBase (laneColour, stepLockOn, numBoxes), section (LaneNames::clampSection (sectionIndex)),
      owner (&owningStrip), globalData (data)
{
    const char* tips[] = {
        "Adjust the probability of the value randomization.",
        "Adjust the range of the value randomization.",
        "Adjust the range of the value randomization.",
        "Define the default value upon reset. Right click on a step will set it to the default value.",
        "Adjust the maximum range of the value action. Acts as an attenuverter.",
        "Adjust the minimum range of the value action. Acts as an attenuverter."
    };

    for (int i = 0; i < numBoxes; ++i)
        valueBox (i).setTooltip (tips[i]);

    // Button 0 nudges left and button 1 nudges right.
    nudgeButton (0).onClick = [this] { nudge (false); };
    nudgeButton (1).onClick = [this] { nudge (true); };
    randomizeButton().onClick = [this]
    {
        // Randomises with this menu's density value; reset passes the default value box instead.
        if (auto* row = laneRow())
            row->randomizeOrReset (false, static_cast<float> (valueBox (density).getValue()));
    };
    resetButton().onClick = [this]
    {
        if (auto* row = laneRow())
            row->randomizeOrReset (true, static_cast<float> (valueBox (defaultValue).getValue()));
    };
    resetLocksButton().onClick = [this]
    {
        if (owner != nullptr)
            clearLaneStepLocks (*owner);
    };
}

LaneCtrlPanel::~LaneCtrlPanel()
{
    // The call-out box is deleted after the editor when the editor closes with
    // the menu open: the strip may be gone by then.
    if (owner != nullptr)
    {
        // The row takes the default value set in the menu, then the strip starts releasing its
        // menu button.
        if (auto* row = laneRow())
            row->updateDefaultValue();

        owner->laneMenuClosed();
    }

    for (auto& attachment : attachments)
        attachment.reset();
}

StepPanel* LaneCtrlPanel::laneRow() const
{
    // Searched from the strip each time, so it is null when the strip is not inside a StepPanel.
    return owner != nullptr ? owner->findParentComponentOfClass<StepPanel>() : nullptr;
}

void LaneCtrlPanel::nudge (bool right)
{
    auto* row = laneRow();

    if (row == nullptr)
        return;

    // A row with step sliders nudges those; otherwise its step buttons, if any.
    if (auto* sliders = row->getStepSliders())
        sliders->nudgeSteps (right);
    else if (auto* buttons = row->getStepButtons())
        buttons->nudgeSteps (right);
}

void LaneCtrlPanel::setAttachment (juce::AudioProcessorValueTreeState& parameters, juce::UndoManager& undoManager,
                                   int sectionIndex, int lane)
{
    // A parameter missing for this section and lane leaves the box unattached, which isBoxAttached
    // reports.
    const auto attach = [&] (int box)
    {
        const auto id = LaneNames::parameterId (sectionIndex, lane, boxLetters[static_cast<size_t> (box)]);

        if (auto* parameter = parameters.getParameter (id))
            attachments[static_cast<size_t> (box)] =
                std::make_unique<UndoableSliderAttachment> (*parameter, valueBox (box), undoManager);
    };

    attach (density);
    attach (defaultValue);

    if (usesRange (section))
    {
        attach (highValue);
        attach (lowValue);
    }

    if (usesLimits (section))
    {
        attach (maximum);
        attach (minimum);
    }

    // Pitch rows show note names from the scale data in the default and range boxes.
    if (section == pitchRow)
        for (int box : { defaultValue, highValue, lowValue })
            valueBox (box).textFromValueFunction = [this] (double value)
            { return globalData.scaleData.getNoteText (value); };
}

bool LaneCtrlPanel::isBoxAttached (int box) const
{
    // Any index outside 0 to numBoxes - 1 reports false.
    return juce::isPositiveAndBelow (box, numBoxes) && attachments[static_cast<size_t> (box)] != nullptr;
}

void LaneCtrlPanel::resized()
{
    // Rows are cut top to bottom at fixed heights. Unused boxes are given empty bounds first, so
    // only the section's boxes show, and the default box takes the range box width (56 on pitch
    // rows, 52 on other range rows, 53 otherwise).
    RowCutter rows (getLocalBounds().reduced (inset));
    const int width = rows.width();

    addTitle (rows.take (16), "NUDGE STEPS", titlePointHeight);
    rows.skip (8);
    auto nudgeRow = rows.take (24);
    // The nudge row is split in half: a width of 170 gives 85 to each button.
    nudgeButton (0).setBounds (nudgeRow.removeFromLeft (juce::jmin (static_cast<int> (width * 0.5), width)));
    nudgeButton (1).setBounds (nudgeRow);
    rows.skip (24);
    randomizeButton().setBounds (rows.take (24));
    rows.skip (4);
    placeLabelledRow (rows.take (28), "Density", 80, valueBox (density), 52);

    for (int box : { highValue, lowValue, maximum, minimum })
        valueBox (box).setBounds ({});

    int defaultBoxWidth = 53;

    if (usesRange (section))
    {
        const int rangeBoxWidth = section == pitchRow ? 56 : 52;
        defaultBoxWidth = rangeBoxWidth;
        rows.skip (4);
        placeLabelledRow (rows.take (28), "High Value", 80, valueBox (highValue), rangeBoxWidth);
        rows.skip (8);
        placeLabelledRow (rows.take (28), "Low Value", 80, valueBox (lowValue), rangeBoxWidth);

        if (usesLimits (section))
        {
            rows.skip (24);
            addTitle (rows.take (16), "RANGE", titlePointHeight);
            rows.skip (8);
            placeLabelledRow (rows.take (28), "Maximum", 80, valueBox (maximum), 52);
            rows.skip (8);
            placeLabelledRow (rows.take (28), "Minimum", 80, valueBox (minimum), 52);
        }
    }

    rows.skip (24);
    resetButton().setBounds (rows.take (24));
    rows.skip (4);
    placeLabelledRow (rows.take (28), "Default Value", 84, valueBox (defaultValue), defaultBoxWidth);
    rows.skip (24);
    resetLocksButton().setBounds (rows.take (24));
    finishTexts();
}
