// One user action, one undo step, in each module's hosted editor operated with
// real pointer and key events: a mute, a lane menu's drag, the solo gestures
// and a step-size flag drag each come back with one click on the top bar's
// undo, and that click takes back nothing else.
#include "LaneEditingPoints.h"

namespace
{
using namespace LaneEditingPoints;

double treeValue (HostedEditor& editor, const char* key)
{
    return editor.treeProperty (key).getDoubleValue();
}

// The four lanes' mutes, then their solos, as the state holds them.
std::array<int, 8> laneSwitches (HostedEditor& editor)
{
    std::array<int, 8> switches {};
    const char* ids[] = { "A_l", "A_m", "A_n", "A_o", "A_p", "A_q", "A_r", "A_s" };

    for (size_t i = 0; i < switches.size(); ++i)
        switches[i] = editor.parameterInState (ids[i]) > 0.5 ? 1 : 0;

    return switches;
}

std::string text (const std::array<int, 8>& switches)
{
    std::string result;

    for (const auto value : switches)
        result += value != 0 ? '1' : '0';

    return result;
}

class UndoSteps : public testing::TestWithParam<ModuleFormat>
{
protected:
    void SetUp() override
    {
        editor = std::make_unique<HostedEditor> (GetParam());
        ASSERT_TRUE (editor->isOpen());
        ASSERT_TRUE (HostedEditor::movePointerAway());
        ASSERT_TRUE (editor->waitForPicture (
            [&] (const juce::Image& shown) {
                return pixelAt (shown, 1.0f, { 12.0f, 48.0f + 33.0f + 45.0f }) == EditorColours::section;
            }));
    }

    void TearDown() override { editor.reset(); }

    // Clicks a GATE cell that is off and waits until the state holds it on.
    void switchGateCellOn (int lane, int step, const char* key)
    {
        ASSERT_LT (treeValue (*editor, key), 0.5) << key;
        ASSERT_TRUE (editor->clickAt (gateCell (lane, step)));
        ASSERT_TRUE (HostedEditor::waitUntil ([&] { return treeValue (*editor, key) > 0.5; })) << key;
    }

    // Clicks the top bar's undo and waits until the step it takes back is gone.
    void undoUntil (const std::function<bool()>& undone)
    {
        ASSERT_TRUE (clickUndo (*editor));
        ASSERT_TRUE (HostedEditor::waitUntil (undone));
    }

    bool waitForSwitches (const char* expected)
    {
        return HostedEditor::waitUntil ([&] { return text (laneSwitches (*editor)) == expected; });
    }

    bool xdotool (std::initializer_list<juce::String> arguments)
    {
        juce::StringArray steps;

        for (const auto& argument : arguments)
            steps.add (argument);

        return HostedEditor::xdotool (steps);
    }

    juce::String at (Point logical) const
    {
        const auto point = editor->screenPoint (logical);
        return juce::String (point.x) + " " + juce::String (point.y);
    }

    std::unique_ptr<HostedEditor> editor;
};
} // namespace

// A mute, then a click on a gate cell: undo takes back the cell, and only the
// next undo the mute.
TEST_P (UndoSteps, AMuteIsAStepOfItsOwn)
{
    ASSERT_TRUE (editor->clickAt (gateLetter (0)));
    ASSERT_TRUE (waitForSwitches ("10000000"));
    switchGateCellOn (1, 3, "B_B_i13");

    undoUntil ([&] { return treeValue (*editor, "B_B_i13") < 0.5; });
    EXPECT_EQ (text (laneSwitches (*editor)), "10000000") << "the mute stays";

    undoUntil ([&] { return text (laneSwitches (*editor)) == "00000000"; });
}

// A drag on a lane menu's Density box, the menu closed with Escape, then a
// click on a gate cell: undo takes back the cell, the next one the drag.
TEST_P (UndoSteps, ALaneMenuDragIsAStepOfItsOwn)
{
    ASSERT_TRUE (editor->clickAt (gateMenuButton (0)));
    std::optional<juce::Rectangle<int>> panel;
    ASSERT_TRUE (editor->waitForPicture ([&] (const juce::Image& shown)
                                         { return (panel = menuPanelIn (shown, 1.0f)).has_value(); }));
    const auto density = densityBoxOf (*panel);
    ASSERT_TRUE (editor->dragAlong ({ density, density.translated (0.0f, 20.0f), density.translated (0.0f, 60.0f) }));
    ASSERT_TRUE (HostedEditor::waitUntil ([&] { return editor->parameterInState ("B_A_a") < 0.99; }));
    const auto dragged = editor->parameterInState ("B_A_a");

    ASSERT_TRUE (xdotool ({ "key", "Escape" }));
    ASSERT_TRUE (
        editor->waitForPicture ([&] (const juce::Image& shown) { return !menuPanelIn (shown, 1.0f).has_value(); }));
    switchGateCellOn (0, 1, "B_A_i11");

    undoUntil ([&] { return treeValue (*editor, "B_A_i11") < 0.5; });
    EXPECT_DOUBLE_EQ (editor->parameterInState ("B_A_a"), dragged) << "the drag stays";

    undoUntil ([&] { return editor->parameterInState ("B_A_a") > 0.99; });
}

// Alt-click B solos it, a second Alt-click clears every mute and solo; after a
// click on a gate cell, each undo restores one of the combinations the user had.
TEST_P (UndoSteps, EachSoloGestureComesBackWhole)
{
    ASSERT_TRUE (xdotool ({ "mousemove", at (gateLetter (1)), "keydown", "alt", "click", "1", "keyup", "alt" }));
    ASSERT_TRUE (waitForSwitches ("10110100"));
    ASSERT_TRUE (xdotool ({ "mousemove", at (gateLetter (1)), "keydown", "alt", "click", "1", "keyup", "alt" }));
    ASSERT_TRUE (waitForSwitches ("00000000"));
    switchGateCellOn (2, 5, "B_C_i15");

    undoUntil ([&] { return treeValue (*editor, "B_C_i15") < 0.5; });
    EXPECT_EQ (text (laneSwitches (*editor)), "00000000") << "no lane muted without a solo";

    undoUntil ([&] { return text (laneSwitches (*editor)) == "10110100"; });
    undoUntil ([&] { return text (laneSwitches (*editor)) == "00000000"; });
}

// A Shift drag of lane A's step-size flag from the last cell to the eighth
// gives all four GATE lanes eight steps; one undo gives all four their sixteen.
TEST_P (UndoSteps, AShiftFlagDragIsOneStepForAllFourLanes)
{
    const char* lengths[] = { "B_A_h", "B_B_h", "B_C_h", "B_D_h" };
    const auto allLengthsAre = [&] (double expected)
    {
        for (const auto* key : lengths)
            if (treeValue (*editor, key) != expected)
                return false;

        return true;
    };

    ASSERT_TRUE (HostedEditor::waitUntil ([&] { return allLengthsAre (15.0); }));

    // Hovering the row shows the flag on the corner of its last cell.
    const Point flag { 8.0f + 96.0f + 57.0f * 15.0f + 45.0f + 6.0f, 48.0f + 33.0f + 5.0f };
    ASSERT_TRUE (editor->pointAt (gateCell (0, 14)));
    ASSERT_TRUE (editor->waitForPicture (
        [&] (const juce::Image& shown)
        { return pixelAt (shown, editor->scale(), flag.translated (3.0f, -3.0f)) != EditorColours::section; }));

    // Shift and the button are held until the lengths have arrived, as a user
    // holds them until the drag is done.
    ASSERT_TRUE (
        xdotool ({ "mousemove", at (flag), "keydown", "shift", "mousedown", "1", "mousemove", at ({ 900.0f, flag.y }),
                   "mousemove", at ({ 700.0f, flag.y }), "mousemove", at ({ 537.0f, flag.y }) }));
    const bool spread = HostedEditor::waitUntil ([&] { return allLengthsAre (7.0); });
    ASSERT_TRUE (xdotool ({ "mouseup", "1", "keyup", "shift" }));
    ASSERT_TRUE (spread) << treeValue (*editor, lengths[0]) << " " << treeValue (*editor, lengths[1]);

    ASSERT_TRUE (HostedEditor::movePointerAway());
    undoUntil ([&] { return allLengthsAre (15.0); });
}

INSTANTIATE_TEST_SUITE_P (BuiltModules, UndoSteps, testing::ValuesIn (builtModules()), formatName);
