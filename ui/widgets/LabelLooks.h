#pragma once

#include "ZoCLAF_Base.h"

// The tooltip line of the bottom bar. A tooltip "Caption_Explanation" is set in
// two columns: the caption in the first 138 pixels, the rest from pixel 154.
class ZoCLAF_TooltipLabel : public ZoCLAF_Base
{
public:
    static constexpr float firstColumnWidth = 138.0f;
    static constexpr float columnGap = 16.0f;

    void drawLabel (juce::Graphics& g, juce::Label& label) override;
    juce::Font getLabelFont (juce::Label& label) override;

    JUCE_LEAK_DETECTOR (ZoCLAF_TooltipLabel)
};

// Turns a label into an information icon in the label's colour.
class ZoCLAF_InfoSvgLabel : public ZoCLAF_Base
{
public:
    static constexpr juce::uint8 iconAlpha = 230;

    void drawLabel (juce::Graphics& g, juce::Label& label) override;

    JUCE_LEAK_DETECTOR (ZoCLAF_InfoSvgLabel)
};

// Panel captions: "size" sets the height of the band the text is fitted into
// (12 when missing), "font" the typeface name ("Regular" when missing).
class ZoCLAF_Label2 : public ZoCLAF_Base
{
public:
    static constexpr double defaultBandHeight = 12.0;

    void drawLabel (juce::Graphics& g, juce::Label& label) override;

    JUCE_LEAK_DETECTOR (ZoCLAF_Label2)
};

// A flat drop-down box with a small arrow and a centred caption. Held by value
// by the panel that uses it.
class ZoCLAF_MenuBox : public ZoCLAF_Base
{
public:
    ZoCLAF_MenuBox() = default;

    void drawComboBoxInState (juce::Graphics& g, juce::ComboBox& box, bool pressed, bool hovered) override;
    juce::Font getComboBoxFont (juce::ComboBox& box) override;
    void positionComboBoxText (juce::ComboBox& box, juce::Label& label) override;
    void drawLabel (juce::Graphics& g, juce::Label& label) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZoCLAF_MenuBox)
};
