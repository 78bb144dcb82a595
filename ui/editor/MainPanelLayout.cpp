/*
 * Computes the main panel's child rectangles from top to bottom. The top bar is split into the
 * wordmark at the left, the logo at the right and the fixed menu area. The tooltip bar takes the
 * bottom, and the five sections and the bottom panel fill the space between in order, each after a
 * gap. Rows are handed out by a running cursor that clamps each height to the space left.
 */
#include "MainPanelLayout.h"

namespace
{
// The wordmark takes the left of the top bar, the maker's logo the right.
constexpr float wordmarkColumn = 139.74f;
constexpr float wordmarkInset = 20.0f;
constexpr float wordmarkHeight = 18.29f;
constexpr float wordmarkShift = -2.0f;
constexpr float logoColumn = 82.57f;
constexpr float logoInset = 20.0f;
constexpr float logoHeight = 24.0f;
constexpr float logoShift = 4.0f;

// The version text, under the wordmark's right end.
constexpr float versionX = 180.0f;
constexpr float versionWidth = 50.0f;
constexpr float versionHeight = 10.974f;
// Puts the version text 2.171 units below the top bar's centre: y 26.171 for the full 48-unit bar.
constexpr float versionOffset = -9.145f + 11.316f; // below the top bar's centre

// A section width: the LENGTH section and the bottom panel are one unit wider.
int sectionWidth (int width, bool wide)
{
    // Example: width 480 gives 463 for most sections and 464 for LENGTH and the bottom panel;
    // widths below 17 give 0.
    return juce::jmax (width - (wide ? 16 : 17), 0);
}
} // namespace

MainPanelLayout MainPanelLayout::compute (int width, int height, int expandedSection, bool bottomHidden)
{
    MainPanelLayout layout;
    const auto w = static_cast<float> (width);
    // Negative heights count as 0, so every clamped size below stays non-negative.
    const auto h = static_cast<float> (juce::jmax (height, 0));

    auto topBar = juce::Rectangle<float> (0.0f, 0.0f, w, juce::jmin (h, topBarHeight));
    const float topCentre = topBar.getCentreY();

    // The wordmark column is clamped to the panel width, and the logo column then to what the
    // wordmark left.
    auto wordmarkArea = topBar.removeFromLeft (juce::jmin (w, wordmarkColumn));
    wordmarkArea.removeFromLeft (wordmarkInset);
    layout.wordmark = wordmarkArea.withSizeKeepingCentre (wordmarkArea.getWidth(), wordmarkHeight)
                          .translated (wordmarkShift, 0.0f)
                          .toNearestInt();

    auto logoArea = topBar.removeFromRight (juce::jmin (topBar.getWidth(), logoColumn));
    logoArea.removeFromRight (logoInset);
    layout.makerLogo = logoArea.withSizeKeepingCentre (logoArea.getWidth(), logoHeight).translated (logoShift, 0.0f);

    layout.versionText = { versionX, topCentre + versionOffset, versionWidth, versionHeight };
    // The menu area keeps its fixed x and width whatever the panel width.
    layout.menuPanel = menuPanelArea.withHeight (juce::jmin (h, topBarHeight)).toNearestInt();

    // The tooltip bar gets at most 32 units of what the top bar leaves: height 60 gives a 48-unit
    // top bar and a 12-unit tooltip bar.
    const float tooltipHeight = juce::jmin (h - juce::jmin (h, topBarHeight), tooltipBarHeight);
    layout.tooltipPanel = juce::Rectangle<float> (0.0f, h - tooltipHeight, w, tooltipHeight).toNearestInt();

    int top = layout.menuPanel.getBottom();
    int remaining = layout.tooltipPanel.getY() - top;

    // Hands out consecutive rows downwards; once remaining reaches 0, every later row starts at
    // the same y with zero height.
    const auto take = [&remaining, &top] (int amount)
    {
        const int taken = juce::jmin (amount, remaining);
        const int start = top;
        remaining -= taken;
        top += taken;
        return std::pair<int, int> { start, taken };
    };

    for (int section = gate; section < numSections; ++section)
    {
        if (section != gate)
            take (sectionGap);

        const bool collapsible = section == length || section == hold || section == velocity;
        // expandedSection holds the section index minus one, so 1 expands LENGTH, 2 HOLD and 3
        // VELOCITY; any other value collapses all three.
        const bool isExpanded = !collapsible || expandedSection == section - 1;
        const auto [y, sectionHeight] =
            take (isExpanded ? fullHeights[static_cast<size_t> (section)] : collapsedHeight);
        layout.expanded[static_cast<size_t> (section)] = isExpanded;
        layout.sections[static_cast<size_t> (section)] = { sectionX, y, sectionWidth (width, section == length),
                                                           sectionHeight };
    }

    layout.bottomPanelVisible = !bottomHidden;

    if (layout.bottomPanelVisible)
    {
        take (sectionGap);
        const auto [y, panelHeight] = take (bottomPanelHeight);
        layout.bottomPanel = { sectionX, y, sectionWidth (width, true), panelHeight };
    }

    return layout;
}
