/*
 * Lets a control edit a host parameter so that each finished user gesture becomes one undoable
 * action, and attaches a slider, button or combo box through that mechanism. Each attachment's
 * follower pushes parameter changes into its control while ignoreCallbacks is set, so those
 * updates are not taken as user edits. The control's listener callbacks route real edits into
 * UndoableParameterEdits. A gesture is opened by beginGesture, takes any number of value sets, and
 * is closed by endGesture, which records a single action only if the normalised value moved.
 */
#include "ParameterBindings.h"

#include <utility>

namespace
{
// One gesture's change of a parameter, made before it is recorded: the first
// perform only files it. Undo and redo set the value inside a change gesture,
// as the user's edit did.
class ParameterEditAction : public juce::UndoableAction
{
public:
    ParameterEditAction (juce::RangedAudioParameter& edited, float before, float after)
        : parameter (edited), valueBefore (before), valueAfter (after)
    {
    }

    bool perform() override
    {
        // The action is filed after its value is already set, so the first perform (from
        // UndoManager::perform) only clears the flag. Later performs, which are redos, apply
        // valueAfter.
        if (!std::exchange (alreadyApplied, false))
            apply (valueAfter);

        return true;
    }

    bool undo() override
    {
        apply (valueBefore);
        return true;
    }

    // Each action counts as one unit toward the undo manager's size limit.
    int getSizeInUnits() override { return 1; }

private:
    void apply (float normalisedValue)
    {
        // The bracket makes the host see an undo or redo as one discrete edit.
        parameter.beginChangeGesture();
        parameter.setValueNotifyingHost (normalisedValue);
        parameter.endChangeGesture();
    }

    juce::RangedAudioParameter& parameter;
    const float valueBefore, valueAfter;
    bool alreadyApplied = true;
};
} // namespace

UndoableParameterEdits::UndoableParameterEdits (juce::RangedAudioParameter& edited, juce::UndoManager& undo)
    : parameter (edited), undoManager (undo)
{
}

UndoableParameterEdits::~UndoableParameterEdits()
{
    // A gesture still open when the attachment goes away closes the host's gesture and is
    // recorded.
    endGesture();
}

void UndoableParameterEdits::beginGesture()
{
    // A second begin without an end first closes and records the earlier gesture, so host gestures
    // never nest.
    if (valueAtGestureStart.has_value())
        endGesture();

    // The new transaction makes this gesture its own undo step.
    undoManager.beginNewTransaction();
    valueAtGestureStart = parameter.getValue();
    parameter.beginChangeGesture();
}

void UndoableParameterEdits::setValueAsPartOfGesture (float plainValue)
{
    // A change that arrives with no gesture open becomes a whole gesture of its own.
    if (!valueAtGestureStart.has_value())
    {
        setValueAsCompleteGesture (plainValue);
        return;
    }

    const auto normalised = parameter.convertTo0to1 (plainValue);

    // An unchanged value sends the host nothing.
    if (!juce::approximatelyEqual (parameter.getValue(), normalised))
        parameter.setValueNotifyingHost (normalised);
}

void UndoableParameterEdits::endGesture()
{
    if (!valueAtGestureStart.has_value())
        return;

    const float before = *valueAtGestureStart;
    // Cleared before anything else, so a re-entrant endGesture returns at once.
    valueAtGestureStart.reset();
    parameter.endChangeGesture();
    const float after = parameter.getValue();

    // Nothing is recorded for an unmoved value, such as a click without a drag, or during an undo
    // or redo, so changes that an undo causes add no steps.
    if (!juce::approximatelyEqual (before, after) && !undoManager.isPerformingUndoRedo())
        undoManager.perform (new ParameterEditAction (parameter, before, after));
}

void UndoableParameterEdits::setValueAsCompleteGesture (float plainValue)
{
    // Returning early avoids opening an empty transaction, for example when the user picks the
    // item already selected.
    if (juce::approximatelyEqual (parameter.getValue(), parameter.convertTo0to1 (plainValue)))
        return;

    beginGesture();
    setValueAsPartOfGesture (plainValue);
    endGesture();
}

//==============================================================================
namespace
{
// The slider's range in the parameter's own mapping, as the framework's slider
// attachment sets it.
juce::NormalisableRange<double> sliderRangeOf (const juce::RangedAudioParameter& parameter)
{
    // Each lambda works on a copy of the parameter's range with its bounds reset to the slider's
    // start and end. The parameter's own mapping and snapping therefore serve the slider in
    // doubles.
    auto range = parameter.getNormalisableRange();

    auto from0To1 = [range] (double start, double end, double normalised) mutable
    {
        range.start = static_cast<float> (start);
        range.end = static_cast<float> (end);
        return static_cast<double> (range.convertFrom0to1 (static_cast<float> (normalised)));
    };

    auto to0To1 = [range] (double start, double end, double value) mutable
    {
        range.start = static_cast<float> (start);
        range.end = static_cast<float> (end);
        return static_cast<double> (range.convertTo0to1 (static_cast<float> (value)));
    };

    auto snap = [range] (double start, double end, double value) mutable
    {
        range.start = static_cast<float> (start);
        range.end = static_cast<float> (end);
        return static_cast<double> (range.snapToLegalValue (static_cast<float> (value)));
    };

    juce::NormalisableRange<double> result { static_cast<double> (range.start), static_cast<double> (range.end),
                                             std::move (from0To1), std::move (to0To1), std::move (snap) };
    // Interval and skew are copied so the slider steps and skews as the parameter does.
    result.interval = range.interval;
    result.skew = range.skew;
    result.symmetricSkew = range.symmetricSkew;
    return result;
}
} // namespace

UndoableSliderAttachment::UndoableSliderAttachment (juce::RangedAudioParameter& parameter, juce::Slider& s,
                                                    juce::UndoManager& undoManager)
    : slider (s), edits (parameter, undoManager), follower (
                                                      parameter, [this] (float value) { setValue (value); }, nullptr)
{
    // Text conversion goes through the parameter's text functions and returns plain values.
    slider.valueFromTextFunction = [&parameter] (const juce::String& text)
    { return static_cast<double> (parameter.convertFrom0to1 (parameter.getValueForText (text))); };
    slider.textFromValueFunction = [&parameter] (double value)
    { return parameter.getText (parameter.convertTo0to1 (static_cast<float> (value)), 0); };
    // The default is converted to a plain value because the slider works in plain units.
    slider.setDoubleClickReturnValue (true, parameter.convertFrom0to1 (parameter.getDefaultValue()));
    slider.setNormalisableRange (sliderRangeOf (parameter));

    // The initial sync and valueChanged both run before the listener is added, so neither reaches
    // edits.
    follower.sendInitialUpdate();
    slider.valueChanged();
    slider.addListener (this);
}

UndoableSliderAttachment::~UndoableSliderAttachment()
{
    slider.removeListener (this);
}

void UndoableSliderAttachment::setValue (float plainValue)
{
    // ScopedValueSetter restores the previous flag on return, after the synchronous notification.
    const juce::ScopedValueSetter<bool> ignore (ignoreCallbacks, true);
    slider.setValue (plainValue, juce::sendNotificationSync);
}

void UndoableSliderAttachment::sliderValueChanged (juce::Slider*)
{
    // Within a drag these values join the open gesture; otherwise each one becomes its own
    // gesture.
    if (!ignoreCallbacks)
        edits.setValueAsPartOfGesture (static_cast<float> (slider.getValue()));
}

//==============================================================================
UndoableButtonAttachment::UndoableButtonAttachment (juce::RangedAudioParameter& parameter, juce::Button& b,
                                                    juce::UndoManager& undoManager)
    : button (b), edits (parameter, undoManager), follower (
                                                      parameter, [this] (float value) { setValue (value); }, nullptr)
{
    follower.sendInitialUpdate();
    button.addListener (this);
}

UndoableButtonAttachment::~UndoableButtonAttachment()
{
    button.removeListener (this);
}

void UndoableButtonAttachment::setValue (float plainValue)
{
    const juce::ScopedValueSetter<bool> ignore (ignoreCallbacks, true);
    // The value is plain: at or above 0.5 is on.
    button.setToggleState (plainValue >= 0.5f, juce::sendNotificationSync);
}

void UndoableButtonAttachment::buttonClicked (juce::Button*)
{
    // Records the toggle state read after the click, as 1 or 0, as one complete gesture.
    if (!ignoreCallbacks)
        edits.setValueAsCompleteGesture (button.getToggleState() ? 1.0f : 0.0f);
}

//==============================================================================
UndoableComboBoxAttachment::UndoableComboBoxAttachment (juce::RangedAudioParameter& bound, juce::ComboBox& b,
                                                        juce::UndoManager& undoManager)
    : box (b), parameter (bound), edits (bound, undoManager),
      follower (
          bound, [this] (float value) { setValue (value); }, nullptr)
{
    follower.sendInitialUpdate();
    box.addListener (this);
}

UndoableComboBoxAttachment::~UndoableComboBoxAttachment()
{
    box.removeListener (this);
}

void UndoableComboBoxAttachment::setValue (float plainValue)
{
    const auto normalised = parameter.convertTo0to1 (plainValue);
    // With 5 items, normalised 0.6 gives round(2.4) = 2.
    const auto index = juce::roundToInt (normalised * static_cast<float> (box.getNumItems() - 1));

    // Skipping an unchanged index avoids a redundant change notification.
    if (index == box.getSelectedItemIndex())
        return;

    const juce::ScopedValueSetter<bool> ignore (ignoreCallbacks, true);
    box.setSelectedItemIndex (index, juce::sendNotificationSync);
}

void UndoableComboBoxAttachment::comboBoxChanged (juce::ComboBox*)
{
    if (ignoreCallbacks)
        return;

    const auto items = box.getNumItems();
    const auto selected = static_cast<float> (box.getSelectedItemIndex());
    // Item 2 of 5 gives 0.5. A box with a single item always gives 0.
    const auto normalised = items > 1 ? selected / static_cast<float> (items - 1) : 0.0f;
    // Converted back to a plain value, the unit that edits takes.
    edits.setValueAsCompleteGesture (parameter.convertFrom0to1 (normalised));
}
