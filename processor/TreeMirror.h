#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <mutex>

// A private copy of a value tree that follows the tree change by change, so
// that other threads can read what the tree holds without touching the tree,
// which only its owner's thread may do. Construct it on the owner's thread; the
// copy is updated inside the tree's own notifications, on that thread.
class TreeMirror : private juce::ValueTree::Listener
{
public:
    explicit TreeMirror (juce::ValueTree& treeToFollow);
    ~TreeMirror() override;

    // Any thread: a deep copy of the tree as it was after its latest change.
    juce::ValueTree copy() const;

private:
    void valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier& property) override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;
    void valueTreeChildOrderChanged (juce::ValueTree& parent, int oldIndex, int newIndex) override;
    void valueTreeRedirected (juce::ValueTree& redirected) override;

    // The node of the copy at the place `node` has in the followed tree, or an
    // invalid tree when `node` is not part of it.
    juce::ValueTree counterpartOf (const juce::ValueTree& node) const;

    juce::ValueTree& followed;
    juce::ValueTree mirror; // guarded by lock
    mutable std::mutex lock;
};
