// The wheel on the boxes of each module's hosted editor, with real notches
// through the X server: one notch towards the user and one away move ADV MODE,
// OCTAVE, TRANSPOSE and a lane's Step Size box exactly one item each way. The
// values are read back from the instance's state.
#include "HostedEditor.h"

namespace
{
using Point = juce::Point<float>;

struct WheelBox
{
    const char* name;
    Point centre;
    std::function<double (HostedEditor&)> value;
    double atRest;
    // One notch towards the user moves the box this way: down the list of a
    // combo box, down the range of a value box.
    double oneNotchTowards;
};

float bottomPanelTop()
{
    return static_cast<float> (ExpectedLayout::bottomPanelTop (0));
}

std::vector<WheelBox> wheelBoxes()
{
    return {
        { "ADV MODE",
          { 8.0f + 266.0f + 46.0f, bottomPanelTop() + 37.0f + 12.0f },
          [] (HostedEditor& editor) { return editor.parameterInState ("A_d"); },
          0.0,
          1.0 },
        { "OCTAVE",
          { 8.0f + 4.0f + 58.0f, bottomPanelTop() + 104.0f + 21.0f },
          [] (HostedEditor& editor) { return editor.parameterInState ("A_c"); },
          2.0,
          1.0 },
        { "TRANSPOSE",
          { 8.0f + 129.0f + 52.0f, bottomPanelTop() + 104.0f + 21.0f },
          [] (HostedEditor& editor) { return editor.treeProperty ("A_i").getDoubleValue(); },
          12.0,
          11.0 },
        { "Step Size of GATE lane A",
          { 8.0f + 1009.0f + 24.0f, 48.0f + 33.0f + 26.0f },
          [] (HostedEditor& editor) { return editor.treeProperty ("B_A_h").getDoubleValue(); },
          15.0,
          14.0 },
    };
}

class WheelStep : public testing::TestWithParam<ModuleFormat>
{
protected:
    // The editor at its natural size showing its lane rows, the pointer away.
    std::unique_ptr<HostedEditor> openSettled()
    {
        auto editor = std::make_unique<HostedEditor> (GetParam(), 1.0f);
        EXPECT_TRUE (editor->isOpen());
        EXPECT_TRUE (HostedEditor::movePointerAway());
        EXPECT_TRUE (HostedEditor::waitUntil (
            [&]
            {
                const auto shown = editor->capture();
                return shown.has_value() && shown->getHeight() == 921
                       && pixelAt (*shown, 1.0f, { 12.0f, 48.0f + 33.0f + 45.0f }) == EditorColours::section;
            }));
        return editor;
    }
};
} // namespace

TEST_P (WheelStep, OneNotchMovesEachBoxOneItemBothWays)
{
    auto editor = openSettled();

    for (const auto& box : wheelBoxes())
    {
        SCOPED_TRACE (box.name);
        ASSERT_EQ (box.value (*editor), box.atRest);

        ASSERT_TRUE (editor->wheelDownAt (box.centre));
        double value = box.atRest;
        EXPECT_TRUE (HostedEditor::waitUntil ([&] { return (value = box.value (*editor)) != box.atRest; }))
            << "one notch towards the user";
        EXPECT_EQ (value, box.oneNotchTowards);

        ASSERT_TRUE (editor->wheelUpAt (box.centre));
        EXPECT_TRUE (HostedEditor::waitUntil ([&] { return (value = box.value (*editor)) != box.oneNotchTowards; }))
            << "one notch away from the user";
        EXPECT_EQ (value, box.atRest);
    }
}

INSTANTIATE_TEST_SUITE_P (BuiltModules, WheelStep, testing::ValuesIn (builtModules()), formatName);
