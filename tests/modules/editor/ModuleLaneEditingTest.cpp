// A user editing steps in each module's hosted editor with real pointer
// events: a drag across a GATE row and one across a PITCH row, a click on a
// lane letter that mutes the lane, a value changed in a lane menu. The state
// chunk the host reads and the notes the module plays show each edit, and the
// top bar's undo takes the last one back.
#include "HostThreadRecorder.h"
#include "LaneEditingPoints.h"
#include "LaneSwitchViews.h"

namespace
{
using namespace LaneEditingPoints;

double stepInState (HostedEditor& editor, const char* key)
{
    return editor.treeProperty (key).getDoubleValue();
}

// The notes the module plays over one 16-step bar at 120 BPM.
std::vector<int> notesOfLaneA (HostedEditor& editor, int& count)
{
    auto onsets = editor.stepsPlayedInOneBar();
    count = (int) onsets.size();
    return onsets;
}

class LaneEditing : public testing::TestWithParam<ModuleFormat>
{
};
} // namespace

TEST_P (LaneEditing, DragsMuteAndALaneMenuChangeReachTheStateAndTheNotes)
{
    HostedEditor editor (GetParam());
    ASSERT_TRUE (editor.isOpen());
    ASSERT_TRUE (HostedEditor::movePointerAway());
    ASSERT_TRUE (waitForLaneRows (editor));

    // A drag across four GATE cells of lane A switches all four on.
    ASSERT_TRUE (editor.dragAlong ({ gateCell (0, 0), gateCell (0, 1), gateCell (0, 2), gateCell (0, 3) }));
    ASSERT_TRUE (HostedEditor::waitUntil ([&] { return stepInState (editor, "B_A_i13") > 0.5; }));

    for (const char* key : { "B_A_i10", "B_A_i11", "B_A_i12" })
        EXPECT_GT (stepInState (editor, key), 0.5) << key;

    EXPECT_LT (stepInState (editor, "B_A_i14"), 0.5);

    int count = 0;
    const auto onsets = notesOfLaneA (editor, count);
    EXPECT_EQ (count, 4) << "four gates, four notes";

    // A drag across the PITCH row draws a falling line.
    ASSERT_TRUE (editor.dragAlong (
        { pitchCell (0, 0, 0.05f), pitchCell (0, 1, 0.35f), pitchCell (0, 2, 0.65f), pitchCell (0, 3, 0.95f) }));
    ASSERT_TRUE (HostedEditor::waitUntil ([&] { return stepInState (editor, "C_A_i13") < 0.2; }));
    EXPECT_GT (stepInState (editor, "C_A_i10"), 0.8);
    EXPECT_GT (stepInState (editor, "C_A_i11"), stepInState (editor, "C_A_i12"));

    // The lane letter mutes the lane: the module plays nothing of it.
    ASSERT_TRUE (editor.clickAt (gateLetter (0)));
    ASSERT_TRUE (HostedEditor::waitUntil ([&] { return editor.parameterInState ("A_l") > 0.5; }));
    notesOfLaneA (editor, count); // the bar in which the mute arrives
    notesOfLaneA (editor, count);
    EXPECT_EQ (count, 0);
    ASSERT_TRUE (editor.clickAt (gateLetter (0)));
    ASSERT_TRUE (HostedEditor::waitUntil ([&] { return editor.parameterInState ("A_l") < 0.5; }));

    // The lane menu: a drag down on its Density box lowers the lane's
    // randomisation probability.
    ASSERT_TRUE (editor.clickAt (gateMenuButton (0)));
    std::optional<juce::Rectangle<int>> panel;
    ASSERT_TRUE (editor.waitForPicture ([&] (const juce::Image& shown)
                                        { return (panel = menuPanelIn (shown, 1.0f)).has_value(); }));
    // The picture is at scale 1: its pixels are logical units.
    const auto density = densityBoxOf (*panel);
    ASSERT_TRUE (editor.dragAlong ({ density, density.translated (0.0f, 20.0f), density.translated (0.0f, 60.0f) }));
    ASSERT_TRUE (HostedEditor::waitUntil ([&] { return editor.parameterInState ("B_A_a") < 0.99; }));

    // The top bar's undo takes the menu's change back.
    ASSERT_TRUE (HostedEditor::movePointerAway());
    ASSERT_TRUE (editor.clickAt ({ 300.0f, 24.0f })); // dismisses the menu
    ASSERT_TRUE (clickUndo (editor));
    EXPECT_TRUE (HostedEditor::waitUntil ([&] { return editor.parameterInState ("B_A_a") > 0.99; }));
}

// With the editor open, the host's run loop drives the plug-in's message
// thread: the lane letters' gestures and a state loaded meanwhile reach the
// host on its own thread, and nothing reaches it from a thread it did not make.
TEST_P (LaneEditing, LaneLetterGesturesReachTheHostOnItsOwnThread)
{
    HostedEditor editor (GetParam());
    ASSERT_TRUE (editor.isOpen());
    ASSERT_TRUE (HostedEditor::movePointerAway());
    ASSERT_TRUE (waitForLaneRows (editor));
    HostThreadRecorder recorder (editor.plugin());
    const auto muteA = [&] { return LaneSwitchViews::hostView (editor.plugin())[0]; };

    ASSERT_TRUE (editor.clickAt (gateLetter (0)));
    EXPECT_TRUE (HostedEditor::waitUntil ([&] { return muteA() == 1 && editor.parameterInState ("A_l") > 0.5; }));

    StateDocument state;
    state.parameter ("A_l", 0.0).parameter ("A_p", 1.0);
    editor.loadState (state);
    EXPECT_TRUE (HostedEditor::waitUntil ([&] { return muteA() == 0; }));

    ASSERT_TRUE (editor.clickAt (gateLetter (0)));
    EXPECT_TRUE (
        HostedEditor::waitUntil ([&] { return muteA() == 1 && LaneSwitchViews::hostView (editor.plugin())[4] == 0; }))
        << "the letter's mute clears every solo";

    EXPECT_GT (recorder.callsReceived(), 0);
    EXPECT_EQ (recorder.callsFromOtherThreads(), 0) << recorder.firstCallFromAnotherThread();
}

INSTANTIATE_TEST_SUITE_P (BuiltModules, LaneEditing, testing::ValuesIn (builtModules()), formatName);
