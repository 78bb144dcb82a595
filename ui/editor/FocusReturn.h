#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// When a window that asks the user something closes, the keyboard focus goes
// back to the component that had it when the window opened: if that component
// is still on the screen and the user has not put the focus into another
// window meanwhile. The framework gives it to nothing in particular; once a
// window of its own has gone, no window of the plug-in has the display's focus
// and the keys go elsewhere.
class FocusReturn
{
public:
    // Remembers the component that has the focus now, if any has.
    FocusReturn();

    // Call as the window closes, while it still exists.
    void giveBack (const juce::Component& closingWindow) const;

private:
    juce::Component::SafePointer<juce::Component> previous;
};
