// Binding controls to state-tree properties: creation without undo, undoable
// edits, the tree moving the control, and the default on double- and Alt-click.
#include "TreeBindings.h"
#include "WidgetTestSupport.h"

namespace
{
// The property key shared by the slider tests below.
const juce::Identifier stepValue ("C_A_i10");

// Each test builds its own tree and undo manager, so no state or history leaks between tests.
struct BoundTree
{
    juce::ValueTree tree { "maintree" };
    juce::UndoManager undo;
};
} // namespace

using TreeBinding = WidgetTest;

// A missing property is created from the default and stored as a double. This creation must leave
// the undo history empty, and the slider takes the 0..1 range.
TEST_F (TreeBinding, SliderCreatesAMissingPropertyWithoutAnUndoStep)
{
    BoundTree state;
    juce::Slider slider;
    attachSliderToTree (state.tree, &state.undo, stepValue, 0.26f, { 0.0, 1.0 }, slider);

    EXPECT_TRUE (state.tree.getProperty (stepValue).isDouble());
    // Compared against 0.26f widened to double, because the float default is stored as that
    // double, not as exactly 0.26.
    EXPECT_DOUBLE_EQ (static_cast<double> (state.tree.getProperty (stepValue)), static_cast<double> (0.26f));
    EXPECT_DOUBLE_EQ (slider.getValue(), static_cast<double> (0.26f));
    EXPECT_FALSE (state.undo.canUndo());
    EXPECT_EQ (slider.getMinimum(), 0.0);
    EXPECT_EQ (slider.getMaximum(), 1.0);
}

TEST_F (TreeBinding, SliderKeepsAStoredValueAndItsEditsAreUndoable)
{
    BoundTree state;
    // Writing with a null undo manager stores the value without recording it, so it acts as a
    // value already present before binding.
    state.tree.setProperty (stepValue, 0.7, nullptr);
    juce::Slider slider;
    attachSliderToTree (state.tree, &state.undo, stepValue, 0.26f, { 0.0, 1.0 }, slider);
    EXPECT_DOUBLE_EQ (slider.getValue(), 0.7);
    EXPECT_FALSE (state.undo.canUndo());

    // Opening a transaction makes the slider edit its own undoable step.
    state.undo.beginNewTransaction();
    slider.setValue (0.4);
    EXPECT_DOUBLE_EQ (static_cast<double> (state.tree.getProperty (stepValue)), 0.4);
    ASSERT_TRUE (state.undo.canUndo());

    state.undo.undo();
    EXPECT_DOUBLE_EQ (static_cast<double> (state.tree.getProperty (stepValue)), 0.7);
    // The slider follows the undone tree value asynchronously, hence the pumpUntil.
    EXPECT_TRUE (pumpUntil ([&] { return slider.getValue() == 0.7; })) << "the tree moves the slider";
}

// Both paths run on fresh state. Each must set the stored 0.9 back to the default 0.5 and record
// the change as undoable.
TEST_F (TreeBinding, DoubleClickAndAltClickReturnTheSliderToItsDefault)
{
    for (const bool altClick : { false, true })
    {
        BoundTree state;
        state.tree.setProperty (stepValue, 0.9, nullptr);
        juce::Slider slider (juce::Slider::LinearBarVertical, juce::Slider::NoTextBox);
        slider.setSize (56, 68);
        attachSliderToTree (state.tree, &state.undo, stepValue, 0.5f, { 0.0, 1.0 }, slider);

        state.undo.beginNewTransaction();

        if (altClick)
            slider.mouseDown (
                mouseEventAt (slider, juce::ModifierKeys::altModifier | juce::ModifierKeys::leftButtonModifier));
        else
            slider.mouseDoubleClick (mouseEventAt (slider, juce::ModifierKeys::leftButtonModifier, 2));

        EXPECT_DOUBLE_EQ (static_cast<double> (state.tree.getProperty (stepValue)), 0.5) << "alt " << altClick;
        EXPECT_TRUE (state.undo.canUndo()) << "alt " << altClick;
    }
}

// With no stored value, the binding creates the property as the int 1 (the first item's ID)
// without an undo step. With 3 stored, item 3 is selected.
TEST_F (TreeBinding, ComboBoxSelectsTheStoredIdAndCreatesOneWhenMissing)
{
    const juce::Identifier mode ("A_f");

    {
        BoundTree state;
        juce::ComboBox box;
        box.addItemList ({ "Clock", "Gate", "Midi Trig" }, 1);
        attachComboToTree (state.tree, &state.undo, mode, box);
        EXPECT_EQ (static_cast<int> (state.tree.getProperty (mode)), 1);
        EXPECT_TRUE (state.tree.getProperty (mode).isInt());
        EXPECT_EQ (box.getSelectedId(), 1);
        EXPECT_FALSE (state.undo.canUndo());
    }

    BoundTree state;
    state.tree.setProperty (mode, 3, nullptr);
    juce::ComboBox box;
    box.addItemList ({ "Clock", "Gate", "Midi Trig" }, 1);
    int changes = 0;
    // The box's own onChange callback is kept. The final check shows it still runs once the
    // binding is attached.
    box.onChange = [&changes] { ++changes; };
    attachComboToTree (state.tree, &state.undo, mode, box);
    EXPECT_EQ (box.getSelectedId(), 3);

    state.undo.beginNewTransaction();
    // The selection writes 2 into the tree, and undo restores 3. The box then follows
    // asynchronously.
    box.setSelectedId (2);
    EXPECT_EQ (static_cast<int> (state.tree.getProperty (mode)), 2);
    state.undo.undo();
    EXPECT_EQ (static_cast<int> (state.tree.getProperty (mode)), 3);
    EXPECT_TRUE (pumpUntil ([&] { return box.getSelectedId() == 3; }));
    EXPECT_GT (changes, 0);
}

// A missing button property is created as the int 0. A click toggles it to true as an undoable
// step. A tree change moves the toggle state without running onClick.
TEST_F (TreeBinding, ButtonTogglesThePropertyAndFollowsItWithoutClicking)
{
    const juce::Identifier lock ("C_A_j10");
    BoundTree state;
    juce::TextButton button;
    button.setClickingTogglesState (true);
    int clicks = 0;
    button.onClick = [&clicks] { ++clicks; };

    attachButtonToTree (state.tree, &state.undo, lock, button);
    EXPECT_TRUE (state.tree.getProperty (lock).isInt());
    EXPECT_EQ (static_cast<int> (state.tree.getProperty (lock)), 0);
    EXPECT_FALSE (state.undo.canUndo());

    state.undo.beginNewTransaction();
    button.triggerClick();
    // The click callback is awaited with pumpUntil before the property is read.
    EXPECT_TRUE (pumpUntil ([&] { return clicks == 1; }));
    EXPECT_TRUE (static_cast<bool> (state.tree.getProperty (lock)));
    EXPECT_TRUE (state.undo.canUndo());

    clicks = 0;
    state.tree.setProperty (lock, false, nullptr);
    EXPECT_TRUE (pumpUntil ([&] { return !button.getToggleState(); }));
    EXPECT_EQ (clicks, 0) << "a property change is no click";
}

// A value stored in another form than the control writes (text from a loaded
// document, an integer, a double) is the same value: binding the control and
// showing it records nothing to undo and keeps the stored form, while a real
// edit is still recorded.
TEST_F (TreeBinding, AStoredValueInAnotherFormIsNotRewritten)
{
    const juce::Identifier key ("Z_d");

    for (const juce::var& stored :
         { juce::var ("1.0"), juce::var ("1"), juce::var (1.0), juce::var (1), juce::var (true) })
    {
        SCOPED_TRACE (stored.toString());

        BoundTree comboState;
        comboState.tree.setProperty (key, stored, nullptr);
        juce::ComboBox box;
        box.addItem ("C", 1);
        box.addItem ("C#", 2);
        attachComboToTree (comboState.tree, &comboState.undo, key, box);
        EXPECT_EQ (box.getSelectedId(), 1);

        BoundTree sliderState;
        sliderState.tree.setProperty (key, stored, nullptr);
        juce::Slider slider;
        // The range 0 to 12 with a step of 1 lets the stored 1 show exactly as 1.0.
        attachSliderToTree (sliderState.tree, &sliderState.undo, key, 0.0f, { 0.0, 12.0, 1.0 }, slider);

        BoundTree buttonState;
        buttonState.tree.setProperty (key, stored, nullptr);
        juce::ToggleButton button;
        attachButtonToTree (buttonState.tree, &buttonState.undo, key, button);
        EXPECT_TRUE (button.getToggleState());

        // The slider shows the stored value asynchronously, so it is awaited once the three
        // bindings exist.
        EXPECT_TRUE (pumpUntil ([&] { return slider.getValue() == 1.0; }));

        for (auto* state : { &comboState, &sliderState, &buttonState })
        {
            EXPECT_FALSE (state->undo.canUndo());
            // equalsWithSameType also compares the var's type, so a value rewritten in another
            // form would fail here.
            EXPECT_TRUE (state->tree.getProperty (key).equalsWithSameType (stored));
        }

        // (A tree compares a stored switch with any number by its truth.)
        if (!stored.isBool())
        {
            // A real selection change must still be recorded even though showing the stored value
            // was not.
            comboState.undo.beginNewTransaction();
            box.setSelectedId (2);
            EXPECT_TRUE (comboState.undo.canUndo()) << "an edit is still recorded";
        }
    }
}
