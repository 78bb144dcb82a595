#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class StepPanel;

// Keeps the dragged step-size flag on the lane row's top edge and snaps it to
// the top-right corner of the cell its left edge is in, once that edge is 5
// units inside the cell; it remembers which cell that was (-1 between cells).
class MyConstrainer2 : public juce::ComponentBoundsConstrainer
{
public:
    static constexpr int snapMargin = 5;
    static constexpr int flagSize = 12;

    MyConstrainer2() = default;
    ~MyConstrainer2() override = default;

    void checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previousBounds,
                      const juce::Rectangle<int>& limits, bool isStretchingTop, bool isStretchingLeft,
                      bool isStretchingBottom, bool isStretchingRight) override;

    juce::Array<juce::Rectangle<int>> cells;
    int minX = 0, maxX = 0;
    int fixedY = 0;
    int snappedCell = 0;

private:
    int clampX (int x) const noexcept { return x < minX ? minX : juce::jmin (x, maxX); }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MyConstrainer2)
};

// The small triangle in the top-right corner of a lane's last active step. The
// user drags it along the row to set the lane's length; it hands its mouse
// events to its lane row, which drags it through the constrainer. Shift over it
// shows the section's other lanes' flags.
class StepSizeFlag : public juce::Component, private juce::Timer, public juce::SettableTooltipClient
{
public:
    static constexpr juce::uint32 unsetFill = 0xffdddddd;
    static constexpr juce::uint32 diagonalFill = 0xff0d0d0d;
    static constexpr float diagonalThickness = 0.5f;

    explicit StepSizeFlag (StepPanel& owner);
    ~StepSizeFlag() override;

    void setFlagColour (juce::Colour colour);
    void resized() override;
    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseMove (const juce::MouseEvent&) override { }
    void modifierKeysChanged (const juce::ModifierKeys& modifiers) override;

    bool dragging = false;
    juce::Colour flagColour { 0x00000000 };
    juce::DrawablePath triangle;
    juce::DrawablePath diagonal;
    MyConstrainer2 constrainer;

private:
    void timerCallback() override { }

    StepPanel& owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepSizeFlag)
};
