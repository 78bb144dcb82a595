#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

// Ties a control to a host parameter as the framework's parameter attachments
// do (the control follows the parameter from wherever it changes; the user's
// edits reach the host inside change gestures), and records each of the
// user's gestures in the undo manager as one undo step of its own: a drag, a
// wheel turn, a double-click, a click, a choice. Undo and redo set the
// parameter back inside a change gesture, as the user's edit did. Changes that
// do not come from the control (the host's automation, a load) are recorded
// nowhere.

// The user's edits of one parameter, in plain values of its range.
class UndoableParameterEdits
{
public:
    UndoableParameterEdits (juce::RangedAudioParameter& parameter, juce::UndoManager& undoManager);
    // A gesture still open ends (and is recorded) here.
    ~UndoableParameterEdits();

    // Opens a new undo step and the host's change gesture.
    void beginGesture();
    // Outside a gesture the change is a whole gesture of its own.
    void setValueAsPartOfGesture (float plainValue);
    // Ends the host's gesture and records the change, if any, as the step.
    void endGesture();
    void setValueAsCompleteGesture (float plainValue);

private:
    juce::RangedAudioParameter& parameter;
    juce::UndoManager& undoManager;
    std::optional<float> valueAtGestureStart; // normalised

    JUCE_DECLARE_NON_COPYABLE (UndoableParameterEdits)
};

class UndoableSliderAttachment : private juce::Slider::Listener
{
public:
    // The slider takes the parameter's range and texts; a double-click or an
    // Alt-click returns it to the parameter's default.
    UndoableSliderAttachment (juce::RangedAudioParameter& parameter, juce::Slider& slider,
                              juce::UndoManager& undoManager);
    ~UndoableSliderAttachment() override;

private:
    void setValue (float plainValue);
    void sliderValueChanged (juce::Slider*) override;
    void sliderDragStarted (juce::Slider*) override { edits.beginGesture(); }
    void sliderDragEnded (juce::Slider*) override { edits.endGesture(); }

    juce::Slider& slider;
    UndoableParameterEdits edits;
    juce::ParameterAttachment follower;
    bool ignoreCallbacks = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UndoableSliderAttachment)
};

// The button's toggle state is the parameter, on above 0.5.
class UndoableButtonAttachment : private juce::Button::Listener
{
public:
    UndoableButtonAttachment (juce::RangedAudioParameter& parameter, juce::Button& button,
                              juce::UndoManager& undoManager);
    ~UndoableButtonAttachment() override;

private:
    void setValue (float plainValue);
    void buttonClicked (juce::Button*) override;

    juce::Button& button;
    UndoableParameterEdits edits;
    juce::ParameterAttachment follower;
    bool ignoreCallbacks = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UndoableButtonAttachment)
};

// The box's items spread evenly over the parameter's normalised range.
class UndoableComboBoxAttachment : private juce::ComboBox::Listener
{
public:
    UndoableComboBoxAttachment (juce::RangedAudioParameter& parameter, juce::ComboBox& box,
                                juce::UndoManager& undoManager);
    ~UndoableComboBoxAttachment() override;

private:
    void setValue (float plainValue);
    void comboBoxChanged (juce::ComboBox*) override;

    juce::ComboBox& box;
    juce::RangedAudioParameter& parameter;
    UndoableParameterEdits edits;
    juce::ParameterAttachment follower;
    bool ignoreCallbacks = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UndoableComboBoxAttachment)
};
