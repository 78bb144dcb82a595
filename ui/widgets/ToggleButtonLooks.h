#pragma once

#include "ZoCLAF_Base.h"

// The small toggle and push buttons of the panels. Each draws the whole button
// in drawButtonBackground; only ZoCLAF_DirButton draws its text separately.

// A pattern slot of the selector's main row: a rounded tile with the slot
// number from the number-glyph table.
class ZoCLAF_PatternButton : public ZoCLAF_Base
{
public:
    static constexpr float corner = 2.5f;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& background,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;

    JUCE_LEAK_DETECTOR (ZoCLAF_PatternButton)
};

// A pattern slot of the row shown while patterns are chosen by MIDI: a disc.
class ZoCLAF_PatternButton2 : public ZoCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& background,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;

    JUCE_LEAK_DETECTOR (ZoCLAF_PatternButton2)
};

// The MIDI-input enable toggles: a keyboard icon beside the text.
class ZoCLAF_MidiKeyButton : public ZoCLAF_Base
{
public:
    struct Colours
    {
        static constexpr juce::uint32 disabledFill = 0x0affffff;
        static constexpr juce::uint32 disabledContent = 0x4cffffff;
    };

    ZoCLAF_MidiKeyButton();

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& background,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;

    juce::Path keyboardIconPath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZoCLAF_MidiKeyButton)
};

// The scale-lock and retrigger toggles.
class ZoCLAF_ClkGateButton : public ZoCLAF_Base
{
public:
    struct Colours
    {
        static constexpr juce::uint32 textOn = 0xff1a1b1e;
        static constexpr juce::uint32 textOff = 0xa6ffffff;
    };

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& background,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;

    JUCE_LEAK_DETECTOR (ZoCLAF_ClkGateButton)
};

// The twelve key toggles of the scale panel: discs, with the note name when
// "istext" is 1.
class ZoCLAF_ScaleNoteButton : public ZoCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& background,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;

    JUCE_LEAK_DETECTOR (ZoCLAF_ScaleNoteButton)
};

// The rename dialog's buttons; "Cancel" is set left-aligned.
class ZoCLAF_OkButton : public ZoCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& background,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;

    JUCE_LEAK_DETECTOR (ZoCLAF_OkButton)
};

// The pattern panel's generate button: the regenerate icon alone.
class ZoCLAF_GenButton : public ZoCLAF_Base
{
public:
    static constexpr juce::uint32 pressedColour = 0x80ffffff;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& background,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;

    JUCE_LEAK_DETECTOR (ZoCLAF_GenButton)
};

// Text buttons whose corner ("cornerfactor"), text size ("fontsize", of the
// text box height) and typeface ("fontface") each button chooses.
class ZoCLAF_DirButton : public ZoCLAF_Base
{
public:
    static constexpr double defaultCorner = 2.0;
    static constexpr double defaultFontSize = 0.65;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& background,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;

    JUCE_LEAK_DETECTOR (ZoCLAF_DirButton)
};
