#pragma once

#include "EngineTiming.h"
#include "Relaxed.h"
#include "RowData.h"
#include "RowKeys.h"
#include "ScaleData.h"
#include "SequenceLimits.h"
#include "StampedRequest.h"
#include "ZoDataModelBase.h"

#include <array>
#include <memory>

// The one record the engines play from: the rows of all twelve patterns, the
// pattern that plays, clock, swing, octave, transposition, advance mode, mutes,
// the MIDI-input windows and the scale. Every parameter and main-tree change
// arrives through setValueFromId; whole patterns through the snapshot loaders.
class GlobalData : public ZoDataModelBase, private juce::MultiTimer
{
public:
    GlobalData();
    ~GlobalData() override;

    // Routes one parameter or main-tree property to its field; unknown or
    // malformed IDs are ignored and values are limited to their ranges.
    void setValueFromId (const juce::String& id, float value);
    // The same, but a row's last step, play mode, step values and step locks go
    // to the given pattern instead of the one that plays.
    void setValueFromId (const juce::String& id, float value, int rowPattern);

    void loadAllSnapshots (const juce::ValueTree& mainTree);
    void loadSnapshot (const juce::ValueTree& snapshot, int pattern);

    // The rows of all twelve patterns, by storage kind and lane.
    using PatternRows = std::array<std::array<RowData, SequenceLimits::numLanes>, SequenceLimits::numRows>;
    // Reads the snapshots of a state document's "maintree" element as
    // loadAllSnapshots reads the main tree a load makes of it, in which every
    // snapshot exists: a missing snapshot or key gives the defaults, and of a
    // key named twice the last value counts. One pass over each snapshot's
    // attributes, where a value tree can only be searched key by key.
    static std::unique_ptr<PatternRows> readAllSnapshots (const juce::XmlElement& mainTreeElement);
    // The same from a main tree, key by key; a missing snapshot gives the
    // defaults.
    static std::unique_ptr<PatternRows> readAllSnapshots (const juce::ValueTree& mainTree);
    // Takes the rows of all twelve patterns over.
    void loadAllPatterns (const PatternRows& patternRows);
    // Whether setValueFromId stores the value into the rows of one pattern
    // (a last step, play mode, step value or step lock), which loading all
    // patterns replaces.
    static bool isPatternRowId (const juce::String& id) noexcept;
    // Read one row of one pattern from a snapshot; they touch nothing but the row.
    static void readRowFromTree (RowData& row, const juce::ValueTree& tree, int pattern, const RowKeys& keys);
    static void readIntRowFromTree (RowData& row, const juce::ValueTree& tree, int pattern, const RowKeys& keys);
    void setRowField (RowData& row, const juce::String& id, juce::juce_wchar field, float value, int pattern);
    void setIntRowField (RowData& row, const juce::String& id, juce::juce_wchar field, float value, int pattern);

    // Makes `pattern` the current one at once and announces the switch through
    // patternSwitchValue 10 ms later. Safe on any thread: off the message thread
    // the announcement waits for pollPatternSwitchRequest. A state load begun
    // after the switch drops its announcement: the load brings the pattern.
    void switchPattern (int pattern);
    // Message thread: starts the announcement a non-message thread asked for.
    // While a state load is under way the request waits for the next poll,
    // which the load asks for when it ends.
    void pollPatternSwitchRequest();
    // Any thread: whether an announcement waits for pollPatternSwitchRequest.
    bool hasPatternSwitchRequest() const noexcept { return patternSwitchRequest.isRaised(); }
    // Message thread: whether a state load has begun since the switch that
    // patternSwitchValue announced last, or announces next, or is under way.
    LoadEpoch::Standing patternSwitchStanding() const noexcept { return loadEpoch.standingOf (switchStamp); }
    // Message thread: announces the last switch again shortly, for a listener
    // that met a load under way.
    void announcePatternSwitchAgain();

    RowData& row (int storageKind, int lane) noexcept { return rows[storageKind][lane]; }
    const RowData& row (int storageKind, int lane) const noexcept { return rows[storageKind][lane]; }
    RowData& rowOfType (int rowType, int lane) noexcept { return rows[storageKindOfRow (rowType)][lane]; }

    // Counts the state loads; what the audio thread hands on to the message
    // thread is stamped with it.
    LoadEpoch loadEpoch;

    // Set by the editor's playhead clock when it stops for want of moves; the
    // next playhead move clears it and wakes the clock (see PlayheadWakeUp).
    std::atomic<bool> playheadWakeArmed { false };

    Relaxed<double> tempoBpm { 60.0 };
    Relaxed<double> inverseBpm { 1.0 / 60.0 };
    Relaxed<bool> running { false };
    Relaxed<int> currentPattern { 0 };
    Relaxed<int> previousPattern { -1 };
    Relaxed<int> blockSize { 0 };
    Relaxed<float> swingAmount { 0.0f };
    EngineTiming timing; // the live engine's bar counter, step length, swing factor and odd step
    Relaxed<int> advanceMode { 0 };
    Relaxed<int> clockDivision { 4 };
    Relaxed<int> octave { 2 };
    Relaxed<int> transpose { 12 };
    Relaxed<bool> midiTransposeEnabled { false };
    Relaxed<bool> midiPatternSelectEnabled { false };
    Relaxed<int> midiTransposeBase { 36 };
    Relaxed<int> midiPatternBase { 24 };
    Relaxed<int> midiTriggerBase { 12 };
    Relaxed<bool> resetOnPatternChange { false };
    Relaxed<bool> forcePatternReload { false };
    Relaxed<bool> transposeBeforeScale { true };
    Relaxed<int> transposeMode { 0 };
    std::array<Relaxed<bool>, SequenceLimits::numLanes> laneTrigger {};
    std::array<Relaxed<int>, SequenceLimits::numLanes> laneTriggerSample { -1, -1, -1, -1 };
    Relaxed<bool> patternChanged { false };
    std::array<std::array<RowData, SequenceLimits::numLanes>, SequenceLimits::numRows> rows;
    ScaleData scaleData;
    juce::Value patternSwitchValue;
    std::array<Relaxed<bool>, SequenceLimits::numLanes> laneMute {};
    Relaxed<bool> renderBusy { false };
    Relaxed<bool> renderDone { false };

private:
    void timerCallback (int timerId) override;
    void setGlobalField (juce::juce_wchar field, float value);
    void setRowFieldFromId (const juce::String& id, float value, int pattern);

    StampedRequest patternSwitchRequest; // a switch made off the message thread
    LoadEpoch::Stamp switchStamp = 0; // message thread
};
