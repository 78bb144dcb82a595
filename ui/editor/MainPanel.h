#pragma once

#include "BottomPanel.h"
#include "DeferredCalls.h"
#include "MainPanelLayout.h"
#include "MenuPanel.h"
#include "StepSections.h"
#include "TooltipPanel.h"

#include <array>

class GlobalData;

// The editor's one content component, laid out at the logical width and scaled
// by the editor: the top bar with the wordmark, the maker's logo and the menu
// bar, the five step sections, the bottom panel and the tooltip bar. It reads
// which section is expanded ("A_h") and whether the bottom panel is hidden
// ("A_g") from the main tree at every layout, and offers the section-wide
// operations the panels inside it call. It paints nothing itself.
class MainPanel : public juce::Component
{
public:
    static constexpr juce::uint32 versionColour = 0xff303030;
    static constexpr float versionPointHeight = 10.974f;
    static constexpr float versionMinimumHorizontalScale = 0.8f;
    // The press area that opens the about window: the wordmark's part of the
    // top bar (the bars and sections take their own clicks).
    static constexpr int aboutAreaLeft = 18;
    static constexpr int aboutAreaRight = 200;
    static constexpr int aboutAreaBottom = 100;
    static constexpr int laneStateDelayMs = 400;

    MainPanel (juce::AudioProcessorValueTreeState& parameters, juce::ValueTree mainTree, GlobalData& globalData,
               juce::UndoManager& undoManager);
    ~MainPanel() override;

    void resized() override;
    void mouseDown (const juce::MouseEvent& event) override;
    // Whether a press at this point of the panel is one on the wordmark.
    static bool isAboutArea (juce::Point<int> position) noexcept;

    // Hands the main tree to the scale panel and the menu bar.
    void setMainTree (juce::ValueTree tree);
    // Brings every control bound to a parameter to the parameter's current
    // value: a state the host sets changes the parameters without telling the
    // controls.
    void showParameterValues();
    // Expands a collapsible section (2 LENGTH, 3 HOLD, 4 VELOCITY), or collapses
    // it when it is the expanded one; GATE and PITCH collapse all. Writes "A_h"
    // without undo and resizes the editor.
    void toggleExpandedSection (int sectionIndex);
    // Enables the lane rows of lanes that are not muted, in every section.
    void updateLaneMuteState();
    // Disables the GATE section while the advance mode is "Midi Trig".
    void updateGateSectionMode();
    // Shifts the active steps of all four lanes of a section one step.
    void nudgeSectionSteps (int sectionIndex, bool right);

    SecBase& section (int sectionIndex);
    MenuPanel& getMenuPanel() noexcept { return menuPanel; }
    BottomPanel& getBottomPanel() noexcept { return bottomPanel; }
    TooltipPanel& getTooltipPanel() noexcept { return tooltipPanel; }
    juce::Drawable& getWordmark() noexcept { return *wordmark; }
    juce::Drawable& getMakerLogo() noexcept { return *makerLogo; }

private:
    void updateVersionShape (juce::Rectangle<float> area);

    juce::ValueTree mainTree;

    juce::DrawablePath versionShape;
    std::unique_ptr<juce::Drawable> wordmark;
    std::unique_ptr<juce::DrawableImage> makerLogo;
    int makerLogoImageWidth = 0;
    GateSec gateSec;
    HoldSec holdSec;
    LengSec lengSec;
    PtchSec ptchSec;
    VeloSec veloSec;
    MenuPanel menuPanel;
    BottomPanel bottomPanel;
    TooltipPanel tooltipPanel;
    DeferredCalls deferred;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainPanel)
};
