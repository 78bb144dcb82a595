#pragma once

#include "ZoCLAF_Base.h"

// The editor's small buttons. Most are icon buttons whose icon is named by the
// button text, which is never shown as text; the rest are text buttons with a
// layout of their own.

// "dice", "menu", "close", "pen" and "lock": the lane strips, section headers and
// lane-menu popups. "dice" and "menu" sit on a square that brightens with "fade".
class ZoCLAF_IconButton : public ZoCLAF_Base
{
public:
    struct Colours
    {
        static constexpr juce::uint32 disabledIcon = 0xff51565e;
        static constexpr juce::uint32 toggledSquare = 0xff3b3f45;
    };

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& background,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;

    JUCE_LEAK_DETECTOR (ZoCLAF_IconButton)
};

// "menu" and "pen" on a square in the button colour: the scale menus.
class ZoCLAF_IconMenuButton : public ZoCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& background,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;

    JUCE_LEAK_DETECTOR (ZoCLAF_IconMenuButton)
};

// "power": the MIDI-transpose switch; "scale" sizes the symbol.
class ZoCLAF_PowerButton : public ZoCLAF_Base
{
public:
    static constexpr juce::uint32 hoverOutline = 0xffaaaaaa;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& background,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;

    JUCE_LEAK_DETECTOR (ZoCLAF_PowerButton)
};

// "0" (left) and "1" (right): the lane menus' shift buttons.
class ZoCLAF_NudgeButton : public ZoCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& background,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;

    JUCE_LEAK_DETECTOR (ZoCLAF_NudgeButton)
};

// "0" .. "5": the play-mode popup's segmented row; "index" 0 and 5 round the
// row's outer corners.
class ZoCLAF_DirSvgButton : public ZoCLAF_Base
{
public:
    static constexpr juce::uint32 onVeil = 0x26ffffff;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& background,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;

    JUCE_LEAK_DETECTOR (ZoCLAF_DirSvgButton)
};

// "Randomize" and "Reset" of the lane menus.
class ZoCLAF_RndRstButton : public ZoCLAF_Base
{
public:
    static constexpr juce::uint32 disabledText = 0xff909090;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& background,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;

    JUCE_LEAK_DETECTOR (ZoCLAF_RndRstButton)
};

// "Reset Locks": a dot before the text.
class ZoCLAF_RstLocksButton : public ZoCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& background,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;

    JUCE_LEAK_DETECTOR (ZoCLAF_RstLocksButton)
};

// The tooltip bar's "Global Settings" toggle: text and a chevron, no background.
class ZoCLAF_GlobalSettingButton : public ZoCLAF_Base
{
public:
    static constexpr juce::uint32 pressedColour = 0xb2ffffff;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& background,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;

    JUCE_LEAK_DETECTOR (ZoCLAF_GlobalSettingButton)
};

// The scale panel's "Preset" button: text with a chevron at the right.
class ZoCLAF_ScalePresetButton : public ZoCLAF_Base
{
public:
    static constexpr juce::uint32 pressedFill = 0x14ffffff;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& background,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;

    JUCE_LEAK_DETECTOR (ZoCLAF_ScalePresetButton)
};

// The top bar's step-lock switch: a band, and the padlock when "svg" is 1.
class ZoCLAF_StpLockButton : public ZoCLAF_Base
{
public:
    struct Colours
    {
        static constexpr juce::uint32 pressedBand = 0x26ffffff;
        static constexpr juce::uint32 text = 0xb2ffffff;
        static constexpr juce::uint32 lockOff = 0xff505050;
    };

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& background,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;

    JUCE_LEAK_DETECTOR (ZoCLAF_StpLockButton)
};

// The top bar's preset, undo and redo buttons: with "svg" 1 the icon named by
// the text ("<", ">", "menu", "save", "heart", "undo", "redo", "lock"),
// otherwise the text itself.
class ZoCLAF_PresetButton : public ZoCLAF_StpLockButton
{
public:
    static constexpr const char* defaultToggledIconColour = "0xff616263";

    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;

    JUCE_LEAK_DETECTOR (ZoCLAF_PresetButton)
};
