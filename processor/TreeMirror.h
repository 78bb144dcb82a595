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
    // The same without the first child of the given type, for readers that
    // need only the rest of a big tree.
    juce::ValueTree copyWithout (const juce::Identifier& childType) const;

    // While one lives, the copy does not follow the tree change by change; it
    // is made again once when the last one ends. For changes of the whole tree
    // at once, which would otherwise be followed at the cost of one search of
    // the copy per property. Owner's thread only.
    class WholeTreeChange
    {
    public:
        explicit WholeTreeChange (TreeMirror& mirrorToPause);
        ~WholeTreeChange();

        WholeTreeChange (const WholeTreeChange&) = delete;
        WholeTreeChange& operator= (const WholeTreeChange&) = delete;

    private:
        TreeMirror& owner;
    };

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
    mutable juce::ValueTree mirror; // guarded by lock
    mutable std::mutex lock;
    int pauses = 0; // owner's thread only
};
