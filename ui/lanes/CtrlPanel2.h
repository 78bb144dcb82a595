#pragma once

#include "HoverFadeWidgets.h"
#include "LaneNames.h"
#include "ParameterBindings.h"
#include "SharedLooks.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

class GlobalData;

// The strip at the right end of a lane row: the Step Size box (the lane's last
// step), the dice that randomises the lane, and the button that opens the lane
// menu. Hidden sliders mirror the lane's randomisation parameters so the lane
// row can read them when it randomises.
class CtrlPanel2 : public juce::Component, private juce::Value::Listener, private juce::MultiTimer
{
public:
    static constexpr int menuReleaseTimer = 0;
    static constexpr int menuReleaseMs = 200;
    static constexpr int laneMenuWidth = 191;
    static constexpr std::array<int, LaneNames::numSections> laneMenuHeights { 232, 304, 411, 232, 411 };
    static constexpr int laneMenuExtraHeight = 39;
    static constexpr float onColourFactor = 0.625f;
    static constexpr float onBrighten = 0.19f;
    static constexpr float offBrighten = 0.8f;
    static constexpr juce::uint32 stepSizeHoverBase = 0xff27282c;
    static constexpr float stepSizeHoverBrighten = 0.06f;
    static constexpr int insetX = 8, insetY = 5;
    static constexpr int columnWidth = 32, columnGap = 2;
    static constexpr int stepSizeHeight = 50;
    static constexpr int buttonTop = 10;

    CtrlPanel2 (int section, int lane, GlobalData& globalData, bool valueRow, bool pitchRow);
    ~CtrlPanel2() override;

    void setAttachment (juce::ValueTree& mainTree, juce::UndoManager& undoManager, const juce::String& propertyName,
                        int section, int lane);
    void attachParameters (juce::AudioProcessorValueTreeState& parameters, juce::UndoManager& undoManager, int section,
                           int lane);
    void openLaneMenu();
    // Starts the release of the menu button (the lane menu has closed).
    void laneMenuClosed();

    void resized() override;
    void enablementChanged() override;

    AniSlider& getStepSizeBox() noexcept { return stepSize; }
    AniButton& getDiceButton() noexcept { return buttons[0]; }
    AniButton& getMenuButton() noexcept { return buttons[1]; }
    juce::Slider& getRangeSlider (int index) { return rangeSliders[static_cast<size_t> (index & 1)]; }
    juce::Slider& getProbabilitySlider() noexcept { return probabilitySlider; }
    juce::Colour getLaneColour() const noexcept { return laneColour; }
    const juce::String& getPrefix() const noexcept { return prefix; }
    juce::ValueTree& getMainTree() noexcept { return mainTree; }
    GlobalData& getGlobalData() noexcept { return globalData; }
    bool isReady() const noexcept { return ready; }
    int getSection() const noexcept { return section; }
    int getLane() const noexcept { return lane; }

private:
    void valueChanged (juce::Value& value) override;
    void timerCallback (int timerId) override;
    void recolour();
    void applyStepSize (bool userChange);
    void randomise();

    Shared<ZoCLAF_IconButton> iconLook;
    Shared<ZoCLAF_StepSizebox> stepSizeLook;
    Shared<QuilSeq_ColorTheme> colourTheme;
    int section;
    int lane;
    bool ready = false;
    bool valueRow;
    bool pitchRow;
    juce::Colour laneColour { 0xffffffff };
    juce::String prefix;
    std::array<AniButton, 2> buttons;
    std::array<juce::Slider, 2> rangeSliders;
    AniSlider stepSize;
    juce::Slider probabilitySlider;
    std::unique_ptr<UndoableSliderAttachment> probabilityAttachment;
    std::array<std::unique_ptr<UndoableSliderAttachment>, 2> rangeAttachments;
    GlobalData& globalData;
    juce::ValueTree mainTree;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CtrlPanel2)
};

// Sets the lane's 16 step locks to 0 in the main tree, without undo; nothing
// before the strip has its tree.
void clearLaneStepLocks (CtrlPanel2& strip);
