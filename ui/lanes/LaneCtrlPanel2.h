#pragma once

#include "LaneMenuBase.h"
#include "LaneNames.h"

class GlobalData;
class SecHeadPanel;

// The section lane menu: nudges, lengthens, randomises, resets and unlocks all
// four lanes of a section at once, with its own length, probability and
// default value kept in three main-tree properties of the section (which the
// engine does not read). It lives in a call-out box that owns it; when it
// goes, the header's menu button is released if the header still exists.
class LaneCtrlPanel2 : public LaneMenuBase
{
public:
    enum Box
    {
        density = 0, // 'b'
        defaultValue = 1, // 'c'
        length = 2 // 'a'
    };

    static constexpr int numBoxes = 3;
    static constexpr int inset = 12;
    static constexpr float titlePointHeight = 13.0f;

    LaneCtrlPanel2 (SecHeadPanel& owner, GlobalData& globalData, juce::Colour colour, bool stepLockOn);
    ~LaneCtrlPanel2() override;

    void setAttachment (juce::ValueTree& mainTree, juce::UndoManager& undoManager, int section);
    void resized() override;

private:
    void forEachLane (const std::function<void (class StepPanel&)>& action);

    int section = 0;
    juce::Component::SafePointer<SecHeadPanel> owner;
    GlobalData& globalData;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LaneCtrlPanel2)
};
