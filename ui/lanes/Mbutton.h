#pragma once

#include "StepRow.h"

// A lane's 16 on/off cells in the GATE and HOLD sections, each with a
// step-lock toggle in its corner. The row takes every mouse event: a click
// toggles a cell and a drag paints that state onto every cell it crosses;
// Shift writes the same state into the same step of the other lanes, Shift+Ctrl
// into every step of this lane; Alt-click resets a cell to the lane's default;
// a right click opens the cell/column/lane copy menu.
class Mbutton : public StepRow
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
    void randomizeOrReset (bool reset, float value);

    void mouseMove (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;

    AniStepButton& cell (int index) { return *cells[static_cast<size_t> (juce::jlimit (0, 15, index))]; }

private:
    juce::Component& cellComponent (int index) override { return cell (index); }
    void showPlayhead (int index, bool on) override { cell (index).setPlayhead (on); }
    void showPointerOver (int index, bool over) override { cell (index).setPointerOver (over); }
    double cellValue (int index) const override
    {
        return cells[static_cast<size_t> (index)]->getToggleState() ? 1.0 : 0.0;
    }
    void setCellValue (int index, double value) override;
    int gestureColumn() const override;
    void forgetGestureCell() override { currentCell = nullptr; }

    AniStepButton* cellAt (juce::Point<int> position);
    int indexOf (const AniStepButton& button) const;
    void paintLinked (bool wholeLane);

    Shared<ZoCLAF_StepGateButton2> cellLook;
    std::array<std::unique_ptr<AniStepButton>, LaneNames::numSteps> cells;
    AniStepButton* currentCell = nullptr;
    bool paintState = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mbutton)
};
