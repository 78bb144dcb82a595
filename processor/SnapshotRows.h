#pragma once

#include "GlobalData.h"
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

// The value of every row key of one pattern (by RowKeys::indexOf) as
// writeRowToSnapshot writes it into a snapshot: whole numbers for last steps,
// play modes, locks and the steps of gate and hold rows, the stored float
// widened for the others.
using RowKeyValues = std::array<juce::var, RowKeys::count>;
RowKeyValues snapshotValues (const GlobalData::PatternRows& rows, int pattern);

// Whether the engine reads both values as the same number, the test by which
// copySnapshotRows leaves a live row key as it is.
bool readsAsSameNumber (const juce::var& a, const juce::var& b);

// Rewrites every row of the shown pattern's snapshot as the engine data will hold
// it once loaded (every key present, values limited to their ranges) and
// copies it into the live rows with copySnapshotRows.
void completeShownPattern (juce::ValueTree& mainTree, int pattern);

// The same for a main tree made from a state document's "maintree" element
// whose attributes are what the tree holds: writes the
// rows of the pattern it shows into that pattern's snapshot as the engine data
// will hold them once loaded (every key present, values limited to their
// ranges), and brings the live rows to the same values as copySnapshotRows
// does. The element gives the live rows' values in one pass, and the pattern
// rows read from it give the snapshot's.
void completeShownPattern (juce::ValueTree& mainTree, const juce::XmlElement& mainTreeElement,
                           const GlobalData::PatternRows& rows, int pattern);
