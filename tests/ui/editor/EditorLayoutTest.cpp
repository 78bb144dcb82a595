// The editor's size rules: opening size, logical heights, resize limits, the
// one reading of "A_g", shrinking to the display, the hosts that may resize the
// window.
#include "EditorLayout.h"
#include "HostResizing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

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
        const auto size = EditorLayout::openingSize (c.storedScale, 921);
        EXPECT_EQ (size.x, c.width) << c.storedScale;
        EXPECT_EQ (size.y, c.height) << c.storedScale;
    }

    EXPECT_EQ (EditorLayout::openingSize (1.0f, 972), juce::Point<int> (1142, 972)) << "a state's own layout";
    EXPECT_EQ (EditorLayout::openingSize (2.0f, 1197), juce::Point<int> (2284, 2394));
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

// The height of a width is the one the layout gives it at the scale the
// settings keep for that width, so a window shrunk to the display and one
// sized from the stored scale come out alike.
TEST (EditorLayout, WindowsTallerThanTheWorkAreaShrinkToItKeepingTheirShape)
{
    struct Case
    {
        int width, logicalHeight, workArea;
        float hostScale;
        std::optional<int> fitting;
    };

    for (const auto& c :
         { Case { 1142, 921, 1024, 1.0f, 1142 }, // fits
           Case { 1142, 992, 1024, 1.0f, 1142 }, // exactly fits the margin
           Case { 2284, 921, 1600, 1.0f, 1945 }, // 1568 high, the widest that fits
           Case { 2284, 1197, 1600, 1.0f, 1496 },
           Case { 1142, 921, 1600, 2.0f, 973 }, // shown at twice its size: 1946 x 1568
           Case { 1142, 1197, 2400, 2.0f, 1130 }, Case { 1142, 921, 20, 1.0f, std::nullopt } }) // no room at all
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.logicalHeight) + " on "
                      + juce::String (c.workArea) + " at " + juce::String (c.hostScale));
        const auto tallest = EditorLayout::tallestFitting (c.workArea, c.hostScale);
        const auto fitting =
            tallest.has_value() ? EditorLayout::widthFitting (c.width, c.logicalHeight, *tallest) : std::nullopt;
        ASSERT_EQ (fitting, c.fitting);

        if (!fitting.has_value())
            continue;

        const int height = EditorLayout::heightForWidth (*fitting, c.logicalHeight);
        EXPECT_LE (static_cast<float> (height) * c.hostScale + 32.0f, static_cast<float> (c.workArea));
        if (*fitting < c.width)
            EXPECT_GT (static_cast<float> (EditorLayout::heightForWidth (*fitting + 1, c.logicalHeight)) * c.hostScale
                           + 32.0f,
                       static_cast<float> (c.workArea))
                << "no wider window fits";
        EXPECT_EQ (height,
                   static_cast<int> (static_cast<float> (c.logicalHeight) * (static_cast<float> (*fitting) / 1142.0f)))
            << "the height the stored scale gives";
    }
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

TEST (EditorLayout, EveryHostMayResizeTheWindowButTheTwoThatMishandleIt)
{
    EXPECT_FALSE (HostResizing::hostMayResize (juce::PluginHostType::FruityLoops));
    EXPECT_FALSE (HostResizing::hostMayResize (juce::PluginHostType::Ardour));

    for (const auto host : { juce::PluginHostType::Reaper, juce::PluginHostType::BitwigStudio,
                             juce::PluginHostType::SteinbergCubase10, juce::PluginHostType::UnknownHost })
        EXPECT_TRUE (HostResizing::hostMayResize (host)) << "host type " << static_cast<int> (host);
}
