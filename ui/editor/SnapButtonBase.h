#pragma once

#include "HoverFadeWidgets.h"

// One of the twelve pattern slots. A left click behaves as the framework's
// button (the pattern rows turn it into the pattern's selection); a right click
// never selects: it opens the slot's menu, "Copy", "Paste" and "Clear", which
// copy one pattern onto another and empty a pattern through the processor.
// A slot dragged onto another slot of its row asks there whether to copy its
// pattern onto that one; a drag never selects. Each copy is one undo step.
class SnapButtonBase : public AniButton, public juce::DragAndDropTarget
{
public:
    enum MenuItem
    {
        copyItem = 1,
        pasteItem = 2,
        clearItem = 3
    };

    enum DropQuestionItem
    {
        confirmCopyItem = 1,
        cancelCopyItem = 2
    };

    // How far, in screen pixels, the pointer moves with the button held before
    // a press becomes a drag.
    static constexpr float dragThreshold = 5.0f;

    explicit SnapButtonBase (int slotIndex);
    // The pattern rows build their slots by copying a first one: only the slot
    // index is copied.
    SnapButtonBase (const SnapButtonBase& other);
    SnapButtonBase& operator= (const SnapButtonBase&) = delete;

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;

    bool isInterestedInDragSource (const SourceDetails& details) override;
    void itemDragEnter (const SourceDetails& details) override;
    void itemDragExit (const SourceDetails& details) override;
    void itemDropped (const SourceDetails& details) override;

    // The menu's result for this slot (0 does nothing); without an editor
    // around the slot nothing happens.
    void handleMenuResult (int result);
    // The answer to the question a drop of another slot asked: only "Copy"
    // copies that slot's pattern onto this one.
    void handleDropQuestionResult (int sourceSlot, int result);

    int getSlotIndex() const noexcept { return slotIndex; }

    static juce::PopupMenu buildMenu();
    static juce::PopupMenu buildDropQuestion (int sourceSlot, int targetSlot);

private:
    void copyPatternHere (int sourceSlot);
    void showAsDropTarget (bool shown);

    const int slotIndex;
    bool dragStarted = false;

    JUCE_LEAK_DETECTOR (SnapButtonBase)
};
