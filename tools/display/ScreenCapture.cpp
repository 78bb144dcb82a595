/*
 * Reads screen contents and window rectangles from the display. Each call opens its own
 * connection. A window's area is its viewable rectangle translated to root coordinates, and
 * captureArea clips an area to the root and copies it into opaque ARGB words, row by row.
 * captureWindow and focusedWindowArea chain these lookups, and topLevelWindows lists the viewable
 * children of the root.
 */
#include "ScreenCapture.h"

#include "DisplayConnection.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <memory>

namespace
{
// Scales the bits under mask to 0–255. For example, mask 0xf800 gives shift 11 and maximum 31, so
// a pixel 0x8000 yields 16 × 255 / 31 = 131. A zero mask yields 0.
std::uint32_t channel (unsigned long pixel, unsigned long mask)
{
    if (mask == 0)
        return 0;

    int shift = 0;

    while (((mask >> shift) & 1u) == 0)
        ++shift;

    const unsigned long maximum = mask >> shift;
    return static_cast<std::uint32_t> (((pixel & mask) >> shift) * 255u / maximum);
}
} // namespace

namespace ScreenCapture
{
std::optional<Area> windowArea (unsigned long window)
{
    const auto display = openDisplay();

    if (display == nullptr)
        return std::nullopt;

    XWindowAttributes attributes {};

    // Fails for a window that cannot be read or is not viewable, including a mapped window inside
    // an unmapped parent.
    if (XGetWindowAttributes (display.get(), window, &attributes) == 0 || attributes.map_state != IsViewable)
        return std::nullopt;

    int rootX = 0, rootY = 0;
    Window child = 0;
    // Translates the window's origin (0, 0) to the root; width and height leave out the border.
    XTranslateCoordinates (display.get(), window, DefaultRootWindow (display.get()), 0, 0, &rootX, &rootY, &child);
    return Area { rootX, rootY, attributes.width, attributes.height };
}

std::optional<Pixels> captureArea (Area area)
{
    const auto display = openDisplay();

    if (display == nullptr)
        return std::nullopt;

    const auto root = DefaultRootWindow (display.get());
    XWindowAttributes rootAttributes {};
    XGetWindowAttributes (display.get(), root, &rootAttributes);

    // Clips to the root. For example, x = −10 and width 100 on a 1024-wide screen give left 0 and
    // right 90.
    const int left = std::max (area.x, 0);
    const int top = std::max (area.y, 0);
    const int right = std::min (area.x + area.width, rootAttributes.width);
    const int bottom = std::min (area.y + area.height, rootAttributes.height);

    // Nothing remains after clipping.
    if (right <= left || bottom <= top)
        return std::nullopt;

    XImage* image = XGetImage (display.get(), root, left, top, static_cast<unsigned> (right - left),
                               static_cast<unsigned> (bottom - top), AllPlanes, ZPixmap);

    if (image == nullptr)
        return std::nullopt;

    Pixels pixels;
    pixels.width = right - left;
    pixels.height = bottom - top;
    // One word per pixel, row after row, width × height in all.
    pixels.argb.resize (static_cast<size_t> (pixels.width * pixels.height));

    // The usual screen of 24-bit colour in 32-bit pixels is read directly;
    // anything else pixel by pixel.
    const bool directRgb = image->bits_per_pixel == 32 && image->red_mask == 0xff0000 && image->green_mask == 0xff00
                           && image->blue_mask == 0xff && image->byte_order == LSBFirst;

    for (int y = 0; y < pixels.height; ++y)
    {
        auto* row = pixels.argb.data() + static_cast<size_t> (y * pixels.width);

        if (directRgb)
        {
            // bytes_per_line can exceed width × 4, so each row's start is taken from it.
            const auto* source = reinterpret_cast<const std::uint32_t*> (image->data + y * image->bytes_per_line);

            for (int x = 0; x < pixels.width; ++x)
                row[x] = 0xff000000u | source[x];

            continue;
        }

        for (int x = 0; x < pixels.width; ++x)
        {
            const unsigned long pixel = XGetPixel (image, x, y);
            row[x] = 0xff000000u | (channel (pixel, image->red_mask) << 16) | (channel (pixel, image->green_mask) << 8)
                     | channel (pixel, image->blue_mask);
        }
    }

    // Freed only after every row has been copied.
    XDestroyImage (image);
    return pixels;
}

std::optional<Pixels> captureWindow (unsigned long window)
{
    if (const auto area = windowArea (window))
        return captureArea (*area);

    return std::nullopt;
}

std::vector<Area> topLevelWindows()
{
    std::vector<Area> areas;
    const auto display = openDisplay();

    if (display == nullptr)
        return areas;

    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;

    if (XQueryTree (display.get(), DefaultRootWindow (display.get()), &root, &parent, &children, &count) == 0)
        return areas;

    for (unsigned int i = 0; i < count; ++i)
    {
        XWindowAttributes attributes {};

        // Root children's x and y are already in root coordinates, and their order is the stacking
        // order from bottom to top.
        if (XGetWindowAttributes (display.get(), children[i], &attributes) != 0 && attributes.map_state == IsViewable)
            areas.push_back ({ attributes.x, attributes.y, attributes.width, attributes.height });
    }

    if (children != nullptr)
        XFree (children);

    return areas;
}

std::optional<Area> focusedWindowArea()
{
    Window focused = 0;
    int revertTo = 0;

    // The connection closes at the end of this statement. When none opens, focused stays 0.
    if (const auto display = openDisplay())
        XGetInputFocus (display.get(), &focused, &revertTo);

    // None and PointerRoot are no windows.
    if (focused <= PointerRoot)
        return std::nullopt;

    // Looked up on a fresh connection, so a focused window that is not viewable gives nullopt.
    return windowArea (focused);
}
} // namespace ScreenCapture
