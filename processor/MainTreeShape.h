#pragma once

#include <juce_data_structures/juce_data_structures.h>

// The shape of every main tree the plug-in keeps and writes: the child
// "snapmain" holding the twelve pattern snapshots "snap1".."snap12", the
// current pattern "Y_a" within 0..11, the layout property "A_y", and in a
// scale tree, if there is one, the "Scale Lock" switch "Z_g".
namespace MainTreeShape
{
// The tree, or a tree of the main tree's name with its properties and children.
juce::ValueTree named (const juce::ValueTree& tree);

// Adds what is missing (empty snapshots, "Y_a" = 0, "A_y" = 15, "Z_g" off) and
// brings a current pattern that names no pattern back into range; returns the
// current pattern.
int complete (juce::ValueTree& mainTree);
// Whether complete would leave the tree as it is.
bool isComplete (const juce::ValueTree& mainTree);

// "Y_a" as a number truncated to an integer (0 when missing); a value that names
// no pattern gives -1 or 12.
int currentPattern (const juce::ValueTree& mainTree);

// The snapshot of pattern 0..11, or an invalid tree.
juce::ValueTree snapshot (const juce::ValueTree& mainTree, int pattern);

// The snapshot of pattern 0..11, created empty when missing; invalid for a
// pattern outside 0..11.
juce::ValueTree snapshotOrNew (juce::ValueTree& mainTree, int pattern);
} // namespace MainTreeShape
