// Pictures of the bottom panel as the editor draws it, at the scales 0.55, 1
// and 2 and in several states: patterns in use with MIDI transposition on,
// right after a generate click (export still off), and every control at an
// extreme. Each picture is written as a PNG for a person to look at, and
// checked at the controls' places.
#include "EditorHarness.h"
#include "ParameterIds.h"

namespace
{
using Point = juce::Point<float>;

// One expected pixel: a point in the bottom panel's logical coordinates, the ARGB colour expected
// there, and a label that failure messages print.
struct Probe
{
    Point logical; // in the bottom panel's coordinates
    juce::uint32 colour;
    const char* what;
};

// Compares only red, green and blue, each within 3, and ignores alpha, so small differences from
// drawing at 0.55 or 2 do not fail a probe.
bool closeTo (juce::Colour a, juce::Colour b)
{
    const auto near = [] (int x, int y) { return std::abs (x - y) <= 3; };
    return near (a.getRed(), b.getRed()) && near (a.getGreen(), b.getGreen()) && near (a.getBlue(), b.getBlue());
}

// Converts the panel's bounds into editor coordinates and snapshots that area at snapshot scale 1,
// so the picture's size follows the editor's own scale.
juce::Image pictureOfBottomPanel (PluginEditor& editor)
{
    auto& panel = editor.getMainPanel().getBottomPanel();
    const auto area = editor.getLocalArea (&panel, panel.getLocalBounds());
    return editor.createComponentSnapshot (area, true, 1.0f);
}

// The old file is deleted first because a juce::FileOutputStream on an existing file writes at its
// end rather than replacing it.
void save (const juce::Image& picture, const juce::String& name)
{
    const juce::File folder (QUENDRIL_SCREENSHOT_DIR);
    folder.createDirectory();
    const auto file = folder.getChildFile (name + ".png");
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (picture, out);
}

// Takes a plain (unnormalised) value, converts it to the parameter's 0 to 1 range, and sets it
// with host notification.
void setParameter (PluginProcessor& processor, int index, float plainValue)
{
    auto* parameter = processor.parameters.getParameter (ParameterIds::at (processor.parameters, index));
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}

constexpr float patternX = 754.0f;
constexpr float gapX = 375.0f;

// A point inside slot `index` of the grid row, clear of its number.
Point gridSlot (int index)
{
    // Slots sit six to a row, 53 apart. For example, index 4 gives (754 + 27 + 212 + 6, 29 + 6) =
    // (999, 35), and index 11 gives (754 + 27 + 265 + 6, 29 + 33 + 6) = (1052, 68).
    return { patternX + 27.0f + 53.0f * static_cast<float> (index % 6) + 6.0f,
             29.0f + (index < 6 ? 0.0f : 33.0f) + 6.0f };
}

class BottomPanelPictures : public testing::TestWithParam<float>
{
protected:
    // Saves the picture under the state and scale, checks that its width is 1126 times the scale
    // within one pixel, then tests each probe.
    void check (PluginEditor& editor, const juce::String& state, const std::vector<Probe>& probes)
    {
        const float scale = GetParam();
        const auto picture = pictureOfBottomPanel (editor);
        save (picture, "bottom-panel-" + state + "-" + juce::String (scale));
        EXPECT_NEAR (picture.getWidth(), 1126.0f * scale, 1.0f);

        for (const auto& probe : probes)
        {
            // Logical points are multiplied by the scale and truncated. For example, 270 × 0.55 =
            // 148.5 reads pixel 148.
            const auto pixel = picture.getPixelAt (static_cast<int> (probe.logical.x * scale),
                                                   static_cast<int> (probe.logical.y * scale));
            EXPECT_TRUE (closeTo (pixel, juce::Colour (probe.colour)))
                << state << " " << probe.what << ": " << pixel.toDisplayString (true) << " at scale " << scale;
        }
    }
};
} // namespace

TEST_P (BottomPanelPictures, ShowTheControlsInTheirStates)
{
    // The scale under test is written to the settings before the editor opens, so the editor opens
    // at that scale.
    EditorHarness harness (GetParam());
    auto& editor = harness.openAndSettle();
    auto& processor = harness.processor();
    auto& patterns = harness.mainPanel().getBottomPanel().getPatternPanel();

    // Patterns in use: pattern 5 selected, MIDI transposition on.
    clickNow (patterns.getPatternButton().slot (4));
    setParameter (processor, ParameterIndex::midiTranspose, 1.0f);
    // Pumps messages until the panel shows both changes, so the picture does not catch a state
    // from before they arrived.
    ASSERT_TRUE (pumpUntil ([&] { return patterns.getPatternButton().getCurrentIndex() == 4; }));
    ASSERT_TRUE (pumpUntil (
        [&]
        { return harness.mainPanel().getBottomPanel().getSeqCtrlPanel().getMidiTransposeButton().getToggleState(); }));
    check (editor, "patterns",
           { { gridSlot (4), 0xff737fbc, "selected slot" },
             { gridSlot (0), 0xff27282c, "other slot" },
             { gridSlot (11), 0xff27282c, "last slot" },
             { { 270.0f, 119.0f }, 0xff737fbc, "MIDI transposition on" },
             { { 2.0f, 73.0f }, 0xff1a1b1e, "clock cell" },
             { { 250.0f + 120.0f, 20.0f }, 0xff1a1b1e, "advance-mode cell" },
             { { gapX, 70.0f }, 0xff0d0d0d, "gap between the columns" },
             { { 400.0f, 70.0f }, 0xff1a1b1e, "scale column" },
             { { patternX + 322.0f, 119.0f }, 0xff232427, "export item, off" } });

    // Right after a generate click: the export item is still off.
    patterns.getGenerateButton().onClick();
    // No messages are pumped between the click and this picture, so it shows the panel as the
    // click left it.
    check (editor, "generating",
           { { { patternX + 322.0f, 119.0f }, 0xff232427, "export item, off" },
             { gridSlot (4), 0xff737fbc, "selected slot" } });
    // Once the MIDI file item is enabled, the export item is expected to turn from 0xff232427 to
    // 0xff27282c.
    ASSERT_TRUE (pumpUntil ([&] { return patterns.getMidiFileItem().isEnabled(); }));
    check (editor, "generated", { { { patternX + 322.0f, 119.0f }, 0xff27282c, "export item, on" } });

    // Every control at an extreme, the keyboard row shown.
    setParameter (processor, ParameterIndex::clockDivision, 13.0f);
    setParameter (processor, ParameterIndex::swing, -1.0f);
    setParameter (processor, ParameterIndex::octave, 4.0f);
    setParameter (processor, ParameterIndex::advanceMode, 2.0f);
    setParameter (processor, ParameterIndex::retrigger, 1.0f);
    // Transpose and the current pattern are set straight on the main tree rather than through
    // parameters.
    processor.mainTree.setProperty (StateKeys::transpose, 0.0, nullptr);
    processor.mainTree.setProperty (StateKeys::currentPattern, 11, nullptr);
    clickNow (patterns.getMidiSelectButton());
    patterns.getBarSizeSlider().setValue (7.0);
    ASSERT_TRUE (pumpUntil (
        [&]
        {
            // The advance-mode parameter was set to 2, and the box is expected to show id 3.
            return patterns.getPatternButton2().getCurrentIndex() == 11 && patterns.getRetrigButton().getToggleState()
                   && harness.mainPanel().getBottomPanel().getSeqCtrlPanel().getAdvanceModeBox().getSelectedId() == 3;
        }));
    check (editor, "extremes",
           { { { patternX + 42.0f + 252.0f + 17.0f, 28.0f + 34.0f + 29.0f }, 0xff737fbc, "key of pattern 12" },
             { { patternX + 42.0f + 17.0f, 28.0f + 34.0f + 29.0f }, 0xff27282c, "key of pattern 1" },
             { { patternX + 107.0f, 120.0f }, 0xff737fbc, "Retrig on" },
             { { patternX + 21.0f, 120.0f }, 0xff737fbc, "MIDI pattern select on" } });
}

// Test names come from the scale times 100, rounded: x55, x100 and x200.
INSTANTIATE_TEST_SUITE_P (Scales, BottomPanelPictures, testing::Values (0.55f, 1.0f, 2.0f),
                          [] (const testing::TestParamInfo<float>& info)
                          { return "x" + std::to_string (juce::roundToInt (info.param * 100.0f)); });
