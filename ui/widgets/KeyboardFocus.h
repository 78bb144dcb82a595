#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The editor's controls are worked with the pointer and the wheel: none of
// them takes the keyboard focus, which stays with the editor itself. A
// framework button that has the focus clicks itself on Return, and a combo box
// steps on the arrow keys; a click gives a control the focus, and when the
// plug-in's window gets the display's focus back from a menu or a dialog, the
// framework hands it to whichever control had it last. A key pressed then would
// load, step or open whatever the user clicked some time before.
namespace KeyboardFocus
{
inline void keepOff (juce::Component& control)
{
    control.setWantsKeyboardFocus (false);
}
} // namespace KeyboardFocus
