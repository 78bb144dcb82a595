#pragma once

#include <optional>

// What a GTK socket does to the window a plug-in makes inside it (Ardour
// embeds a VST3 editor so): it gives that window its own allocation, with no
// word to the plug-in, one pixel when the window appears and the size the
// editor asked for once the host's window has taken it.
namespace GtkSocketSizing
{
struct Size
{
    int width = 0, height = 0;
};

// The plug-in's window inside a host's window: the innermost window below
// it, taking the largest window at each level.
std::optional<unsigned long> embeddedWindow (unsigned long hostWindow);

std::optional<Size> sizeOf (unsigned long window);
bool resize (unsigned long window, Size size);
} // namespace GtkSocketSizing
