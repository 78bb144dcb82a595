#pragma once

#include "SharedLooks.h"
#include "SnapButtonBase.h"

#include <array>

// The twelve pattern slots in one radio group, kept in step with the current
// pattern "Y_a" through a hidden slider bound to it. A left click on a slot
// selects its pattern as one undoable edit; a change of "Y_a" from anywhere
// else (the other row, MIDI pattern select, undo, a preset) moves the
// selection 100 ms later. A slot dragged within the row is dropped onto
// another slot of the row. The two rows differ only in look and arrangement.
class PatternRow : public juce::Component,
                   public juce::DragAndDropContainer,
                   public juce::Slider::Listener,
                   public juce::Button::Listener,
                   public juce::Value::Listener,
                   public juce::MultiTimer
{
public:
    static constexpr int numSlots = 12;
    static constexpr int radioGroup = 1000;
    static constexpr int selectionTimer = 0;
    static constexpr int selectionDelayMs = 100;
    static constexpr juce::uint32 slotOn = 0xff737fbc;
    static constexpr juce::uint32 slotOff = 0xff27282c;
    static constexpr juce::uint32 slotTextOff = 0xb2ffffff;
    static constexpr juce::uint32 slotTextOn = 0xff1a1b1e;
    static constexpr float slotOnBrighten = 0.19f;
    static constexpr float slotOffBrighten = 0.07f;

    ~PatternRow() override;

    // Binds the row to "Y_a" (created as 0 without undo when missing) and shows
    // the current pattern.
    void bindToCurrentPattern (juce::ValueTree& mainTree, juce::UndoManager& undoManager);

    void sliderValueChanged (juce::Slider* slider) override;
    void buttonClicked (juce::Button* button) override;
    void valueChanged (juce::Value& value) override;
    void timerCallback (int timerId) override;

    SnapButtonBase& slot (int index) { return slots[static_cast<size_t> (index)]; }
    int getCurrentIndex() const noexcept { return currentIndex; }
    juce::Slider& getSelectionSlider() noexcept { return selectionSlider; }

protected:
    PatternRow();
    // The derived row's look for every slot; nullptr before the look goes.
    void applyLook (juce::LookAndFeel* look);

private:
    void showSelection (int index);

    juce::UndoManager* undo = nullptr;
    int currentIndex = 0;
    juce::Slider selectionSlider;
    std::array<SnapButtonBase, numSlots> slots;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PatternRow)
};

// The grid: patterns 1 to 6 on top, 7 to 12 below.
class PatternButton : public PatternRow
{
public:
    PatternButton();
    ~PatternButton() override;

    void resized() override;

private:
    Shared<ZoCLAF_PatternButton> look;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PatternButton)
};

// The keyboard: one octave, C to B, whose keys stand for the notes that select
// each pattern by MIDI.
class PatternButton2 : public PatternRow
{
public:
    PatternButton2();
    ~PatternButton2() override;

    void resized() override;

private:
    Shared<ZoCLAF_PatternButton2> look;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PatternButton2)
};
