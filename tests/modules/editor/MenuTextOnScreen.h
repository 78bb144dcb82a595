#pragma once

#include "HostedEditor.h"

#include <algorithm>
#include <vector>

// The texts of a popup menu as the screen shows them: a question at a menu's
// head should read like its answers, as large and as bright.
namespace MenuTextOnScreen
{
const juce::Colour menuBackground (0xff40434a);
constexpr int menuBorder = 2;

// One line of text in a menu on the screen: its rows and its brightest red.
struct TextLine
{
    int top, bottom, brightest;
    int height() const { return bottom - top; }
};

// The lines of text in a menu, from the top: the rows holding pixels brighter
// than halfway between the menu's background and its brightest pixel, runs
// of them that lie at most two rows apart making one line.
inline std::vector<TextLine> textLinesIn (juce::Rectangle<int> menu)
{
    const auto inside = onScreen (menu.reduced (menuBorder + 2));
    const auto pixels =
        ScreenCapture::captureArea ({ inside.getX(), inside.getY(), inside.getWidth(), inside.getHeight() });

    if (!pixels.has_value())
        return {};

    const auto redAt = [&] (int x, int y) { return (int) ((pixels->at (x, y) >> 16) & 0xffu); };
    const int background = menuBackground.getRed();
    int brightest = background;

    for (int y = 0; y < pixels->height; ++y)
        for (int x = 0; x < pixels->width; ++x)
            brightest = std::max (brightest, redAt (x, y));

    const int threshold = background + (brightest - background) / 2;
    std::vector<TextLine> lines;

    for (int y = 0; y < pixels->height; ++y)
    {
        int rowBrightest = 0;

        for (int x = 0; x < pixels->width; ++x)
            rowBrightest = std::max (rowBrightest, redAt (x, y));

        if (rowBrightest < threshold)
            continue;

        if (!lines.empty() && y - lines.back().bottom <= 2)
        {
            lines.back().bottom = y + 1;
            lines.back().brightest = std::max (lines.back().brightest, rowBrightest);
        }
        else
        {
            lines.push_back ({ y, y + 1, rowBrightest });
        }
    }

    return lines;
}
} // namespace MenuTextOnScreen
