#pragma once

#include "RowData.h"
#include "RowKeys.h"

#include <juce_data_structures/juce_data_structures.h>

#include <array>

// Copies one row type of the four lanes from a pattern snapshot into the live
// rows of a main tree: per lane the last step, the play mode, then each step's
// value and lock. A key the snapshot lacks takes its default (last step 15, play
// mode 0, the row's default step value, lock 0). A key that already holds the
// number the engine would read from the snapshot's value is left as it is, so
// a tree that agrees with its snapshot stays unchanged, to the byte.
void copySnapshotRows (const juce::ValueTree& snapshot, juce::ValueTree& target, int rowType, float defaultStepValue);

// Writes one row of one pattern into a snapshot: last step, play mode, then
// each step's value and lock. Gate and hold rows store their steps as whole
// numbers, the other rows as the stored float widened. Only keys whose value or
// type changes are rewritten.
void writeRowToSnapshot (const RowData& row, juce::ValueTree& snapshot, int pattern, const RowKeys& keys,
                         bool wholeNumberSteps);

// Writes one row of one pattern as states are written: like writeRowToSnapshot,
// but a key holding its default (last step 15, play mode 0, the default step
// value, lock 0) is left out, so untouched patterns take no room.
void writeRowLeavingOutDefaults (const RowData& row, juce::ValueTree& snapshot, int pattern, const RowKeys& keys,
                                 bool wholeNumberSteps);

// Rewrites every row of every pattern of a main tree's snapshots as a state
// written after loading them holds them: values as the engine data keeps them
// (limited to their ranges), defaults left out.
void normaliseSnapshots (juce::ValueTree& mainTree, const std::array<float, 5>& rowDefaultValues);
