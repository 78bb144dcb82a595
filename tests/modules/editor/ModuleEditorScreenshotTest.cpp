// The hosted editor of both modules at the stored scales 0.55, 1 and 2, with
// every combination of the expanded section ("A_h") and the hidden bottom
// panel ("A_g"): the window's size, and the colours of the background, the
// section headers and lane rows, the lane letters' colours and the bottom panel sampled
// at the layout's coordinates, away from every edge. The pictures are kept in
// the build folder for people to look at.
#include "HostedEditor.h"

namespace
{
struct Sample
{
    juce::String what;
    juce::Point<float> logical;
    juce::Colour colour;
};

// Where the layout says each colour must be, for one combination.
std::vector<Sample> samplesFor (int expanded, bool hidden)
{
    using namespace ExpectedLayout;
    const int height = logicalHeight (expanded, hidden);
    std::vector<Sample> samples {
        { "top bar between wordmark and menu", { 300.0f, 24.0f }, EditorColours::background },
        { "tooltip bar", { 500.0f, static_cast<float> (height - tooltipBar / 2) }, EditorColours::background },
    };

    for (const auto& section : sections (expanded))
    {
        const auto top = static_cast<float> (section.top);
        samples.push_back (
            { juce::String (section.name) + " header", { 600.0f, top + 16.0f }, EditorColours::section });
        samples.push_back (
            { juce::String (section.name) + " left margin", { 4.0f, top + 16.0f }, EditorColours::background });
        samples.push_back (
            { juce::String (section.name) + " right margin", { 1139.0f, top + 16.0f }, EditorColours::background });
        samples.push_back ({ juce::String (section.name) + " gap below",
                             { 600.0f, static_cast<float> (section.top + section.height + gap / 2) },
                             EditorColours::background });

        if (!section.lanesShown)
            continue;

        for (int lane = 0; lane < 4; ++lane)
        {
            const float middle =
                top + 32.0f + static_cast<float> (section.lanePitch) * (static_cast<float> (lane) + 0.5f);
            const auto laneName = juce::String (section.name) + " lane " + juce::String::charToString ('A' + lane);
            // Between the direction box and the first cell.
            samples.push_back ({ laneName + " row", { 98.0f, middle }, EditorColours::section });
        }
    }

    if (!hidden)
        samples.push_back ({ "bottom panel", bottomPanelBackground (expanded), EditorColours::bottomPanel });

    return samples;
}

// Channels within a tolerance: the screen's depth and the renderer's
// arithmetic may round a unit.
bool near (juce::Colour a, juce::Colour b)
{
    return std::abs (a.getRed() - b.getRed()) <= 2 && std::abs (a.getGreen() - b.getGreen()) <= 2
           && std::abs (a.getBlue() - b.getBlue()) <= 2;
}

std::vector<juce::String> mismatches (const juce::Image& picture, float scale, const std::vector<Sample>& samples)
{
    std::vector<juce::String> wrong;

    for (const auto& sample : samples)
        if (const auto seen = pixelAt (picture, scale, sample.logical); !near (seen, sample.colour))
            wrong.push_back (sample.what + " at " + sample.logical.toString() + ": " + seen.toDisplayString (false)
                             + " instead of " + sample.colour.toDisplayString (false));

    return wrong;
}

bool hasInkBrighterThan (const juce::Image& picture, juce::Rectangle<int> area, float brightness)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (picture.getPixelAt (x, y).getBrightness() > brightness)
                return true;

    return false;
}

// The lane letters are drawn in their lane's colour (checked from scale 1 up:
// below it their strokes are thinner than a pixel).
bool hasColour (const juce::Image& picture, juce::Rectangle<int> area, juce::Colour colour)
{
    const int tolerance = 2;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto seen = picture.getPixelAt (x, y);

            if (std::abs (seen.getRed() - colour.getRed()) <= tolerance
                && std::abs (seen.getGreen() - colour.getGreen()) <= tolerance
                && std::abs (seen.getBlue() - colour.getBlue()) <= tolerance)
                return true;
        }

    return false;
}

class EditorScreenshots : public testing::TestWithParam<ScaledModule>
{
};
} // namespace

TEST_P (EditorScreenshots, EveryLayoutAtItsCoordinates)
{
    const auto& [module, storedScale] = GetParam();
    HostedEditor editor (module, storedScale);
    ASSERT_TRUE (editor.isOpen());
    ASSERT_TRUE (HostedEditor::movePointerAway()) << "xdotool (Debian package xdotool) moves the pointer";

    // The width the window opens at: the stored scale, no narrower than the
    // resize limits allow.
    const int width = juce::jmax (static_cast<int> (1142.0f * storedScale), 628);
    const float windowScale = static_cast<float> (width) / 1142.0f;
    const auto folder = juce::File (QUENDRIL_SCREENSHOT_DIR);

    for (int expanded = 0; expanded <= 3; ++expanded)
    {
        for (const bool hidden : { false, true })
        {
            const auto name = juce::String (module.name) + "-scale" + juce::String (storedScale) + "-h"
                              + juce::String (expanded) + "-g" + juce::String (hidden ? 1 : 0);
            SCOPED_TRACE (name);
            editor.loadState (StateDocument().set ("A_h", expanded).set ("A_g", hidden ? 1 : 0));

            const int logical = ExpectedLayout::logicalHeight (expanded, hidden);
            const juce::Point<int> size { width, static_cast<int> (static_cast<float> (logical) * windowScale) };
            const auto samples = samplesFor (expanded, hidden);
            std::optional<juce::Image> picture;

            const auto pixels = [windowScale] (float x, float y, float w, float h)
            {
                return juce::Rectangle<float> (x, y, w, h)
                    .transformedBy (juce::AffineTransform::scale (windowScale))
                    .getSmallestIntegerContainer();
            };
            const auto bottomPanelToggle = pixels (999, static_cast<float> (logical - 28), 128, 24);

            // The editor follows the restored state through its command
            // messages; wait until the window has the new size and the screen
            // shows the whole new layout, down to its bottom edge (the host's
            // window shows the editor's background where the editor has not
            // drawn yet).
            HostedEditor::waitUntil ([&] { return editor.windowSize() == size; });
            editor.waitForPicture (
                [&] (const juce::Image& shown)
                {
                    picture = shown;
                    return juce::Point<int> (shown.getWidth(), shown.getHeight()) == size
                           && mismatches (shown, windowScale, samples).empty()
                           && hasInkBrighterThan (shown, bottomPanelToggle, 0.4f);
                });

            ASSERT_TRUE (picture.has_value());
            EXPECT_TRUE (WindowShots::writePng (*picture, folder.getChildFile (name + ".png")));
            EXPECT_EQ (juce::Point<int> (picture->getWidth(), picture->getHeight()), size);

            for (const auto& problem : mismatches (*picture, windowScale, samples))
                ADD_FAILURE() << problem;

            for (const auto& section : ExpectedLayout::sections (expanded))
                for (int lane = 0; section.lanesShown && windowScale >= 1.0f && lane < 4; ++lane)
                {
                    const float middle = static_cast<float> (section.top) + 32.0f
                                         + static_cast<float> (section.lanePitch) * (static_cast<float> (lane) + 0.5f);
                    EXPECT_TRUE (hasColour (*picture, pixels (16, middle - 8, 32, 16),
                                            EditorColours::lanes[static_cast<size_t> (lane)]))
                        << section.name << " lane letter " << lane;
                }

            EXPECT_TRUE (hasInkBrighterThan (*picture, pixels (18, 15, 120, 18), 0.6f)) << "the wordmark";
            EXPECT_TRUE (hasInkBrighterThan (*picture, pixels (1063, 12, 62, 24), 0.6f)) << "the maker's logo";
            EXPECT_TRUE (hasInkBrighterThan (*picture, bottomPanelToggle, 0.4f)) << "the bottom-panel toggle";
        }
    }
}

INSTANTIATE_TEST_SUITE_P (BuiltModules, EditorScreenshots, testing::ValuesIn (modulesAtEveryScale()), scaledModuleName);
