#pragma once

#include "HoverFadeWidgets.h"
#include "LaneNames.h"
#include "SharedLooks.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// A lane's 16 on/off cells in the GATE and HOLD sections, each with a
// step-lock toggle in its corner. The row takes every mouse event: a click
// toggles a cell and a drag paints that state onto every cell it crosses;
// Shift writes the same state into the same step of the other lanes, Shift+Ctrl
// into every step of this lane; Alt-click resets a cell to the lane's default;
// a right click opens the cell/column/lane copy menu.
class Mbutton : public juce::Component, public juce::SettableTooltipClient
{
public:
    static constexpr juce::uint32 cellBackground = 0xff27282c;
    static constexpr juce::uint32 cellTextOn = 0xff202121;
    static constexpr juce::uint32 cellColourUnbound = 0xffffafe4;
    static constexpr float beatOnThreshold = 0.4f; // steps 1, 5, 9, 13 come on 60 % of the time

    explicit Mbutton (juce::UndoManager& undoManager);
    ~Mbutton() override;

    void attachToTree (juce::ValueTree tree, juce::UndoManager* undo, const juce::String& keyPrefix, int section,
                       int lane);
    void setLastStep (int last);
    void setPlayhead (int step);
    void setStepLocksVisible (bool visible);
    void randomizeOrReset (bool reset, float value);
    void nudgeSteps (bool right);

    void mouseMove (const juce::MouseEvent& event) override;
    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void enablementChanged() override;
    void modifierKeysChanged (const juce::ModifierKeys& modifiers) override;
    void resized() override;

    AniStepButton& cell (int index) { return *cells[static_cast<size_t> (juce::jlimit (0, 15, index))]; }
    juce::TextButton& lockButton (int index) { return *lockButtons[static_cast<size_t> (juce::jlimit (0, 15, index))]; }
    int getLastStep() const noexcept { return lastStep; }
    int getPlayheadIndex() const noexcept { return playheadIndex; }

private:
    AniStepButton* cellAt (juce::Point<int> position);
    int indexOf (const AniStepButton& button) const;
    void exitAllCells (const juce::MouseEvent& event);
    void paintLinked (bool wholeLane);
    void highlight (int column, bool laneOn);
    bool locksHonoured() const;

    Shared<QuilSeq_ColorTheme> theme;
    Shared<ZoCLAF_StepGateButton2> cellLook;
    Shared<ZoCLAF_StpLckButton> lockLook;
    int section = gateRow;
    int lane = 0;
    int lastStep = LaneNames::numSteps - 1;
    int playheadIndex = -1;
    int lastTouchedIndex = 0;
    bool firstEnter = true;
    std::array<juce::Rectangle<int>, LaneNames::numSteps> cellRects;
    juce::ValueTree mainTree;
    std::array<std::unique_ptr<AniStepButton>, LaneNames::numSteps> cells;
    std::array<std::unique_ptr<AniButton>, LaneNames::numSteps> lockButtons;
    AniStepButton* currentCell = nullptr;
    bool paintState = false;
    int halfHeight = 0;
    juce::Random random;
    juce::UndoManager* undoManager;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mbutton)
};
