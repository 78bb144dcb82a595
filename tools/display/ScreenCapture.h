#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// Pixels as the X server shows them, for screenshots of real windows: what a
// window's area of the screen holds, child windows (an embedded plug-in
// editor) included. Uses a connection of its own to the display in DISPLAY.
namespace ScreenCapture
{
struct Pixels
{
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb; // row by row, opaque

    std::uint32_t at (int x, int y) const { return argb[static_cast<size_t> (y * width + x)]; }
};

struct Area
{
    int x = 0, y = 0, width = 0, height = 0;
};

// The window's area on the screen (root coordinates); nothing when the window
// does not exist or is not mapped.
std::optional<Area> windowArea (unsigned long window);

// The pixels of a screen area, clipped to the screen.
std::optional<Pixels> captureArea (Area area);

// The pixels of a window's area on the screen.
std::optional<Pixels> captureWindow (unsigned long window);

// The areas of the mapped windows that lie directly on the screen (children of
// the root window): the host's windows and a plug-in's windows of its own,
// such as its dialogs. A window that has gone leaves its last picture on a
// screen without a compositor until the windows beneath it have repainted;
// this tells whether it is still there.
std::vector<Area> topLevelWindows();

// The area of the window that has the display's keyboard focus, if a mapped
// window has it.
std::optional<Area> focusedWindowArea();
} // namespace ScreenCapture
