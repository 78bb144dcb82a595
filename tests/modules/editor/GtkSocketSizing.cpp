/*
 * X11 helpers that find the window a plug-in made inside a host's window, read its size and resize
 * it, each through a display connection of its own from openDisplay. embeddedWindow descends the
 * window tree, following the largest child at each level until a window has none.
 */
#include "GtkSocketSizing.h"

#include "DisplayConnection.h"

namespace GtkSocketSizing
{
std::optional<unsigned long> embeddedWindow (unsigned long hostWindow)
{
    const auto display = openDisplay();

    if (display == nullptr || hostWindow == 0)
        return std::nullopt;

    Window window = hostWindow;

    for (;;)
    {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;

        // A failed query mid-descent gives nothing, not the window reached so far.
        if (XQueryTree (display.get(), window, &root, &parent, &children, &count) == 0)
            return std::nullopt;

        // The host's own helper windows are tiny beside the one that holds the editor.
        Window largest = 0;
        long largestArea = 0;

        // Comparison is strict, so ties keep the earlier child and zero-area children are never
        // chosen.
        for (unsigned int i = 0; i < count; ++i)
        {
            XWindowAttributes attributes {};

            if (XGetWindowAttributes (display.get(), children[i], &attributes) != 0
                && static_cast<long> (attributes.width) * attributes.height > largestArea)
            {
                largest = children[i];
                largestArea = static_cast<long> (attributes.width) * attributes.height;
            }
        }

        if (children != nullptr)
            XFree (children);

        if (largest == 0)
            break;

        window = largest;
    }

    return window != hostWindow ? std::optional<unsigned long> (window) : std::nullopt;
}

std::optional<Size> sizeOf (unsigned long window)
{
    const auto display = openDisplay();
    XWindowAttributes attributes {};

    if (display == nullptr || XGetWindowAttributes (display.get(), window, &attributes) == 0)
        return std::nullopt;

    return Size { attributes.width, attributes.height };
}

bool resize (unsigned long window, Size size)
{
    const auto display = openDisplay();

    if (display == nullptr)
        return false;

    XResizeWindow (display.get(), window, static_cast<unsigned int> (size.width),
                   static_cast<unsigned int> (size.height));
    // XSync makes the server handle the resize before this returns.
    XSync (display.get(), False);
    return true;
}
} // namespace GtkSocketSizing
