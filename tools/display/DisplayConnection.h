#pragma once

#include <X11/Xlib.h>

#include <memory>

// A connection of its own to the display in DISPLAY, closed when it goes; null
// when there is no display.
struct DisplayCloser
{
    void operator() (Display* display) const { XCloseDisplay (display); }
};

using DisplayConnection = std::unique_ptr<Display, DisplayCloser>;

inline DisplayConnection openDisplay()
{
    return DisplayConnection (XOpenDisplay (nullptr));
}
