#pragma once

#include "HoverFadeWidgets.h"
#include "SharedLooks.h"
#include "TooltipComponent.h"

// The strip along the bottom of the editor: one line with the tooltip of
// whatever control the mouse is over, and the "Global Settings" toggle that
// hides or shows the bottom panel. The toggle shows "A_g" read by the editor's
// one rule for it, writes 0 or 1 through the undo manager, and after a click
// has the editor resize to the new layout.
class TooltipPanel : public juce::Component
{
public:
    struct Colours
    {
        static constexpr juce::uint32 tooltipText = 0x99ffffff;
        static constexpr juce::uint32 toggle = 0xffbbbbbb;
        static constexpr juce::uint32 toggleText = 0xb2ffffff;
    };

    static constexpr float toggleBrighten = 0.95f;
    static inline const juce::Rectangle<int> toggleBounds { 999, 4, 128, 24 };
    static constexpr int tooltipX = 16;
    static constexpr int tooltipWidth = 1000;
    static constexpr int tooltipHeight = 16;

    TooltipPanel (juce::ValueTree mainTree, juce::UndoManager& undoManager);
    ~TooltipPanel() override;

    void resized() override;

    TooltipComponent& getTooltipLine() noexcept { return tooltipLine; }
    AniButton& getSettingsToggle() noexcept { return settingsToggle; }

private:
    Shared<ZoCLAF_TooltipLabel> tooltipLook;
    Shared<ZoCLAF_GlobalSettingButton> toggleLook;
    TooltipComponent tooltipLine;
    AniButton settingsToggle;
    juce::ValueTree mainTree;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TooltipPanel)
};
