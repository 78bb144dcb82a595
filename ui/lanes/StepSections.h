#pragma once

#include "LaneNames.h"
#include "SecHeadPanel.h"
#include "StepPanel.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>

class GlobalData;

// One step section: a header above four lane rows (lanes A..D). It frames the
// step column a Shift gesture acts on across the four lanes, or the cells of
// one lane for Shift+Ctrl, with a thin white outline, marks the framed cells of
// slider rows, and clears the lanes' step locks on command. The five sections
// differ only in their table entry.
class SecBase : public juce::Component
{
public:
    static constexpr int clearStepLocksCommand = 1000;
    static constexpr juce::uint32 outlineColour = 0xffffffff;
    static constexpr float outlineThickness = 1.0f;

    ~SecBase() override;

    void resized() override;
    void handleCommandMessage (int commandId) override;

    void highlightStepColumn (int step);
    void highlightLane (int lane);
    virtual void highlightColumnCells (int step, bool on);
    virtual void highlightLaneCells (int lane, bool on);

    // Each lane row is enabled unless its lane is muted.
    void setLaneMuteState (const std::array<bool, LaneNames::numLanes>& muted);
    bool isLaneShownMuted (int lane) const;

    // Collapsible sections show only their header until expanded.
    void setExpanded (bool shouldBeExpanded) noexcept { expanded = shouldBeExpanded; }
    bool isExpanded() const noexcept { return expanded || !collapsible; }
    bool isCollapsible() const noexcept { return collapsible; }
    int getSectionIndex() const noexcept { return sectionIndex; }

    StepPanel& lane (int index) { return *lanes[static_cast<size_t> (LaneNames::clampLane (index))]; }
    SecHeadPanel& getHeader() noexcept { return header; }
    const juce::DrawablePath& getColumnOutline() const noexcept { return columnOutline; }
    const juce::DrawablePath& getLaneOutline() const noexcept { return laneOutline; }
    int getHighlightedColumn() const noexcept { return highlightedColumn; }

    // The outline path of a rectangle: a 1-unit frame centred on its edges.
    static juce::Path outlineOf (juce::Rectangle<int> area);

protected:
    SecBase (int sectionIndex, juce::AudioProcessorValueTreeState& parameters, juce::ValueTree mainTree,
             juce::UndoManager& undoManager, GlobalData& globalData);

    // The marks of the slider rows' cells that a gesture acts on.
    void markColumnCells (int step, bool on);
    void markLaneCells (int lane, bool on);

private:
    juce::Rectangle<int> columnRect;
    std::array<juce::Rectangle<int>, LaneNames::numLanes> laneRects;
    juce::DrawablePath columnOutline;
    juce::DrawablePath laneOutline;
    int highlightedColumn = -1;
    const int sectionIndex;
    const bool collapsible;
    bool expanded = false;
    std::array<bool, LaneNames::numLanes> mutedLanes {};
    SecHeadPanel header;
    std::array<std::unique_ptr<StepPanel>, LaneNames::numLanes> lanes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SecBase)
};

// Sections of the on/off rows show the outlines only.
class GateSec : public SecBase
{
public:
    GateSec (juce::AudioProcessorValueTreeState& parameters, juce::ValueTree mainTree, juce::UndoManager& undoManager,
             GlobalData& globalData);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GateSec)
};

class HoldSec : public SecBase
{
public:
    HoldSec (juce::AudioProcessorValueTreeState& parameters, juce::ValueTree mainTree, juce::UndoManager& undoManager,
             GlobalData& globalData);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HoldSec)
};

// Sections of the value rows also mark the framed cells as hovered.
class PtchSec : public SecBase
{
public:
    PtchSec (juce::AudioProcessorValueTreeState& parameters, juce::ValueTree mainTree, juce::UndoManager& undoManager,
             GlobalData& globalData);

    void highlightColumnCells (int step, bool on) override { markColumnCells (step, on); }
    void highlightLaneCells (int lane, bool on) override { markLaneCells (lane, on); }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PtchSec)
};

class LengSec : public SecBase
{
public:
    LengSec (juce::AudioProcessorValueTreeState& parameters, juce::ValueTree mainTree, juce::UndoManager& undoManager,
             GlobalData& globalData);

    void highlightColumnCells (int step, bool on) override { markColumnCells (step, on); }
    void highlightLaneCells (int lane, bool on) override { markLaneCells (lane, on); }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LengSec)
};

class VeloSec : public SecBase
{
public:
    VeloSec (juce::AudioProcessorValueTreeState& parameters, juce::ValueTree mainTree, juce::UndoManager& undoManager,
             GlobalData& globalData);

    void highlightColumnCells (int step, bool on) override { markColumnCells (step, on); }
    void highlightLaneCells (int lane, bool on) override { markLaneCells (lane, on); }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeloSec)
};

// The section of the given index that holds a component: the nearest parent of
// that section's own class, or null.
SecBase* findOwningSection (juce::Component& from, int sectionIndex);
