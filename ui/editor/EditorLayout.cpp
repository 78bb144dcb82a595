#include "EditorLayout.h"

#include "StateKeys.h"

#include <cmath>
#include <limits>

namespace EditorLayout
{
int readFlag (const juce::var& value)
{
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

juce::Point<int> openingSize (float storedScale)
{
    const float scale = juce::jlimit (smallestResizeScale, largestResizeScale, storedScale);
    return { static_cast<int> (static_cast<float> (baseWidth) * scale),
             static_cast<int> (static_cast<float> (baseHeight) * scale) };
}

SizeLimits resizeLimits (int height)
{
    return { static_cast<int> (static_cast<float> (baseWidth) * smallestResizeScale),
             static_cast<int> (static_cast<float> (height) * smallestResizeScale),
             static_cast<int> (static_cast<float> (baseWidth) * largestResizeScale),
             static_cast<int> (static_cast<float> (height) * largestResizeScale) };
}

std::optional<juce::Point<int>> shrunkToWorkArea (juce::Point<int> size, int workAreaHeight)
{
    // A work area with no room below the margin gives nothing to shrink to.
    if (size.y <= 0 || size.y + workAreaMargin <= workAreaHeight || workAreaHeight <= workAreaMargin)
        return std::nullopt;

    const double factor = static_cast<double> (workAreaHeight - workAreaMargin) / size.y;
    return juce::Point<int> { juce::roundToInt (size.x * factor), juce::roundToInt (size.y * factor) };
}

double aspectRatioFor (int width, int height)
{
    if (width <= 0 || height <= 0)
        return 0.0;

    const auto w = static_cast<float> (width);
    const auto h = static_cast<float> (height);
    float aspect = w / h;

    while (w / aspect > h)
        aspect = std::nextafter (aspect, std::numeric_limits<float>::max());

    return static_cast<double> (aspect);
}

int contentHeightForAspect (double aspect)
{
    return static_cast<int> (baseWidth / aspect + 0.5);
}
} // namespace EditorLayout
