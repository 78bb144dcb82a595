/*
 * Each query opens a display connection of its own and closes it on return, and answers false when
 * no display opens. Focus is found by climbing from the focused window through its parents.
 * Stacking is judged by where the two windows' top-level ancestors appear in the root's child
 * list.
 */
#include "DesktopState.h"

#include "DisplayConnection.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <vector>

namespace
{
// The window's parent; 0 when it has none, or does not exist.
Window parentOf (Display* display, Window window)
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;

    if (XQueryTree (display, window, &root, &parent, &children, &count) == 0)
        return 0;

    // Only the parent is needed, so the child list is freed at once.
    if (children != nullptr)
        XFree (children);

    return parent;
}

// The child of the root window that holds the window.
Window topLevelOf (Display* display, Window window)
{
    const auto root = DefaultRootWindow (display);

    // Climbs until the parent is the root or 0. A window that is already a root child is returned
    // as it is, and the root itself is returned because its parent is 0.
    for (auto parent = parentOf (display, window); parent != 0 && parent != root; parent = parentOf (display, window))
        window = parent;

    return window;
}
} // namespace

namespace DesktopState
{
bool hasKeyboardFocus (unsigned long window)
{
    const auto display = openDisplay();

    if (display == nullptr)
        return false;

    Window focused = 0;
    int revertTo = 0;
    XGetInputFocus (display.get(), &focused, &revertTo);

    // Focus set to None (0) or PointerRoot names no window, so the walk never starts and the
    // answer is false.
    for (auto inside = focused; inside != 0 && inside != PointerRoot; inside = parentOf (display.get(), inside))
        if (inside == window)
            return true;

    return false;
}

bool liesAbove (unsigned long window, unsigned long other)
{
    const auto display = openDisplay();

    if (display == nullptr)
        return false;

    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;

    if (XQueryTree (display.get(), DefaultRootWindow (display.get()), &root, &parent, &children, &count) == 0)
        return false;

    // From the bottom of the stacking order to its top.
    const std::vector<Window> stacking (children, children + count);

    if (children != nullptr)
        XFree (children);

    const auto upper = std::find (stacking.begin(), stacking.end(), topLevelOf (display.get(), window));
    const auto lower = std::find (stacking.begin(), stacking.end(), topLevelOf (display.get(), other));
    // The list runs bottom to top, so a later position means higher. A window not found, or two
    // windows with the same top-level ancestor, give false.
    return upper != stacking.end() && lower != stacking.end() && upper > lower;
}
} // namespace DesktopState
