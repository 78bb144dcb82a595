#pragma once

#include "HoverFadeWidgets.h"
#include "LaneNames.h"
#include "SharedLooks.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

class CtrlPanel;

// The strip of six play-mode buttons that floats over the editor below a lane
// row's direction box. Choosing a mode sets the row's play mode and closes it.
class DirSelWindow : public juce::Component
{
public:
    static constexpr juce::uint32 backgroundColour = 0xff40434a;
    static constexpr float corner = 4.0f;
    static constexpr int radioGroup = 1000;
    static constexpr float onBrighten = 0.2f;
    static constexpr float offBrighten = 0.08f;
    static constexpr float columnFactor = 0.1666666f;
    static constexpr const char* componentId = "dirwndw";
    static const juce::Identifier sectionProperty; // "prmindex"

    explicit DirSelWindow (CtrlPanel& owner);
    ~DirSelWindow() override;

    void resized() override;
    void paint (juce::Graphics& g) override;

    AniButton& modeButton (int mode) { return modeButtons[static_cast<size_t> (juce::jlimit (0, 5, mode))]; }

private:
    Shared<QuilSeq_ColorTheme> colourTheme;
    Shared<ZoCLAF_DirSvgButton> dirSvgLook;
    std::array<AniButton, SequenceLimits::numPlayModes> modeButtons;
    CtrlPanel& owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DirSelWindow)
};

// The block at the left end of a lane row: the lane letter (a click mutes or
// unmutes the lane, an Alt-click solos it or clears every mute and solo) and
// the direction box that opens the play-mode window. Hidden buttons follow the
// lane's mute and solo parameters, so every mute change greys the lane's rows.
class CtrlPanel : public juce::Component
{
public:
    // The direction box: pressing it opens the play-mode window instead of
    // dragging.
    class PopupSlider : public AniSlider
    {
    public:
        explicit PopupSlider (CtrlPanel& owningPanel) : owner (&owningPanel) { }

        void mouseDown (const juce::MouseEvent&) override;
        // The box only shows the mode: the wheel does not change it.
        void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override { }

    private:
        CtrlPanel* owner;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PopupSlider)
    };

    static constexpr juce::uint32 disabledLetterColour = 0xff51565e;
    static constexpr juce::uint32 hoverBase = 0xff27282c;
    static constexpr float hoverBrighten = 0.06f;
    static constexpr float letterPointHeight = 16.0f;
    static constexpr int letterX = 8, letterY = 15, letterMaxWidth = 32;
    static constexpr int boxX = 52, boxSize = 32;
    static constexpr float windowX = 0.031f, windowY = 0.007f, windowWidth = 0.239006f, windowAspect = 0.1666667f;

    CtrlPanel (juce::AudioProcessorValueTreeState& parameters, int section, int lane);
    ~CtrlPanel() override;

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseEnter (const juce::MouseEvent&) override { }
    // The hidden mute and solo buttons take the parameters' current values.
    void showParameterValues();
    void enablementChanged() override;
    void parentSizeChanged() override;
    void resized() override;

    void openDirectionWindow();
    void closeDirectionWindow();

    PopupSlider& getDirectionBox() noexcept { return directionBox; }
    DirSelWindow& getDirectionWindow() noexcept { return directionWindow; }
    const juce::DrawablePath& getLaneLetter() const noexcept { return laneLetter; }
    juce::Colour getLaneColour() const noexcept { return laneColour; }

private:
    Shared<QuilSeq_ColorTheme> colourTheme;
    Shared<ZoCLAF_Dirbox> dirboxLook;
    const int section;
    const int lane;
    juce::Colour laneColour;
    PopupSlider directionBox;
    DirSelWindow directionWindow;
    juce::TextButton muteButton, soloButton;
    juce::DrawablePath laneLetter;
    std::unique_ptr<juce::ButtonParameterAttachment> muteAttachment, soloAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CtrlPanel)
};
