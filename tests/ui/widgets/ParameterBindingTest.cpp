// Controls bound to host parameters: each of the user's gestures is one undo
// step, told to the host inside a change gesture; undo and redo set the value
// back the same way; changes that do not come from the control are recorded
// nowhere.
#include "ParameterBindings.h"
#include "PluginProcessor.h"
#include "PrivateHome.h"
#include "WidgetTestSupport.h"

namespace
{
// Counts the host's change gestures of one parameter.
struct GestureCounter : juce::AudioProcessorParameter::Listener
{
    // Value changes are ignored; the tests read values straight from the parameter and count only
    // gestures here.
    void parameterValueChanged (int, float) override { }
    // Each begin raises begun and each end raises ended, so balanced gestures leave the two counts
    // equal.
    void parameterGestureChanged (int, bool starting) override { (starting ? begun : ended)++; }

    int begun = 0, ended = 0;
};

// Each test gets a fresh processor and counts change gestures of its A_b parameter. Members are
// built in declaration order, so home exists before processor is constructed.
class ParameterBinding : public WidgetTest
{
protected:
    void SetUp() override
    {
        // Waits for the processor's timer to stop, then clears the history, so every canUndo check
        // in a test starts from an empty history. ASSERT_TRUE aborts the test if pumpUntil gives
        // up.
        ASSERT_TRUE (pumpUntil ([&] { return !processor.isTimerRunning (PluginProcessor::clearUndoHistoryTimer); }));
        undo().clearUndoHistory();
        // Added after the history is cleared and removed in TearDown, while processor and its
        // parameter still exist.
        swing().addListener (&gestures);
    }

    void TearDown() override { swing().removeListener (&gestures); }

    // The parameter is looked up by ID on each call and dereferenced unchecked, so "A_b" must
    // exist.
    juce::RangedAudioParameter& swing() { return *processor.parameters.getParameter ("A_b"); }
    juce::UndoManager& undo() { return processor.undoManager; }
    // Maps the normalised 0..1 value back into the parameter's own range, so tests compare plain
    // values.
    float plainSwing() { return swing().convertFrom0to1 (swing().getValue()); }

    const PrivateHome home;
    PluginProcessor processor;
    GestureCounter gestures;
};
} // namespace

TEST_F (ParameterBinding, ADragIsOneUndoStepAndUndoRedoTellTheHost)
{
    juce::Slider slider (juce::Slider::LinearVertical, juce::Slider::NoTextBox);
    slider.setSize (20, 200);
    UndoableSliderAttachment attachment (swing(), slider, undo());
    EXPECT_DOUBLE_EQ (slider.getValue(), 0.0);

    // Press at mid-height, drag up to y = 40 and release: on a vertical slider this raises the
    // value, and the whole sequence must give exactly one begin/end pair.
    slider.mouseDown (syntheticMouseEvent (slider, { 10.0f, 100.0f }, juce::ModifierKeys::leftButtonModifier));

    for (const float y : { 80.0f, 60.0f, 40.0f })
        slider.mouseDrag (syntheticMouseEvent (slider, { 10.0f, y }, juce::ModifierKeys::leftButtonModifier));

    slider.mouseUp (syntheticMouseEvent (slider, { 10.0f, 40.0f }, {}));
    const float dragged = plainSwing();
    EXPECT_GT (dragged, 0.2f);
    EXPECT_EQ (gestures.begun, 1);
    EXPECT_EQ (gestures.ended, 1);

    // A second gesture: a wheel turn.
    slider.mouseWheelMove (syntheticMouseEvent (slider, { 10.0f, 40.0f }, {}), { 0.0f, 0.5f, false, false, false });
    // The wheel turn is a second gesture, so it becomes its own undo step on top of the drag.
    const float turned = plainSwing();
    EXPECT_GT (turned, dragged);

    // Undo removes the wheel step first and then the drag step, returning the value to 0.
    ASSERT_TRUE (undo().undo());
    EXPECT_FLOAT_EQ (plainSwing(), dragged);
    ASSERT_TRUE (undo().undo());
    EXPECT_FLOAT_EQ (plainSwing(), 0.0f);
    EXPECT_FALSE (undo().canUndo()) << "one step per gesture";
    // The slider is moved asynchronously, so the test pumps messages until it shows 0.
    EXPECT_TRUE (pumpUntil ([&] { return slider.getValue() == 0.0; })) << "the slider follows";

    ASSERT_TRUE (undo().redo());
    EXPECT_FLOAT_EQ (plainSwing(), dragged);
    EXPECT_EQ (gestures.begun, gestures.ended);
    // 1 drag + 1 wheel + 2 undos + 1 redo = 5 begin/end pairs, so undo and redo also report to the
    // host as gestures.
    EXPECT_EQ (gestures.begun, 5) << "the drag, the wheel, two undos and a redo";
}

TEST_F (ParameterBinding, ChangesFromElsewhereMoveTheControlButAreNotRecorded)
{
    juce::Slider slider;
    UndoableSliderAttachment attachment (swing(), slider, undo());

    // The value is set on the parameter directly, not through the slider, so the attachment must
    // move the slider without recording a step.
    swing().setValueNotifyingHost (swing().convertTo0to1 (0.5f));
    // A second parameter is changed by index; this change must not be recorded either.
    processor.setParameterByIndex (ParameterIndex::firstSolo, 1.0f);
    EXPECT_TRUE (pumpUntil ([&] { return slider.getValue() == 0.5; }));
    // Called before the canUndo check, so any writes it makes to the tree are also shown to leave
    // no undo step.
    processor.parameters.copyState(); // the parameter state files its values in its tree

    EXPECT_FALSE (undo().canUndo());
    // No begin was counted, so changes that do not come from a control open no host gesture.
    EXPECT_EQ (gestures.begun, 0);
}

TEST_F (ParameterBinding, ButtonClicksAndComboChoicesAreOneStepEach)
{
    // Both parameters are looked up by ID and dereferenced unchecked.
    auto& retrigger = *processor.parameters.getParameter ("A_t");
    juce::ToggleButton button;
    UndoableButtonAttachment buttonAttachment (retrigger, button, undo());

    auto& advanceMode = *processor.parameters.getParameter ("A_d");
    juce::ComboBox box;
    // Item IDs start at 1, so the three items get IDs 1 to 3 and indices 0 to 2.
    box.addItemList ({ "Clock", "Gate", "Midi Trig" }, 1);
    UndoableComboBoxAttachment boxAttachment (advanceMode, box, undo());

    button.triggerClick();
    // The button's change is awaited with pumpUntil. The combo box below uses a synchronous
    // notification and is checked at once.
    ASSERT_TRUE (pumpUntil ([&] { return retrigger.getValue() > 0.5f; }));
    // Index 2 is the last of three items, which this parameter stores as normalised 1.0.
    box.setSelectedItemIndex (2, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (advanceMode.getValue(), 1.0f);

    // Undo reverses in reverse order: the combo step goes first, and retrigger stays on until the
    // second undo.
    ASSERT_TRUE (undo().undo());
    EXPECT_FLOAT_EQ (advanceMode.getValue(), 0.0f);
    EXPECT_GT (retrigger.getValue(), 0.5f);
    ASSERT_TRUE (undo().undo());
    EXPECT_LT (retrigger.getValue(), 0.5f);
    EXPECT_FALSE (undo().canUndo());
    // Both controls follow the undone values asynchronously and return to off and to index 0.
    EXPECT_TRUE (pumpUntil ([&] { return !button.getToggleState() && box.getSelectedItemIndex() == 0; }));
}
