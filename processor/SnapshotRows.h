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

// Rewrites every row of one pattern's snapshot as the engine data will hold it
// once loaded: every key present, values limited to their ranges.
void completeSnapshotRows (juce::ValueTree& snapshot, int pattern, const std::array<float, 5>& rowDefaultValues);
