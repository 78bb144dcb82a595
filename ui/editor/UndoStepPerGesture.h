#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

// Makes each of the user's gestures on the editor one undo step: a press of a
// mouse button with the drag that follows it, a turn of the wheel, a key press,
// a menu choice (a click of its own). The first change of the main tree in a
// new gesture opens a new undo transaction, so that everything the gesture
// writes, at once or a moment later, lands in that one transaction, however
// long the gesture lasts. Changes that an undo or redo makes open nothing.
//
// A gesture is told by the input that started it, counted before any component
// sees it: the framework's counts of mouse-button presses and wheel movements,
// and the key presses on whichever component inside the editor has the
// keyboard focus.
class UndoStepPerGesture : private juce::ValueTree::Listener,
                           private juce::FocusChangeListener,
                           private juce::KeyListener
{
public:
    UndoStepPerGesture (juce::Component& editor, juce::ValueTree mainTree, juce::UndoManager& undoManager);
    ~UndoStepPerGesture() override;

private:
    juce::int64 currentGesture() const;
    void treeChanged();

    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { treeChanged(); }
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override { treeChanged(); }
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override { treeChanged(); }
    void valueTreeChildOrderChanged (juce::ValueTree&, int, int) override { treeChanged(); }

    void globalFocusChanged (juce::Component* focused) override;
    bool keyPressed (const juce::KeyPress&, juce::Component*) override;

    juce::Component& editor;
    juce::ValueTree mainTree;
    juce::UndoManager& undoManager;
    juce::Component::SafePointer<juce::Component> keyTarget;
    juce::int64 keyPresses = 0;
    std::optional<juce::int64> lastGesture;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UndoStepPerGesture)
};
