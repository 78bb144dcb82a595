/*
 * Builds one step section: a header, four StepPanel lane rows and two always-on-top outline
 * overlays that frame either a step column or a lane. It stacks the rows below the header at the
 * section's lane pitch, or lets the header fill the section when the section is collapsed. It
 * moves the outlines in response to the rows' highlight requests and disables muted lanes. Each
 * subclass only fixes the section index, and findOwningSection finds the matching ancestor for a
 * given index.
 */
#include "StepSections.h"

#include "CtrlPanel2.h"
#include "Mslider.h"

SecBase::SecBase (int index, juce::AudioProcessorValueTreeState& parameters, juce::ValueTree mainTree,
                  juce::UndoManager& undoManager, GlobalData& globalData)
    : sectionIndex (index), collapsible (LaneNames::sectionInfo (index).collapsible),
      header (LaneNames::sectionInfo (index).title, mainTree, undoManager, globalData, index,
              LaneNames::sectionInfo (index).collapsible)
{
    // The outlines stay above the lane rows even though they are added first. The lane outline is
    // visible but has an empty path, so it draws nothing until highlightLane gives it one.
    addAndMakeVisible (columnOutline);
    columnOutline.setFill (juce::Colour (outlineColour));
    columnOutline.setAlwaysOnTop (true);
    columnOutline.setVisible (false);
    addAndMakeVisible (laneOutline);
    laneOutline.setAlwaysOnTop (true);
    laneOutline.setFill (juce::Colour (outlineColour));

    const auto& info = LaneNames::sectionInfo (index);

    for (int l = 0; l < LaneNames::numLanes; ++l)
        lanes[static_cast<size_t> (l)] = std::make_unique<StepPanel> (index, l, parameters, mainTree, undoManager,
                                                                      globalData, info.valueRow, info.pitchRow);

    addAndMakeVisible (header);

    for (auto& row : lanes)
        addAndMakeVisible (*row);
}

SecBase::~SecBase()
{
    // The lane rows are destroyed explicitly, last to first, before any member of the section is
    // destroyed.
    for (int l = LaneNames::numLanes - 1; l >= 0; --l)
        lanes[static_cast<size_t> (l)].reset();
}

void SecBase::resized()
{
    const int w = getWidth();
    const int h = getHeight();

    // A collapsed section shows only its header, at the full size of the section.
    if (collapsible && !expanded)
    {
        header.setBounds (0, 0, w, h);
        return;
    }

    const int hh = juce::jmin (h, LaneNames::headerHeight);
    // The column frame's x is set later, at highlight time. Only its width and height are fixed
    // here.
    columnRect = { 0, hh, LaneNames::cellWidth, h - hh };
    header.setBounds (0, 0, w, hh);
    int top = hh;
    int rest = h - hh;
    const int pitch = LaneNames::sectionInfo (sectionIndex).lanePitch;

    // Each lane gets the section's lane pitch, or what remains, with a one-pixel gap above it. For
    // example, a pitch of 20 with 50 pixels below the header gives rows 19, 19, 9 and 0 high.
    for (int l = 0; l < LaneNames::numLanes; ++l)
    {
        const int p = juce::jmin (rest, pitch);
        const int rowHeight = juce::jmax (p - 1, 0);
        lanes[static_cast<size_t> (l)]->setBounds (0, top + 1, w, rowHeight);
        laneRects[static_cast<size_t> (l)] = { 0, top + 1, LaneNames::cellsWidth, rowHeight };
        top += p;
        rest -= p;
    }
}

// For example, the area (10, 20, 30, 40) gives the frame (10, 21, 30, 38.5), stroked with mitered
// corners and butt ends.
juce::Path SecBase::outlineOf (juce::Rectangle<int> area)
{
    const juce::Rectangle<float> frame (
        static_cast<float> (area.getX()), static_cast<float> (area.getY() + 1),
        static_cast<float> (juce::jmax (area.getWidth(), 0)),
        juce::jmax (static_cast<float> (juce::jmax (area.getHeight() - 1, 0)) - 0.5f, 0.0f));
    juce::Path rectangle;
    rectangle.addRectangle (frame);
    juce::Path outline;
    juce::PathStrokeType (outlineThickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
        .createStrokedPath (outline, rectangle);
    return outline;
}

void SecBase::highlightStepColumn (int step)
{
    // Steps past the last column are ignored. A negative step hides the column frame.
    if (step >= LaneNames::numSteps)
        return;

    if (step >= 0)
    {
        // The previously marked column is unmarked before the frame moves, so only one column is
        // ever marked.
        if (highlightedColumn >= 0)
            highlightColumnCells (highlightedColumn, false);

        highlightedColumn = step;
        // The frame is placed at cellsLeft + cellWidth × step. For example, step 3 puts it three
        // cell widths right of cellsLeft.
        columnRect.setX (LaneNames::cellsLeft + LaneNames::cellWidth * step);
        columnOutline.setPath (outlineOf (columnRect));
        laneOutline.setVisible (false);
        columnOutline.setVisible (true);
        highlightColumnCells (step, true);
        return;
    }

    columnOutline.setVisible (false);
    columnOutline.setPath ({});
    highlightColumnCells (highlightedColumn, false);
}

void SecBase::highlightLane (int laneIndex)
{
    // Lane and column frames are mutually exclusive: showing one hides the other and unmarks the
    // column's cells.
    if (laneIndex >= LaneNames::numLanes)
        return;

    if (laneIndex >= 0)
    {
        const auto& r = laneRects[static_cast<size_t> (laneIndex)];
        laneOutline.setPath (outlineOf ({ LaneNames::cellsLeft, r.getY(), r.getWidth(), r.getHeight() }));
        columnOutline.setVisible (false);
        laneOutline.setVisible (true);
        highlightColumnCells (highlightedColumn, false);
        highlightLaneCells (laneIndex, true);
        return;
    }

    laneOutline.setVisible (false);
    laneOutline.setPath ({});

    // Clearing unmarks all four lanes, since the call does not say which lane was framed.
    for (int l = 0; l < LaneNames::numLanes; ++l)
        highlightLaneCells (l, false);
}

// Both cell-marking hooks do nothing in the base section.
void SecBase::highlightColumnCells (int, bool) { }

void SecBase::highlightLaneCells (int, bool) { }

void SecBase::markColumnCells (int step, bool on)
{
    if (!juce::isPositiveAndBelow (step, LaneNames::numSteps))
        return;

    // Lanes without value cells have no sliders and are skipped.
    for (auto& row : lanes)
        if (auto* sliders = row->getStepSliders())
            sliders->cell (step).setGestureMark (on);
}

void SecBase::markLaneCells (int laneIndex, bool on)
{
    // The lane index is clamped, so an out-of-range lane marks the nearest lane.
    if (auto* sliders = lanes[static_cast<size_t> (LaneNames::clampLane (laneIndex))]->getStepSliders())
        for (int i = 0; i < LaneNames::numSteps; ++i)
            sliders->cell (i).setGestureMark (on);
}

void SecBase::handleCommandMessage (int commandId)
{
    // Every other command is ignored.
    if (commandId != clearStepLocksCommand)
        return;

    for (auto& row : lanes)
        clearLaneStepLocks (row->getLaneStrip());
}

void SecBase::setLaneMuteState (const std::array<bool, LaneNames::numLanes>& muted)
{
    // The muted states are kept for isLaneShownMuted. A muted lane row is disabled, which also
    // disables its cells and its menu.
    mutedLanes = muted;

    for (int l = 0; l < LaneNames::numLanes; ++l)
        lanes[static_cast<size_t> (l)]->setEnabled (!muted[static_cast<size_t> (l)]);
}

bool SecBase::isLaneShownMuted (int laneIndex) const
{
    // An index outside 0 to 3 reports "not muted".
    return juce::isPositiveAndBelow (laneIndex, LaneNames::numLanes) && mutedLanes[static_cast<size_t> (laneIndex)];
}

//==============================================================================
GateSec::GateSec (juce::AudioProcessorValueTreeState& p, juce::ValueTree t, juce::UndoManager& u, GlobalData& g)
    : SecBase (gateRow, p, t, u, g)
{
}

// Each section class only passes its row index to SecBase.
HoldSec::HoldSec (juce::AudioProcessorValueTreeState& p, juce::ValueTree t, juce::UndoManager& u, GlobalData& g)
    : SecBase (holdRow, p, t, u, g)
{
}

PtchSec::PtchSec (juce::AudioProcessorValueTreeState& p, juce::ValueTree t, juce::UndoManager& u, GlobalData& g)
    : SecBase (pitchRow, p, t, u, g)
{
}

LengSec::LengSec (juce::AudioProcessorValueTreeState& p, juce::ValueTree t, juce::UndoManager& u, GlobalData& g)
    : SecBase (lengthRow, p, t, u, g)
{
}

VeloSec::VeloSec (juce::AudioProcessorValueTreeState& p, juce::ValueTree t, juce::UndoManager& u, GlobalData& g)
    : SecBase (velocityRow, p, t, u, g)
{
}

SecBase* findOwningSection (juce::Component& from, int sectionIndex)
{
    // Looks for the ancestor of the class that matches the section index. An unknown index, or no
    // such ancestor, gives nullptr.
    switch (sectionIndex)
    {
        case gateRow: return from.findParentComponentOfClass<GateSec>();
        case pitchRow: return from.findParentComponentOfClass<PtchSec>();
        case lengthRow: return from.findParentComponentOfClass<LengSec>();
        case holdRow: return from.findParentComponentOfClass<HoldSec>();
        case velocityRow: return from.findParentComponentOfClass<VeloSec>();
        default: return nullptr;
    }
}
