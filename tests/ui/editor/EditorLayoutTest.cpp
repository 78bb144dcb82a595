// The editor's size rules: opening size, logical heights, resize limits, the
// one reading of "A_g", shrinking to the display.
#include "EditorLayout.h"

#include <gtest/gtest.h>

#include <cmath>

TEST (EditorLayout, OpeningSizeFollowsTheStoredScaleWithinTheResizeLimits)
{
    struct Case
    {
        float storedScale;
        int width, height;
    };

    for (const auto& c : { Case { 0.2f, 628, 506 }, Case { 0.4f, 628, 506 }, Case { 0.55f, 628, 506 },
                           Case { 1.0f, 1142, 921 }, Case { 2.0f, 2284, 1842 }, Case { 8.0f, 4568, 3684 } })
    {
        const auto size = EditorLayout::openingSize (c.storedScale);
        EXPECT_EQ (size.x, c.width) << c.storedScale;
        EXPECT_EQ (size.y, c.height) << c.storedScale;
    }
}

TEST (EditorLayout, SixLogicalHeightsFromTheExpandedSectionAndTheBottomPanel)
{
    struct Case
    {
        int expanded;
        bool hidden;
        int height;
    };

    for (const auto& c :
         { Case { 0, false, 921 }, Case { 1, false, 1197 }, Case { 2, false, 1133 }, Case { 3, false, 1197 },
           Case { 0, true, 760 }, Case { 1, true, 1036 }, Case { 2, true, 972 }, Case { 3, true, 1036 },
           Case { 5, false, 921 }, Case { -1, true, 760 } })
        EXPECT_EQ (EditorLayout::logicalHeight (c.expanded, c.hidden), c.height)
            << "expanded " << c.expanded << ", hidden " << c.hidden;
}

// Every place that reads "A_g" (window height, main panel, the toggle) uses
// this rule: whatever reads as a non-zero integer hides the bottom panel.
TEST (EditorLayout, BottomPanelFlagReadsOneWayForEveryValue)
{
    struct Case
    {
        juce::var value;
        bool hidden;
    };

    for (const auto& c :
         { Case { juce::var(), false }, Case { 0, false }, Case { 1, true }, Case { 2, true }, Case { -1, true },
           Case { true, true }, Case { false, false }, Case { "1", true }, Case { "0", false }, Case { "2", true },
           Case { "abc", false }, Case { "", false }, Case { 0.5, false }, Case { 1.7, true } })
        EXPECT_EQ (EditorLayout::bottomPanelHidden (c.value), c.hidden) << c.value.toString();

    juce::ValueTree tree ("maintree");
    EXPECT_FALSE (EditorLayout::bottomPanelHidden (tree)) << "missing";
    tree.setProperty ("A_g", "2", nullptr);
    tree.setProperty ("A_h", "x", nullptr);
    EXPECT_EQ (EditorLayout::logicalHeight (tree), 760);
}

TEST (EditorLayout, ResizeLimitsAreFiftyFiveHundredthsToFourTimesTheLogicalSize)
{
    const auto base = EditorLayout::resizeLimits (921);
    EXPECT_EQ (base.minimumWidth, 628);
    EXPECT_EQ (base.minimumHeight, 506);
    EXPECT_EQ (base.maximumWidth, 4568);
    EXPECT_EQ (base.maximumHeight, 3684);

    const auto tallest = EditorLayout::resizeLimits (1197);
    EXPECT_EQ (tallest.minimumHeight, 658);
    EXPECT_EQ (tallest.maximumHeight, 4788);
}

TEST (EditorLayout, WindowsTallerThanTheWorkAreaShrinkToItKeepingTheirShape)
{
    EXPECT_FALSE (EditorLayout::shrunkToWorkArea ({ 1142, 921 }, 1024).has_value());
    EXPECT_FALSE (EditorLayout::shrunkToWorkArea ({ 1142, 992 }, 1024).has_value()) << "exactly fits the margin";

    const auto shrunk = EditorLayout::shrunkToWorkArea ({ 2284, 1842 }, 1024);
    ASSERT_TRUE (shrunk.has_value());
    EXPECT_EQ (shrunk->y, 992);
    EXPECT_EQ (shrunk->x, juce::roundToInt (2284.0 * 992.0 / 1842.0));

    EXPECT_FALSE (EditorLayout::shrunkToWorkArea ({ 1142, 921 }, 20).has_value()) << "no room at all";
    EXPECT_FALSE (EditorLayout::shrunkToWorkArea ({ 1142, 0 }, 100).has_value());
}

// A host works the height out of the width in single precision and rounds it
// up; at 1142 x 972 the plain float ratio gives 972.00006 and so 973.
TEST (EditorLayout, AspectRatioKeepsEveryLayoutAtItsHeightInSinglePrecision)
{
    for (const int logical : { 921, 1197, 1133, 760, 1036, 972 })
    {
        for (const float scale : { 0.55f, 1.0f, 1.5f, 2.0f, 4.0f })
        {
            const int width = static_cast<int> (1142.0f * scale);
            const int height = static_cast<int> (static_cast<float> (logical) * scale);
            const auto aspect = static_cast<float> (EditorLayout::aspectRatioFor (width, height));
            EXPECT_EQ (std::ceil (static_cast<float> (width) / aspect), static_cast<float> (height))
                << width << " x " << height;
            EXPECT_EQ (juce::roundToInt (width / static_cast<double> (aspect)), height) << width << " x " << height;
        }
    }

    EXPECT_EQ (EditorLayout::aspectRatioFor (1142, 0), 0.0);
}

TEST (EditorLayout, ContentHeightComesFromTheAspectRatio)
{
    EXPECT_EQ (EditorLayout::contentHeightForAspect (EditorLayout::aspectRatioFor (1142, 921)), 921);
    EXPECT_EQ (EditorLayout::contentHeightForAspect (EditorLayout::aspectRatioFor (1142, 972)), 972);
    EXPECT_EQ (EditorLayout::contentHeightForAspect (628.0 / 506.0), 920) << "truncated small windows";
    EXPECT_EQ (EditorLayout::contentHeightForAspect (1142.0 / 760.0), 760);
}
