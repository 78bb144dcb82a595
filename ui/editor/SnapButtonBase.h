#pragma once

#include "HoverFadeWidgets.h"

// One of the twelve pattern slots. A left click behaves as the framework's
// button (the pattern rows turn it into the pattern's selection); a right click
// never selects: it opens the slot's menu, "Copy", "Paste" and "Clear", which
// copy one pattern onto another and empty a pattern through the processor.
class SnapButtonBase : public AniButton
{
public:
    enum MenuItem
    {
        copyItem = 1,
        pasteItem = 2,
        clearItem = 3
    };

    explicit SnapButtonBase (int slotIndex);
    // The pattern rows build their slots by copying a first one: only the slot
    // index is copied.
    SnapButtonBase (const SnapButtonBase& other);
    SnapButtonBase& operator= (const SnapButtonBase&) = delete;

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;

    // The menu's result for this slot (0 does nothing); without an editor
    // around the slot nothing happens.
    void handleMenuResult (int result);

    int getSlotIndex() const noexcept { return slotIndex; }

    static juce::PopupMenu buildMenu();

private:
    const int slotIndex;

    JUCE_LEAK_DETECTOR (SnapButtonBase)
};
