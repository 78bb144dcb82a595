// Where the main panel puts its children.
#include "MainPanelLayout.h"

#include <gtest/gtest.h>

namespace
{
using R = juce::Rectangle<int>;
using Layout = MainPanelLayout;
} // namespace

// At 1142 by 921, with the stored value 0 and the bottom panel shown, the children stack from the
// 48-pixel top bar with 8-pixel gaps: GATE 48 to 292, PITCH 300 to 608, LENGTH 616, HOLD 656,
// VELOCITY 696 to 728, the bottom panel 736 to 889, and the tooltip bar 889 to 921, which is
// exactly the height.
TEST (MainPanelLayout, BaseSizeGivesTheListedRectangles)
{
    const auto layout = Layout::compute (1142, 921, 0, false);

    EXPECT_EQ (layout.wordmark, R (18, 15, 120, 18));
    // The logo is placed from the right edge: x 1142 - 78.57 plus width 62.57 puts its right side
    // at 1126, 16 pixels in from the edge.
    EXPECT_NEAR (layout.makerLogo.getX(), 1142.0f - 78.57f, 0.001f);
    EXPECT_FLOAT_EQ (layout.makerLogo.getY(), 12.0f);
    EXPECT_NEAR (layout.makerLogo.getWidth(), 62.57f, 0.001f);
    EXPECT_FLOAT_EQ (layout.makerLogo.getHeight(), 24.0f);
    EXPECT_EQ (layout.menuPanel, R (391, 0, 480, 48));
    EXPECT_EQ (layout.sections[Layout::gate], R (8, 48, 1125, 244));
    EXPECT_EQ (layout.sections[Layout::pitch], R (8, 300, 1125, 308));
    EXPECT_EQ (layout.sections[Layout::length], R (8, 616, 1126, 32));
    EXPECT_EQ (layout.sections[Layout::hold], R (8, 656, 1125, 32));
    EXPECT_EQ (layout.sections[Layout::velocity], R (8, 696, 1125, 32));
    EXPECT_TRUE (layout.bottomPanelVisible);
    EXPECT_EQ (layout.bottomPanel, R (8, 736, 1126, 153));
    EXPECT_EQ (layout.tooltipPanel, R (0, 889, 1142, 32));
    // With the value 0, only GATE and PITCH are expanded; the three collapsible sections all show
    // as 32-pixel headers.
    EXPECT_TRUE (layout.expanded[Layout::gate] && layout.expanded[Layout::pitch]);
    EXPECT_FALSE (layout.expanded[Layout::length] || layout.expanded[Layout::hold]
                  || layout.expanded[Layout::velocity]);
}

// Each of the six logical heights: the expanded section gets its full height,
// the bottom panel follows VELOCITY, the tooltip bar ends the panel.
TEST (MainPanelLayout, EveryHeightStacksTheSectionsWithoutOverlap)
{
    // expanded is the stored value: it names section index expanded + 1, so 1 is LENGTH, 2 is HOLD
    // and 3 is VELOCITY. height is the panel height that value calls for.
    struct Case
    {
        int expanded;
        bool hidden;
        int height;
        int velocityY;
        int tooltipY;
    };

    // Each height comes from 921 plus the growth of the expanded section. LENGTH grows from 32 to
    // 308 (+276, giving 1197 and moving VELOCITY to 972). HOLD grows to 244 (+212, giving 1133).
    // VELOCITY grows 276 below its own top, which stays at 696. Hiding the bottom panel takes off
    // 153 + 8, so 921 becomes 760.
    for (const auto& c :
         { Case { 0, false, 921, 696, 889 }, Case { 1, false, 1197, 972, 1165 }, Case { 2, false, 1133, 908, 1101 },
           Case { 3, false, 1197, 696, 1165 }, Case { 0, true, 760, 696, 728 }, Case { 1, true, 1036, 972, 1004 },
           Case { 2, true, 972, 908, 940 }, Case { 3, true, 1036, 696, 1004 } })
    {
        SCOPED_TRACE ("A_h " + std::to_string (c.expanded) + ", hidden " + std::to_string (c.hidden));
        const auto layout = Layout::compute (1142, c.height, c.expanded, c.hidden);

        EXPECT_EQ (layout.sections[Layout::velocity].getY(), c.velocityY);
        EXPECT_EQ (layout.tooltipPanel, R (0, c.tooltipY, 1142, 32));
        EXPECT_EQ (layout.bottomPanelVisible, !c.hidden);

        // Only the three collapsible sections are checked, and the index arithmetic ties section
        // index s to the stored value s - 1.
        for (int section = Layout::length; section <= Layout::velocity; ++section)
        {
            const bool expanded = c.expanded == section - 1;
            EXPECT_EQ (layout.expanded[static_cast<size_t> (section)], expanded) << section;
            EXPECT_EQ (layout.sections[static_cast<size_t> (section)].getHeight(),
                       expanded ? Layout::fullHeights[static_cast<size_t> (section)] : 32)
                << section;
        }

        // Walk down from the bottom of VELOCITY. In the first case that is 728, plus the 8-pixel
        // gap gives 736, and the 153-pixel panel ends at 889, the tooltip bar's top. With the
        // panel hidden, VELOCITY's bottom must itself be that top.
        int bottom = layout.sections[Layout::velocity].getBottom();

        if (!c.hidden)
        {
            EXPECT_EQ (layout.bottomPanel.getY(), bottom + 8);
            EXPECT_EQ (layout.bottomPanel.getHeight(), 153);
            bottom = layout.bottomPanel.getBottom();
        }

        EXPECT_EQ (bottom, c.tooltipY) << "the content fills the panel exactly";
    }

    // With HOLD expanded, HOLD runs from 656 to 900, VELOCITY from 908 to 940, and the bottom
    // panel starts 8 below that at 948.
    const auto hold = Layout::compute (1142, 1133, 2, false);
    EXPECT_EQ (hold.sections[Layout::hold], R (8, 656, 1125, 244));
    EXPECT_EQ (hold.bottomPanel.getY(), 948);
}

// Any value outside 1 to 3 leaves all three sections collapsed, so the tooltip bar sits at 889,
// where the value 0 puts it at this height.
TEST (MainPanelLayout, ExpandedValuesOutsideOneToThreeCollapseEverything)
{
    for (const int expanded : { -1, 4, 5, 1000 })
    {
        const auto layout = Layout::compute (1142, 921, expanded, false);
        EXPECT_FALSE (layout.expanded[Layout::length] || layout.expanded[Layout::hold]
                      || layout.expanded[Layout::velocity])
            << expanded;
        EXPECT_EQ (layout.tooltipPanel.getY(), 889);
    }
}

// Every width and height pair is computed with LENGTH expanded; no child may get a negative size
// or run past the panel.
TEST (MainPanelLayout, TooSmallPanelsGiveTheLastChildrenNoHeightNeverANegativeOne)
{
    for (const int height : { 0, 10, 47, 48, 60, 80, 300, 700 })
    {
        for (const int width : { 0, 10, 500, 1142 })
        {
            const auto layout = Layout::compute (width, height, 1, false);
            SCOPED_TRACE (std::to_string (width) + " x " + std::to_string (height));

            for (const auto& section : layout.sections)
            {
                EXPECT_GE (section.getHeight(), 0);
                EXPECT_GE (section.getWidth(), 0);
                // Sections start under the 48-pixel top bar, so below a height of 48 a zero-height
                // section can still end at 48. The bound allows for that.
                EXPECT_LE (section.getBottom(), juce::jmax (height, 48));
            }

            EXPECT_GE (layout.bottomPanel.getHeight(), 0);
            EXPECT_GE (layout.tooltipPanel.getHeight(), 0);
            EXPECT_GE (layout.tooltipPanel.getY(), 0);
            EXPECT_LE (layout.tooltipPanel.getBottom(), height);
        }
    }

    // At a height of 300, the tooltip bar takes 268 to 300 and the top bar 0 to 48. GATE gets the
    // 220 pixels between them, and PITCH and the bottom panel get nothing.
    const auto tiny = Layout::compute (1142, 300, 0, false);
    EXPECT_EQ (tiny.sections[Layout::gate].getHeight(), 220) << "what is left between the bars";
    EXPECT_EQ (tiny.sections[Layout::pitch].getHeight(), 0);
    EXPECT_EQ (tiny.bottomPanel.getHeight(), 0);
}
