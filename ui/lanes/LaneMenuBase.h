#pragma once

#include "HoverFadeWidgets.h"
#include "SharedLooks.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <vector>

// What the lane menu and the section lane menu share: two nudge buttons,
// "Randomize", "Reset", "Reset Locks", a number of value boxes, the titles and
// labels drawn as outlines, the dark rounded background, and the layout that
// cuts rows off the top of the content area.
class LaneMenuBase : public juce::Component, private juce::MultiTimer
{
public:
    static constexpr juce::uint32 backgroundColour = 0xff40434a;
    static constexpr float backgroundCorner = 2.0f;
    static constexpr juce::uint32 textFill = 0xb2ffffff;
    static constexpr juce::uint32 buttonColour = 0xff4d5159;
    static constexpr juce::uint8 buttonTextAlpha = 0xe6;
    static constexpr float buttonOffBrighten = 0.07f;
    static constexpr float boxBrighten = 0.06f;
    static constexpr float kerning = 0.01f;
    static constexpr float labelPointHeight = 13.0f;
    static constexpr float minimumHorizontalScale = 0.9f;

    ~LaneMenuBase() override;

    void paint (juce::Graphics& g) override;

    AniButton& nudgeButton (int index) { return nudgeButtons[static_cast<size_t> (index & 1)]; }
    AniButton& randomizeButton() noexcept { return rndRstButtons[0]; }
    AniButton& resetButton() noexcept { return rndRstButtons[1]; }
    AniButton& resetLocksButton() noexcept { return resetLocks; }
    AniSlider& valueBox (int index) { return *valueBoxes[static_cast<size_t> (index)]; }
    int numValueBoxes() const noexcept { return static_cast<int> (valueBoxes.size()); }
    const juce::DrawablePath& getLabelShape() const noexcept { return labelShape; }

protected:
    LaneMenuBase (juce::Colour colour, bool stepLockOn, int numBoxes);

    // Rows cut off the top of an area: each takes its height or what is left.
    class RowCutter
    {
    public:
        explicit RowCutter (juce::Rectangle<int> contentArea) : area (contentArea) { }
        juce::Rectangle<int> take (int height) { return area.removeFromTop (juce::jmin (height, area.getHeight())); }
        void skip (int height) { take (height); }
        int width() const noexcept { return area.getWidth(); }

    private:
        juce::Rectangle<int> area;
    };

    // A labelled row: the label at the left, the box at the right end.
    void placeLabelledRow (juce::Rectangle<int> row, const juce::String& label, int labelWidth, juce::Slider& box,
                           int boxWidth);
    void addTitle (juce::Rectangle<int> area, const juce::String& title, float pointHeight);
    // Replaces both outline layers with the texts added since the last call.
    void finishTexts();

    std::array<AniButton, 2> nudgeButtons;
    std::array<AniButton, 2> rndRstButtons;
    AniButton resetLocks;
    std::vector<std::unique_ptr<AniSlider>> valueBoxes;

private:
    void timerCallback (int timerId) override { stopTimer (timerId); }
    void addText (juce::GlyphArrangement& glyphs, juce::Rectangle<int> area, const juce::String& text,
                  float pointHeight);

    Shared<QuilSeq_ColorTheme> colourTheme;
    Shared<ZoCLAF_NudgeButton> nudgeLook;
    Shared<ZoCLAF_RndRstButton> rndRstLook;
    Shared<ZoCLAF_Numbox2> numboxLook;
    Shared<ZoCLAF_RstLocksButton> rstLocksLook;
    juce::DrawablePath titleShape;
    juce::DrawablePath labelShape;
    juce::GlyphArrangement titleGlyphs, labelGlyphs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LaneMenuBase)
};
