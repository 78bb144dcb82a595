/*
 * Works out the editor's window sizes from the layout properties of the main tree and from a
 * scale. The logical height comes from the expanded section and the bottom panel flag. Every
 * window size is that logical size times width / baseWidth, truncated. The remaining functions
 * clamp sizes to the display's work area and to a host's fixed aspect ratio.
 */
#include "EditorLayout.h"

#include "StateKeys.h"

#include <cmath>
#include <limits>

namespace EditorLayout
{
int readFlag (const juce::var& value)
{
    // Goes through the text, so a numeric var and a string such as "1" read alike; a missing
    // property gives empty text and so 0.
    return value.toString().getIntValue();
}

bool bottomPanelHidden (const juce::var& value)
{
    return readFlag (value) != 0;
}

bool bottomPanelHidden (const juce::ValueTree& mainTree)
{
    return bottomPanelHidden (mainTree.getProperty (StateKeys::bottomPanelHidden));
}

int expandedSection (const juce::ValueTree& mainTree)
{
    return readFlag (mainTree.getProperty (StateKeys::expandedSection));
}

int logicalHeight (int expanded, bool bottomHidden)
{
    int height = baseHeight;

    if (expanded == lengthExpanded || expanded == velocityExpanded)
        height += sliderSectionExtra;
    else if (expanded == holdExpanded)
        height += holdSectionExtra;

    // For example, HOLD expanded with the bottom panel hidden gives 921 + 212 - 161 = 972.
    return bottomHidden ? height - bottomPanelExtra : height;
}

int logicalHeight (const juce::ValueTree& mainTree)
{
    return logicalHeight (expandedSection (mainTree), bottomPanelHidden (mainTree));
}

float openingScale (float storedScale)
{
    return juce::jmax (storedScale, minimumScale);
}

int heightForWidth (int width, int logicalHeight)
{
    const float scale = static_cast<float> (width) / static_cast<float> (baseWidth);
    // For example, width 571 is scale 0.5, so the logical height 921 gives 460.5, truncated to
    // 460.
    return static_cast<int> (static_cast<float> (logicalHeight) * scale);
}

juce::Point<int> openingSize (float storedScale, int logicalHeight)
{
    // A stored scale of 5 opens at 4, width 4568; one of 0.3 opens at 0.55, width 628.
    const float scale = juce::jlimit (smallestResizeScale, largestResizeScale, storedScale);
    const int width = static_cast<int> (static_cast<float> (baseWidth) * scale);
    return { width, heightForWidth (width, logicalHeight) };
}

SizeLimits resizeLimits (int height)
{
    return { static_cast<int> (static_cast<float> (baseWidth) * smallestResizeScale),
             static_cast<int> (static_cast<float> (height) * smallestResizeScale),
             static_cast<int> (static_cast<float> (baseWidth) * largestResizeScale),
             static_cast<int> (static_cast<float> (height) * largestResizeScale) };
}

std::optional<int> tallestFitting (int workAreaHeight, float hostScale)
{
    if (workAreaHeight <= workAreaMargin || hostScale <= 0.0f)
        return std::nullopt;

    // For a work area 1000 high at host scale 2 this gives (1000 - 32) / 2 = 484.
    return static_cast<int> (static_cast<float> (workAreaHeight - workAreaMargin) / hostScale);
}

int tallestReachable (int roomBelowTop, float hostScale, int currentHeight)
{
    if (hostScale <= 0.0f)
        return currentHeight;

    return juce::jmax (currentHeight, static_cast<int> (static_cast<float> (roomBelowTop) / hostScale));
}

std::optional<int> widthFitting (int width, int logicalHeight, int maximumHeight)
{
    if (heightForWidth (width, logicalHeight) <= maximumHeight)
        return width;

    if (maximumHeight <= 0 || logicalHeight <= 0)
        return std::nullopt;

    // The first guess is at most a unit too wide for the truncated height.
    int fitting = juce::jmin (width, static_cast<int> (std::ceil ((maximumHeight + 1.0) * baseWidth / logicalHeight)));

    // Steps down from the guess until the truncated height fits, giving nothing if not even width
    // 1 fits.
    while (fitting > 0 && heightForWidth (fitting, logicalHeight) > maximumHeight)
        --fitting;

    return fitting > 0 ? std::optional<int> (fitting) : std::nullopt;
}

double aspectRatioFor (int width, int height)
{
    if (width <= 0 || height <= 0)
        return 0.0;

    const auto w = static_cast<float> (width);
    const auto h = static_cast<float> (height);
    float aspect = w / h;

    // Raises the ratio one float step at a time while the height worked out from it in float, w /
    // aspect, still exceeds h, so a host that rounds that up gets h.
    while (w / aspect > h)
        aspect = std::nextafter (aspect, std::numeric_limits<float>::max());

    return static_cast<double> (aspect);
}

int contentHeightForAspect (double aspect)
{
    // Rounded to the nearest unit, so a ratio of 1142 / 921 gives back 921.
    return static_cast<int> (baseWidth / aspect + 0.5);
}
} // namespace EditorLayout
