#pragma once

#include "LaneMenuBase.h"
#include "LaneNames.h"
#include "ParameterBindings.h"

#include <juce_audio_processors/juce_audio_processors.h>

class CtrlPanel2;
class GlobalData;
class StepPanel;

// The lane menu: one lane's randomisation probability, range, limits and
// default value, bound to the lane's parameters, and the lane's nudge,
// randomise, reset and reset-locks actions. It lives in a call-out box that
// owns it; when it goes, the lane's cells take the default value it may have
// changed and the lane strip's menu button is released, if they still exist.
class LaneCtrlPanel : public LaneMenuBase
{
public:
    enum Box
    {
        density = 0, // 'a'
        highValue = 1, // 'c'
        lowValue = 2, // 'd'
        defaultValue = 3, // 'b'
        maximum = 4, // 'e'
        minimum = 5 // 'f'
    };

    static constexpr int numBoxes = 6;
    static constexpr int inset = 8;
    static constexpr float titlePointHeight = 12.0f;

    LaneCtrlPanel (CtrlPanel2& owner, GlobalData& globalData, juce::Colour laneColour, int section, bool stepLockOn);
    ~LaneCtrlPanel() override;

    void setAttachment (juce::AudioProcessorValueTreeState& parameters, juce::UndoManager& undoManager, int section,
                        int lane);
    void resized() override;

    bool isBoxAttached (int box) const;

private:
    StepPanel* laneRow() const;
    void nudge (bool right);

    const int section;
    std::array<std::unique_ptr<UndoableSliderAttachment>, numBoxes> attachments;
    juce::Component::SafePointer<CtrlPanel2> owner;
    GlobalData& globalData;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LaneCtrlPanel)
};
