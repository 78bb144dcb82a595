/*
 * Keeps a private copy of a followed value tree, updated from the tree's listener callbacks under
 * a mutex, so other threads can take copies without touching the followed tree. Each callback
 * finds the changed node's counterpart in the mirror by its path of child indexes. A
 * WholeTreeChange pauses the callbacks while it lives; when the outermost one ends, the mirror is
 * replaced by a fresh copy of the whole tree.
 */
#include "TreeMirror.h"

#include <array>

TreeMirror::TreeMirror (juce::ValueTree& treeToFollow) : followed (treeToFollow), mirror (treeToFollow.createCopy())
{
    followed.addListener (this);
}

TreeMirror::~TreeMirror()
{
    followed.removeListener (this);
}

juce::ValueTree TreeMirror::copy() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return mirror.createCopy();
}

juce::ValueTree TreeMirror::copyWithout (const juce::Identifier& childType) const
{
    const std::lock_guard<std::mutex> guard (lock);
    const int index = mirror.indexOf (mirror.getChildWithName (childType));

    if (index < 0)
        return mirror.createCopy();

    // The copy is private: the child leaves it for the moment of the copying.
    const auto child = mirror.getChild (index);
    mirror.removeChild (index, nullptr);
    auto result = mirror.createCopy();
    mirror.addChild (child, index, nullptr);
    return result;
}

TreeMirror::WholeTreeChange::WholeTreeChange (TreeMirror& mirrorToPause) : owner (mirrorToPause)
{
    ++owner.pauses;
}

TreeMirror::WholeTreeChange::~WholeTreeChange()
{
    // Nested changes only count down; only the outermost one re-copies.
    if (--owner.pauses > 0)
        return;

    // The copy is made before the lock is taken, so readers wait only for the assignment.
    const auto copyOfTree = owner.followed.createCopy();
    const std::lock_guard<std::mutex> guard (owner.lock);
    owner.mirror = copyOfTree;
}

juce::ValueTree TreeMirror::counterpartOf (const juce::ValueTree& node) const
{
    // Deeper than any tree a state document can bring.
    constexpr int maximumDepth = 64;
    std::array<int, maximumDepth> path {};
    int depth = 0;

    // Climbs from the node to the followed tree, recording each level's index in its parent; a
    // node outside the followed tree, or deeper than the limit, gives an invalid tree.
    for (auto current = node; current != followed; current = current.getParent())
    {
        const auto parent = current.getParent();

        if (!parent.isValid() || depth == maximumDepth)
            return {};

        path[static_cast<size_t> (depth++)] = parent.indexOf (current);
    }

    auto counterpart = mirror;

    // Walks down the mirror along the recorded indexes, nearest the root first.
    while (depth > 0 && counterpart.isValid())
        counterpart = counterpart.getChild (path[static_cast<size_t> (--depth)]);

    return counterpart;
}

void TreeMirror::valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier& property)
{
    if (pauses > 0)
        return;

    const std::lock_guard<std::mutex> guard (lock);
    auto counterpart = counterpartOf (changed);

    if (const auto* value = changed.getPropertyPointer (property))
        counterpart.setProperty (property, *value, nullptr);
    else
        counterpart.removeProperty (property, nullptr);
}

void TreeMirror::valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child)
{
    if (pauses > 0)
        return;

    const std::lock_guard<std::mutex> guard (lock);
    // The callback gives no index, so it is read from the followed parent, where the child already
    // sits.
    counterpartOf (parent).addChild (child.createCopy(), parent.indexOf (child), nullptr);
}

void TreeMirror::valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree&, int index)
{
    if (pauses > 0)
        return;

    const std::lock_guard<std::mutex> guard (lock);
    counterpartOf (parent).removeChild (index, nullptr);
}

void TreeMirror::valueTreeChildOrderChanged (juce::ValueTree& parent, int oldIndex, int newIndex)
{
    if (pauses > 0)
        return;

    const std::lock_guard<std::mutex> guard (lock);
    counterpartOf (parent).moveChild (oldIndex, newIndex, nullptr);
}

void TreeMirror::valueTreeRedirected (juce::ValueTree&)
{
    if (pauses > 0)
        return;

    const std::lock_guard<std::mutex> guard (lock);
    mirror = followed.createCopy();
}
