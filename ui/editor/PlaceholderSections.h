#pragma once

#include "SequenceLimits.h"
#include "SharedLooks.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

class GlobalData;

// Stand-ins for the five step sections until the lane panels take their place.
// Each has its section's constructor, title, index, row pitch and collapsible
// flag, so the main panel builds, lays out, expands and collapses them as it
// will the real ones: a collapsed section is its 32-unit header, an expanded one
// the header and four lane rows. A click on a collapsible header expands or
// collapses it through the main panel.
class PlaceholderSection : public juce::Component
{
public:
    static constexpr int headerHeight = 32;
    static constexpr int numLanes = SequenceLimits::numLanes;
    static constexpr float headerCorner = 2.0f;
    static constexpr float titleX = 16.0f;
    static constexpr float titlePointHeight = 13.0f;
    static constexpr int laneStripeWidth = 4;
    static constexpr juce::uint32 titleColour = 0xffcccccc;
    static constexpr float mutedLaneAlpha = 0.35f; // also the whole section's while disabled

    PlaceholderSection (const juce::String& title, int sectionIndex, bool collapsible, int lanePitch);
    ~PlaceholderSection() override;

    // Only collapsible sections collapse; the others always show their lanes.
    void setExpanded (bool shouldBeExpanded);
    bool isExpanded() const noexcept { return expanded || !collapsible; }
    bool isCollapsible() const noexcept { return collapsible; }
    int getSectionIndex() const noexcept { return sectionIndex; }

    // A muted lane's row is shown disabled.
    void setLaneMuteState (const std::array<bool, numLanes>& muted);
    bool isLaneShownMuted (int lane) const;

    // The lane row of a lane (0..3) in the section's coordinates.
    juce::Rectangle<int> laneRowBounds (int lane) const;

    void paint (juce::Graphics& g) override;
    void enablementChanged() override { repaint(); }
    void mouseDown (const juce::MouseEvent& event) override;

private:
    void paintSection (juce::Graphics& g);

    Shared<QuilSeq_ColorTheme> theme;
    const juce::String title;
    const int sectionIndex;
    const bool collapsible;
    const int lanePitch;
    bool expanded = false;
    std::array<bool, numLanes> mutedLanes {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PlaceholderSection)
};

// Each with the constructor the real section takes.
class GateSec : public PlaceholderSection
{
public:
    GateSec (juce::AudioProcessorValueTreeState& parameters, juce::ValueTree mainTree, juce::UndoManager& undoManager,
             GlobalData& globalData);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GateSec)
};

class PtchSec : public PlaceholderSection
{
public:
    PtchSec (juce::AudioProcessorValueTreeState& parameters, juce::ValueTree mainTree, juce::UndoManager& undoManager,
             GlobalData& globalData);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PtchSec)
};

class LengSec : public PlaceholderSection
{
public:
    LengSec (juce::AudioProcessorValueTreeState& parameters, juce::ValueTree mainTree, juce::UndoManager& undoManager,
             GlobalData& globalData);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LengSec)
};

class HoldSec : public PlaceholderSection
{
public:
    HoldSec (juce::AudioProcessorValueTreeState& parameters, juce::ValueTree mainTree, juce::UndoManager& undoManager,
             GlobalData& globalData);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HoldSec)
};

class VeloSec : public PlaceholderSection
{
public:
    VeloSec (juce::AudioProcessorValueTreeState& parameters, juce::ValueTree mainTree, juce::UndoManager& undoManager,
             GlobalData& globalData);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeloSec)
};
