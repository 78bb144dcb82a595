// Hover in each module's hosted editor at the stored scales 0.55, 1 and 2,
// with real pointer and key events: a cell is lit only while the pointer is
// over it (entering one lane lights nothing in the others, and nothing stays
// lit once the pointer has left the editor, also when the editor opened under
// a pointer standing still); Shift over a lane shows the other lanes' step-size
// flags on their last steps; the wheel on a value cell shows the cell's value.
// Checked by sampling the screen; the pictures are kept in the build folder.
#include "HostedEditor.h"

namespace
{
using Point = juce::Point<float>;

constexpr int gateTop = 48, pitchTop = 300;
const juce::Colour litCell (0xff303135); // a cell background at full hover

float cellLeft (int step)
{
    return 8.0f + 96.0f + 57.0f * (float) step;
}

Point gateCellCentre (int lane, int step)
{
    return { cellLeft (step) + 28.0f, (float) gateTop + 33.0f + 53.0f * (float) lane + 26.0f };
}

// A GATE cell's background, away from its ring, its number and its lock.
Point gateCellCorner (int lane, int step)
{
    return { cellLeft (step) + 6.0f, (float) gateTop + 33.0f + 53.0f * (float) lane + 6.0f };
}

// Inside the step-size flag of a GATE lane whose last step is the given one.
Point gateFlagPoint (int lane, int step)
{
    return { cellLeft (step) + 57.0f - 3.0f, (float) gateTop + 33.0f + 53.0f * (float) lane + 2.0f };
}

Point pitchCellPoint (int lane, int step)
{
    return { cellLeft (step) + 28.0f, (float) pitchTop + 33.0f + 69.0f * (float) lane + 50.0f };
}

// Where a PITCH cell prints its value: its top-left band, above a low bar.
juce::Rectangle<float> pitchValueText (int lane, int step)
{
    return { cellLeft (step) + 1.0f + 5.0f, (float) pitchTop + 33.0f + 69.0f * (float) lane + 2.0f, 30.0f, 22.0f };
}

bool near (juce::Colour a, juce::Colour b, int tolerance = 2)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
           && std::abs (a.getBlue() - b.getBlue()) <= tolerance;
}

class LaneHover : public testing::TestWithParam<ScaledModule>
{
protected:
    void SetUp() override { HostedEditor::movePointerAway(); }

    // The editor with its layout on the screen and the pointer away from it.
    std::unique_ptr<HostedEditor> openSettled()
    {
        auto editor = std::make_unique<HostedEditor> (GetParam().module, GetParam().storedScale);
        EXPECT_TRUE (editor->isOpen());
        juce::StringArray lit;
        EXPECT_TRUE (editor->waitForPicture (
            [&] (const juce::Image& shown)
            {
                lit = litGateCells (shown);

                return lit.isEmpty();
            }))
            << "lit at rest: " << lit.joinIntoString (" ");
        return editor;
    }

    float scale() const
    {
        return (float) juce::jmax (static_cast<int> (1142.0f * GetParam().storedScale), 628) / 1142.0f;
    }

    // The GATE cells whose background is not at rest, as "lane:step"; step 1,
    // where the stopped playhead stands, is left out.
    juce::StringArray litGateCells (const juce::Image& shown) const
    {
        juce::StringArray lit;

        for (int lane = 0; lane < 4; ++lane)
            for (int step = 1; step < 16; ++step)
                if (!near (pixelAt (shown, scale(), gateCellCorner (lane, step)), EditorColours::section))
                    lit.add (juce::String (lane) + ":" + juce::String (step));

        return lit;
    }

    bool hasValueText (const juce::Image& shown, int lane, int step) const
    {
        const auto area = pitchValueText (lane, step).transformedBy (juce::AffineTransform::scale (scale()));

        for (int y = (int) area.getY(); y < (int) area.getBottom(); ++y)
            for (int x = (int) area.getX(); x < (int) area.getRight(); ++x)
                if (shown.getPixelAt (x, y).getBrightness() > EditorColours::section.getBrightness() + 0.2f)
                    return true;

        return false;
    }

    // Captures until the check passes.
    static std::optional<juce::Image> pictureWhere (HostedEditor& editor,
                                                    const std::function<bool (const juce::Image&)>& check)
    {
        std::optional<juce::Image> found;
        HostedEditor::waitUntil (
            [&]
            {
                if (auto shown = editor.capture(); shown.has_value() && check (*shown))
                    found = shown;

                return found.has_value();
            });
        return found;
    }

    void keep (const juce::Image& picture, const juce::String& what) const
    {
        const auto name =
            juce::String (GetParam().module.name) + "-hover-" + what + "-scale" + juce::String (GetParam().storedScale);
        EXPECT_TRUE (
            WindowShots::writePng (picture, juce::File (QUENDRIL_SCREENSHOT_DIR).getChildFile (name + ".png")));
    }
};
} // namespace

TEST_P (LaneHover, EnteringOneLaneLightsOnlyItsCellAndLeavingTheEditorLightsNone)
{
    auto editor = openSettled();
    ASSERT_TRUE (editor->pointAt (gateCellCentre (0, 5)));
    const auto hovered = pictureWhere (*editor, [&] (const juce::Image& shown)
                                       { return near (pixelAt (shown, scale(), gateCellCorner (0, 5)), litCell); });
    ASSERT_TRUE (hovered.has_value()) << "the cell under the pointer lights up";
    keep (*hovered, "gate");
    EXPECT_EQ (litGateCells (*hovered), juce::StringArray ("0:5")) << "and no other";

    ASSERT_TRUE (HostedEditor::movePointerAway());
    const auto left =
        pictureWhere (*editor, [&] (const juce::Image& shown)
                      { return near (pixelAt (shown, scale(), gateCellCorner (0, 5)), EditorColours::section); });
    ASSERT_TRUE (left.has_value());
    EXPECT_EQ (litGateCells (*left), juce::StringArray()) << "nothing stays lit once the pointer has gone";
}

TEST_P (LaneHover, ACellUnderAPointerStandingStillWhileTheEditorOpensGoesOutWhenThePointerLeaves)
{
    juce::Point<int> target;
    {
        auto first = openSettled();
        target = first->screenPoint (gateCellCentre (1, 9));
    }

    ASSERT_TRUE (HostedEditor::xdotool ({ "mousemove", juce::String (target.x) + " " + juce::String (target.y) }));
    HostedEditor editor (GetParam().module, GetParam().storedScale);
    ASSERT_TRUE (editor.isOpen());
    ASSERT_TRUE (pictureWhere (editor,
                               [&] (const juce::Image& shown) {
                                   return near (pixelAt (shown, scale(), { 12.0f, (float) gateTop + 33.0f + 45.0f }),
                                                EditorColours::section);
                               })
                     .has_value())
        << "the editor is laid out";

    ASSERT_TRUE (HostedEditor::movePointerAway());
    const auto left = pictureWhere (editor, [&] (const juce::Image& shown) { return litGateCells (shown).isEmpty(); });
    EXPECT_TRUE (left.has_value()) << "no cell stays lit";
}

TEST_P (LaneHover, ShiftShowsTheOtherLanesStepSizeFlagsOnTheirLastSteps)
{
    auto editor = openSettled();
    ASSERT_TRUE (editor->pointAt (gateCellCentre (0, 3)));
    ASSERT_TRUE (HostedEditor::xdotool ({ "keydown shift" }));
    ASSERT_TRUE (editor->pointAt (gateCellCentre (0, 3).translated (2.0f, 1.0f)));

    const auto flagsShown = [&] (const juce::Image& shown)
    {
        for (int lane = 1; lane < 4; ++lane)
            if (!near (pixelAt (shown, scale(), gateFlagPoint (lane, 15)), EditorColours::lanes[(size_t) lane], 8))
                return false;

        return true;
    };

    const auto withShift = pictureWhere (*editor, flagsShown);
    ASSERT_TRUE (HostedEditor::xdotool ({ "keyup shift" }));
    ASSERT_TRUE (withShift.has_value()) << "lanes B, C and D show their flags on step 16";
    keep (*withShift, "shift");

    ASSERT_TRUE (editor->pointAt (gateCellCentre (0, 3)));
    EXPECT_TRUE (
        pictureWhere (*editor, [&] (const juce::Image& shown)
                      { return near (pixelAt (shown, scale(), gateFlagPoint (2, 15)), EditorColours::section); })
            .has_value())
        << "and hide them when Shift is released";
}

TEST_P (LaneHover, TheWheelOnAValueCellShowsItsNewValue)
{
    auto editor = openSettled();
    ASSERT_TRUE (editor->pointAt (pitchCellPoint (0, 4)));
    const auto before = editor->treeProperty ("C_A_i14").getDoubleValue();
    ASSERT_TRUE (HostedEditor::xdotool ({ "click 4" }));
    ASSERT_TRUE (HostedEditor::waitUntil ([&] { return editor->treeProperty ("C_A_i14").getDoubleValue() > before; }))
        << "the wheel raises the value";

    const auto shown =
        pictureWhere (*editor, [&] (const juce::Image& picture) { return hasValueText (picture, 0, 4); });
    ASSERT_TRUE (shown.has_value()) << "the cell prints its value";
    keep (*shown, "wheel");
    EXPECT_FALSE (hasValueText (*shown, 0, 5)) << "its neighbour does not";

    ASSERT_TRUE (HostedEditor::movePointerAway());
    EXPECT_TRUE (
        pictureWhere (*editor, [&] (const juce::Image& picture) { return !hasValueText (picture, 0, 4); }).has_value())
        << "the value goes when the pointer leaves";
}

INSTANTIATE_TEST_SUITE_P (BuiltModules, LaneHover, testing::ValuesIn (modulesAtEveryScale()), scaledModuleName);
