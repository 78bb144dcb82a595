// The hosted editor of both modules at the stored scales 0.55, 1 and 2 with a
// pattern loaded (gates, pitches, lengths and velocities differing by lane,
// lanes of different lengths, VELOCITY expanded) while the host plays: the
// step cells, the active and inactive steps and the playhead sampled at the
// rows' coordinates, away from every edge. The pictures are kept in the build
// folder for people to look at.
#include "HostedEditor.h"

namespace
{
// VELOCITY expanded: the window is 1197 units high, its tooltip bar the last 32.
constexpr int gateTop = 48, velocityTop = 300 + 308 + 8 + 32 + 8 + 32 + 8;
constexpr std::array<int, 4> laneLengths { 16, 12, 8, 5 };

// Gates on every other step; lanes of 16, 12, 8 and 5 steps; pitches rising,
// velocities by lane. Each key goes into the shown tree and pattern 1.
StateDocument pattern()
{
    StateDocument state;
    state.set ("A_h", 3);
    const auto both = [&state] (const juce::String& key, double value)
    {
        state.set (key, value);
        state.setInPattern (0, key, value);
    };

    for (int lane = 0; lane < 4; ++lane)
    {
        const juce::String prefix = juce::String::charToString ('A' + lane) + "_";
        both ("B_" + prefix + "h", laneLengths[(size_t) lane] - 1);

        for (int step = 0; step < 16; ++step)
        {
            const auto number = juce::String (step + 10);
            both ("B_" + prefix + "i" + number, step % 2 == 0 ? 1.0 : 0.0);
            both ("C_" + prefix + "i" + number, 0.1 + 0.05 * step);
            both ("F_" + prefix + "i" + number, 0.2 + 0.2 * lane);
        }
    }

    return state;
}

bool near (juce::Colour a, juce::Colour b, int tolerance = 3)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
           && std::abs (a.getBlue() - b.getBlue()) <= tolerance;
}

// Inside a GATE cell's ring, left of its step number.
juce::Point<float> ringPoint (int lane, int step)
{
    return { 8.0f + 96.0f + 57.0f * (float) step + 28.0f - 11.0f,
             (float) gateTop + 33.0f + 53.0f * (float) lane + 26.0f };
}

// A GATE cell's background corner, away from the ring and the lock button.
juce::Point<float> cellCorner (int lane, int step)
{
    return { 8.0f + 96.0f + 57.0f * (float) step + 6.0f, (float) gateTop + 33.0f + 53.0f * (float) lane + 6.0f };
}

class LaneScreenshots : public testing::TestWithParam<ScaledModule>
{
};
} // namespace

TEST_P (LaneScreenshots, PatternAndPlayheadAtTheRowsCoordinates)
{
    const auto& [module, storedScale] = GetParam();
    HostedEditor editor (module, storedScale);
    ASSERT_TRUE (editor.isOpen());
    ASSERT_TRUE (HostedEditor::movePointerAway());
    editor.loadState (pattern());

    // Plays into step 3 of the bar (a sixteenth is 6000 samples at 48 kHz).
    editor.host().transport().setPlaying (true);
    editor.host().render (6000 * 3 + 1000, { HostedEditor::blockSize });
    editor.host().transport().setPlaying (false);

    const int width = juce::jmax (static_cast<int> (1142.0f * storedScale), 628);
    const float scale = static_cast<float> (width) / 1142.0f;
    const auto lit = [&] (const juce::Image& shown, int lane, int step)
    { return pixelAt (shown, scale, cellCorner (lane, step)).getBrightness(); };

    const auto ring = [&] (const juce::Image& shown, int lane, int step)
    { return pixelAt (shown, scale, ringPoint (lane, step)).getBrightness(); };

    std::optional<juce::Image> picture;
    const bool shown = editor.waitForPicture (
        [&] (const juce::Image& candidate)
        {
            picture = candidate;
            return ring (candidate, 0, 2) > ring (candidate, 0, 1) + 0.15f
                   && lit (candidate, 0, 3) > lit (candidate, 0, 1) + 0.02f
                   && near (pixelAt (candidate, scale, { 98.0f, (float) velocityTop + 33.0f + 34.0f }),
                            EditorColours::section)
                   && near (pixelAt (candidate, scale, { 500.0f, 1197.0f - 16.0f }), EditorColours::background);
        });

    ASSERT_TRUE (picture.has_value());
    const auto name = juce::String (module.name) + "-lanes-scale" + juce::String (storedScale);
    EXPECT_TRUE (WindowShots::writePng (*picture, juce::File (QUENDRIL_SCREENSHOT_DIR).getChildFile (name + ".png")));
    EXPECT_TRUE (shown) << "the pattern and the playhead show";

    for (int lane = 0; lane < 4; ++lane)
    {
        SCOPED_TRACE (lane);
        const auto filled = pixelAt (*picture, scale, ringPoint (lane, 2));
        const auto laneColour = EditorColours::lanes[(size_t) lane];
        EXPECT_GT (ring (*picture, lane, 2), ring (*picture, lane, 1) + 0.15f) << "an on gate is filled";
        const float hueDistance = std::abs (filled.getHue() - laneColour.getHue());
        EXPECT_LT (std::min (hueDistance, 1.0f - hueDistance), 0.05f) << "in the lane's colour";
        const int beyond = laneLengths[(size_t) lane];

        if (beyond < 16)
            EXPECT_LT (ring (*picture, lane, beyond + (beyond % 2)), ring (*picture, lane, 2) - 0.15f)
                << "an on gate past the lane's end is drawn inactive";

        EXPECT_TRUE (near (pixelAt (*picture, scale, { 8.0f + 90.0f, (float) gateTop + 33.0f + 53.0f * lane + 26.0f }),
                           EditorColours::section))
            << "the switches block";
    }

    EXPECT_GT (lit (*picture, 0, 3), lit (*picture, 0, 2) + 0.02f) << "the playing step is lit";
    EXPECT_GT (lit (*picture, 3, 3), lit (*picture, 3, 4) + 0.02f);
}

INSTANTIATE_TEST_SUITE_P (BuiltModules, LaneScreenshots, testing::ValuesIn (modulesAtEveryScale()), scaledModuleName);
