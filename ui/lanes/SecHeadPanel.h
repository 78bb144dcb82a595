#pragma once

#include "HoverFadeWidgets.h"
#include "LaneNames.h"
#include "SharedLooks.h"

#include <juce_gui_basics/juce_gui_basics.h>

class GlobalData;

// The bar at the top of a step section: its title and the button of the
// section lane menu. A click on the bar of a collapsible section expands or
// collapses it.
class SecHeadPanel : public juce::Component, private juce::MultiTimer
{
public:
    static constexpr int menuReleaseTimer = 0;
    static constexpr int menuReleaseMs = 200;
    static constexpr float barCorner = 2.0f;
    static constexpr juce::uint32 titleColour = 0xffcccccc;
    static constexpr float titlePointHeight = 13.0f;
    static constexpr int titleX = 12, titleMaxWidth = 68;
    static constexpr juce::uint32 buttonColour = 0xffcccccc;
    static constexpr juce::uint32 buttonOnColour = 0xff7f7f7f;
    static constexpr float buttonOnBrighten = 0.19f, buttonOffBrighten = 0.8f;
    static constexpr juce::uint32 menuColour = 0xffc6c7c9;
    static constexpr int menuWidth = 200, menuHeight = 311;

    SecHeadPanel (const juce::String& title, juce::ValueTree mainTree, juce::UndoManager& undoManager,
                  GlobalData& globalData, int sectionIndex, bool collapsible);
    ~SecHeadPanel() override;

    void resized() override;
    void mouseDown (const juce::MouseEvent& event) override;

    void openLaneMenu();
    // Gives the four lanes of the section the same last step, through the undo
    // manager: part of the step of the length change that spreads it.
    void setLaneLengthForAll (int lastStep);
    void laneMenuClosed();

    int getSectionIndex() const noexcept { return sectionIndex; }
    AniButton& getMenuButton() noexcept { return menuButton; }
    const juce::DrawablePath& getTitleShape() const noexcept { return titleShape; }

private:
    void timerCallback (int timerId) override;

    Shared<QuilSeq_ColorTheme> colourTheme;
    Shared<ZoCLAF_IconButton> iconLook;
    const bool collapsible;
    const int sectionIndex;
    AniButton menuButton;
    const juce::String titleText;
    juce::DrawablePath backgroundShape;
    juce::DrawablePath titleShape;
    GlobalData& globalData;
    juce::ValueTree mainTree;
    juce::UndoManager& undoManager;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SecHeadPanel)
};
