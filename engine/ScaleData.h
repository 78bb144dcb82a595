#pragma once

#include "LatestValueMailbox.h"
#include "Relaxed.h"
#include "ZoDataModelBase.h"

#include <array>

// The scale derived from the twelve key toggles: the nearest enabled key of every
// semitone, the enabled pitch classes, and one set of pitch classes per root key.
struct ScaleTables
{
    static constexpr int numKeys = 12;

    // sets[r] holds the scale moved up by r semitones, folded into 0..11, ascending.
    std::array<std::array<int, numKeys>, numKeys> sets {};
    int setSize = numKeys;
    // For every semitone, the nearest enabled one (may lie outside 0..11).
    std::array<int, numKeys> noteMap {};
    // The noteMap entries other than 12, in semitone order, adjacent repeats removed.
    std::array<int, numKeys> scaleClasses {};
    int scaleClassCount = 0;

    static ScaleTables chromatic() noexcept;
    // The scale of the enabled keys (by semitone from C); none enabled counts as
    // all enabled.
    static ScaleTables fromKeyToggles (const std::array<bool, numKeys>& enabled) noexcept;
    // Reads the toggles of a scale tree: a key is on when its value reads as the
    // integer 1; a missing key is on.
    static std::array<bool, numKeys> keyTogglesOf (const juce::ValueTree& scaleTree);
    int noteAt (int root, int degree) const noexcept { return sets[root][degree]; }
};

// The scale model. The message thread rebuilds the tables as soon as a scale
// tree is attached and 30 ms after a key toggle changes; a state loaded on
// another thread publishes its scale itself. The audio thread takes the newest
// tables over between blocks, without waiting, so note generation never sees a
// half-built scale.
class ScaleData : public ZoDataModelBase, private juce::MultiTimer
{
public:
    static const std::array<const char*, ScaleTables::numKeys> noteNames;

    ScaleData();
    ~ScaleData() override;

    // Takes the scale tree whose key toggles define the scale and rebuilds the
    // tables from it. The owner registers this object as a listener.
    void attachScaleTree (juce::ValueTree scaleTreeToUse);

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    // Message thread.
    void rebuildScales();
    std::array<bool, ScaleTables::numKeys> readKeyToggles() const;
    const ScaleTables& messageTables() const noexcept { return builtTables; }
    int valueToNote (double value) const noexcept;
    juce::String getNoteText (double value) const;

    // Any thread: hands tables built elsewhere (a state loading on a host
    // thread) to the audio thread; the message thread's copy follows when the
    // loaded scale tree is attached.
    void publishToAudioThread (const ScaleTables& tables);

    // Audio thread: takes over the newest build, never waiting; returns true
    // when there was one.
    bool exchangePendingSets() noexcept { return audioSets.take(); }
    const ScaleTables& audioTables() const noexcept { return audioSets.current(); }

    Relaxed<int> scaleIndex { 0 }; // root key 0..11
    Relaxed<bool> scaleMode { false }; // "Root Shift"

private:
    void timerCallback (int timerId) override;

    juce::ValueTree scaleTree;
    LatestValueMailbox<ScaleTables> audioSets;
    juce::CriticalSection publishing; // publishers of audioSets, never the audio thread
    ScaleTables builtTables; // message thread's copy of the last build
};

// Scale maths on the message thread's tables.
double scaleNoteToValue (const ScaleData& scale, int note);
int noteDistanceInDegrees (const ScaleData& scale, int noteA, int noteB);
int transposeByDegrees (const ScaleData& scale, int note, int degrees);
int laneIndexFromId (const juce::String& id) noexcept;
