#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A popup menu item that only a click chooses: a press and a release on it.
// The keyboard never does, neither Return or space while the item is lit under
// a pointer that happens to rest on it, nor the arrow keys, which pass over it.
// For an answer that destroys something (an overwrite) in a menu that opens
// where the user has just clicked or typed. It looks like the menu's other
// items.
class ClickOnlyMenuItem final : public juce::PopupMenu::CustomComponent
{
public:
    static void addTo (juce::PopupMenu& menu, int itemId, const juce::String& text);

    explicit ClickOnlyMenuItem (juce::String text);

    void getIdealSize (int& idealWidth, int& idealHeight) override;
    void paint (juce::Graphics& g) override;
    void mouseUp (const juce::MouseEvent& event) override;

private:
    const juce::String text;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClickOnlyMenuItem)
};
