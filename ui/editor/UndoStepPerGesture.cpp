#include "UndoStepPerGesture.h"

UndoStepPerGesture::UndoStepPerGesture (juce::Component& owner, juce::ValueTree tree, juce::UndoManager& undo)
    : editor (owner), mainTree (tree), undoManager (undo)
{
    mainTree.addListener (this);
    juce::Desktop::getInstance().addFocusChangeListener (this);
    globalFocusChanged (juce::Component::getCurrentlyFocusedComponent());
}

UndoStepPerGesture::~UndoStepPerGesture()
{
    if (keyTarget != nullptr)
        keyTarget->removeKeyListener (this);

    juce::Desktop::getInstance().removeFocusChangeListener (this);
    mainTree.removeListener (this);
}

juce::int64 UndoStepPerGesture::currentGesture() const
{
    const auto& desktop = juce::Desktop::getInstance();
    return static_cast<juce::int64> (desktop.getMouseButtonClickCounter())
           + static_cast<juce::int64> (desktop.getMouseWheelMoveCounter()) + keyPresses;
}

// Runs inside the change, before the undo manager files an action it records:
// a transaction begun here takes that action.
void UndoStepPerGesture::treeChanged()
{
    if (undoManager.isPerformingUndoRedo())
        return;

    const auto gesture = currentGesture();

    if (lastGesture == gesture)
        return;

    lastGesture = gesture;
    undoManager.beginNewTransaction();
}

// Key listeners hear a key before the component it is meant for, so the key
// press is counted before it edits anything.
void UndoStepPerGesture::globalFocusChanged (juce::Component* focused)
{
    if (focused == keyTarget.getComponent())
        return;

    if (keyTarget != nullptr)
        keyTarget->removeKeyListener (this);

    const bool inEditor = focused != nullptr && (focused == &editor || editor.isParentOf (focused));
    keyTarget = inEditor ? focused : nullptr;

    if (keyTarget != nullptr)
        keyTarget->addKeyListener (this);
}

bool UndoStepPerGesture::keyPressed (const juce::KeyPress&, juce::Component*)
{
    ++keyPresses;
    return false;
}
