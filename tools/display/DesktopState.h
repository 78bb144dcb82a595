#pragma once

// What the display in DISPLAY tells of its windows, read on a connection of
// its own: which one has the keyboard focus, which lies above which. Windows
// are X window ids.
namespace DesktopState
{
// Whether the window, or a window inside it, has the keyboard focus.
bool hasKeyboardFocus (unsigned long window);

// Whether the window on the screen that holds `window` (its window manager's
// frame, or itself on a bare X server) lies above the one that holds `other`
// in the stacking order.
bool liesAbove (unsigned long window, unsigned long other);
} // namespace DesktopState
