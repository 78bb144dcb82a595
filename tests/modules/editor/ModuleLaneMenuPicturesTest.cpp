// The value boxes of the hosted editor at the stored scales 0.55, 1 and 2: the
// GATE section lane menu (its Density box shows "100%"), the PITCH lane menu
// of lane A (note names) and the sequencer controls with the clock at "1/128".
// The clock label keeps clear of its box's edges; the pictures are kept in the
// build folder for people to look at.
#include "HostedEditor.h"

namespace
{
using Point = juce::Point<float>;

const Point gateSectionMenuButton { 8.0f + 1126.0f - 36.0f + 12.0f, 48.0f + 16.0f };
const Point pitchLaneMenuButton { 8.0f + 1125.0f - 116.0f + 76.0f + 16.0f, 300.0f + 33.0f + 34.0f };
const Point emptyTopBar { 300.0f, 24.0f };

// The clock box of the sequencer controls and the part of it the label takes
// (the rest is the hover chevrons' column).
juce::Rectangle<float> clockBox()
{
    return { 8.0f + 4.0f, static_cast<float> (ExpectedLayout::bottomPanelTop (0)) + 27.0f, 116.0f, 43.0f };
}

constexpr float clockLabelWidth = 116.0f - 20.0f;

class ValueBoxPictures : public testing::TestWithParam<float>
{
protected:
    static juce::File folder() { return juce::File (QUENDRIL_SCREENSHOT_DIR); }

    juce::String suffix() const { return "_x" + juce::String (juce::roundToInt (GetParam() * 100.0f)) + ".png"; }

    // Opens a menu with its button, keeps a picture of it and closes it again.
    void pictureOfMenu (HostedEditor& editor, Point button, const juce::String& name, int logicalWidth)
    {
        const float scale = editor.scale();
        ASSERT_TRUE (editor.clickAt (button));
        std::optional<juce::Rectangle<int>> panel;
        ASSERT_TRUE (editor.waitForPicture ([&] (const juce::Image& shown)
                                            { return (panel = menuPanelIn (shown, scale)).has_value(); }))
            << name;
        // The call-out adds its arrow to the panel. (Its height is not checked:
        // a menu opened near the editor's top edge may reach beyond it.)
        EXPECT_GE (panel->getWidth(), juce::roundToInt ((float) logicalWidth * scale) - 3) << name;

        const auto shown = editor.capture();
        ASSERT_TRUE (shown.has_value());
        const auto area = panel->expanded (juce::roundToInt (24.0f * scale)).getIntersection (shown->getBounds());
        EXPECT_TRUE (WindowShots::writePng (shown->getClippedImage (area), folder().getChildFile (name + suffix())));

        ASSERT_TRUE (HostedEditor::movePointerAway());
        ASSERT_TRUE (editor.clickAt (emptyTopBar));
        EXPECT_TRUE (
            editor.waitForPicture ([&] (const juce::Image& now) { return !menuPanelIn (now, scale).has_value(); }))
            << name << " closes";
    }
};

std::string scaleName (const testing::TestParamInfo<float>& info)
{
    return "x" + std::to_string (juce::roundToInt (info.param * 100.0f));
}

// The bounds of the label's ink in the clock box, in logical units of the box.
std::optional<juce::Rectangle<float>> clockLabelInk (const juce::Image& picture, float scale)
{
    const auto box = clockBox();
    const auto pixels =
        box.withWidth (clockLabelWidth).transformedBy (juce::AffineTransform::scale (scale)).toNearestInt();
    juce::Rectangle<int> ink;

    for (int y = pixels.getY(); y < pixels.getBottom(); ++y)
        for (int x = pixels.getX(); x < pixels.getRight(); ++x)
            if (picture.getPixelAt (x, y).getBrightness() > 0.3f)
                ink = ink.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : ink.getUnion ({ x, y, 1, 1 });

    if (ink.isEmpty())
        return std::nullopt;

    return ink.toFloat()
        .transformedBy (juce::AffineTransform::scale (1.0f / scale))
        .translated (-box.getX(), -box.getY());
}
} // namespace

TEST_P (ValueBoxPictures, LaneMenusAndSequencerControls)
{
    HostedEditor editor (builtVst3Module().front(), GetParam());
    ASSERT_TRUE (editor.isOpen());
    ASSERT_TRUE (HostedEditor::movePointerAway());
    ASSERT_TRUE (WindowShots::captureWhenSettled (editor.editorWindow()).has_value());

    pictureOfMenu (editor, gateSectionMenuButton, "section-lane-menu-gate", 200);
    pictureOfMenu (editor, pitchLaneMenuButton, "lane-menu-pitch", 191);

    // The clock at its fastest division, 1/128, the widest label.
    const auto clock = clockBox().getCentre();
    ASSERT_TRUE (editor.dragAlong ({ clock, clock.translated (0.0f, -40.0f), clock.translated (0.0f, -300.0f),
                                     clock.translated (0.0f, -700.0f) }));
    ASSERT_TRUE (HostedEditor::waitUntil ([&] { return editor.parameterInState ("A_a") > 12.5; }));
    ASSERT_TRUE (HostedEditor::movePointerAway());

    const float scale = editor.scale();
    std::optional<juce::Rectangle<float>> ink;
    ASSERT_TRUE (editor.waitForPicture (
        [&] (const juce::Image& shown)
        {
            ink = clockLabelInk (shown, scale);
            return ink.has_value() && ink->getWidth() > 40.0f;
        }));
    EXPECT_GE (ink->getX(), 6.0f) << "clear of the box's left edge";
    EXPECT_LE (ink->getRight(), clockLabelWidth - 6.0f) << "clear of the chevrons' column";
    EXPECT_GE (ink->getY(), 4.0f);
    EXPECT_LE (ink->getBottom(), clockBox().getHeight() - 4.0f);

    const auto shown = editor.capture();
    ASSERT_TRUE (shown.has_value());
    const auto controls = juce::Rectangle<float> (8.0f, (float) ExpectedLayout::bottomPanelTop (0), 373.0f, 153.0f)
                              .transformedBy (juce::AffineTransform::scale (scale))
                              .toNearestInt();
    EXPECT_TRUE (WindowShots::writePng (shown->getClippedImage (controls),
                                        folder().getChildFile ("sequencer-controls" + suffix())));
}

INSTANTIATE_TEST_SUITE_P (Scales, ValueBoxPictures, testing::Values (0.55f, 1.0f, 2.0f), scaleName);
