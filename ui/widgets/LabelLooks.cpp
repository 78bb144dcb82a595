/*
 * Paints the editor's labels and its flat drop-down box directly from the component's current
 * size, colours and properties, recomputing every rectangle at each paint. Text goes through
 * drawStyledText at one point height, and icons are stored outlines decoded by IconPaths and
 * placed with PathFitting. The tooltip label splits its text at underscores into one or two
 * columns, and the caption label centres a band whose height and typeface come from component
 * properties. The menu box fills its background, draws an arrow in a right-hand column, and
 * positions and draws its own text label.
 */
#include "LabelLooks.h"

#include "ComponentProperties.h"
#include "FontFactory.h"
#include "IconPaths.h"
#include "PathFitting.h"

namespace
{
constexpr float textPointHeight = 13.0f;
constexpr float comboArrowSquare = 8.5f;
} // namespace

void ZoCLAF_TooltipLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    // Underscores split the text, but an underscore inside double quotes does not, so "Rate_Sets
    // the speed" gives two tokens.
    const auto tokens = juce::StringArray::fromTokens (label.getText(), "_", "\"");
    const auto width = static_cast<float> (label.getWidth());
    const auto height = static_cast<float> (label.getHeight());
    const auto colour = label.findColour (juce::Label::textColourId);
    const auto justification = label.getJustificationType();

    // A single token spans the whole label.
    if (tokens.size() == 1)
    {
        drawStyledText (g, tokens[0], "Regular", { 0.0f, 0.0f, width, height }, colour, justification, textPointHeight);
        return;
    }

    // Empty text (no tokens) or three or more tokens draws nothing at all.
    if (tokens.size() != 2)
        return;

    // Width 400 gives a caption column of 138, then 16 pixels of gap and a second column from 154
    // that is 246 wide. Width 100 gives a 100-pixel caption and a second column of zero width.
    const float first = juce::jmin (width, firstColumnWidth);
    const float rest = width - first;
    const float gap = juce::jmin (rest, columnGap);
    drawStyledText (g, tokens[0], "Regular", { 0.0f, 0.0f, first, height }, colour, justification, textPointHeight);
    drawStyledText (g, tokens[1], "Regular", { first + gap, 0.0f, rest - gap, height }, colour, justification,
                    textPointHeight);
}

// Returns the font already set on the label.
juce::Font ZoCLAF_TooltipLabel::getLabelFont (juce::Label& label)
{
    return label.getFont();
}

//==============================================================================
void ZoCLAF_InfoSvgLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    // Insets one pixel on each side. A label under 2 pixels high or wide gives an empty box, so
    // the fitted path is empty and nothing is filled.
    const auto area = PathFitting::box (1.0f, 1.0f, static_cast<float> (label.getWidth()) - 2.0f,
                                        static_cast<float> (label.getHeight()) - 2.0f);
    // withAlpha replaces the text colour's own alpha with 230 of 255.
    g.setColour (label.findColour (juce::Label::textColourId).withAlpha (iconAlpha));
    g.fillPath (PathFitting::fitted (IconPaths::load (Icon::information), area));
}

//==============================================================================
void ZoCLAF_Label2::drawLabel (juce::Graphics& g, juce::Label& label)
{
    // A negative "size" clamps to 0; a missing one gives 12.
    const auto band = static_cast<float> (
        juce::jmax (0.0, ComponentProperties::readNumber (label, PropertyNames::size, defaultBandHeight)));
    // The band is centred vertically: height 30 with band 12 spans y 9 to 21. A band taller than
    // the label starts above its top.
    const auto height = static_cast<float> (label.getHeight());

    drawStyledText (g, label.getText(), ComponentProperties::readText (label, PropertyNames::font, "Regular"),
                    { 0.0f, height / 2.0f - band / 2.0f, static_cast<float> (label.getWidth()), band },
                    label.findColour (juce::Label::textColourId), label.getJustificationType(), textPointHeight);
}

//==============================================================================
void ZoCLAF_MenuBox::drawComboBoxInState (juce::Graphics& g, juce::ComboBox& box, bool pressed, bool)
{
    const auto width = static_cast<float> (box.getWidth());
    const auto height = static_cast<float> (box.getHeight());

    // The pressed colour replaces the box's background colour outright.
    g.setColour (pressed ? juce::Colour (Colours::pressedComboBox)
                         : box.findColour (juce::ComboBox::backgroundColourId));
    g.fillRect (0.0f, 0.0f, width, height);

    // The arrow column is the rightmost 20 pixels, or the whole box if narrower. At 120 by 24 the
    // 8.5-pixel square sits at x 105.75, y 7.75.
    const float column = juce::jmin (width, 20.0f);
    g.setColour (box.findColour (juce::ComboBox::arrowColourId));
    // The stored arrow is closed before filling, and fitted keeps its aspect ratio inside the
    // square.
    g.fillPath (PathFitting::fitted (PathFitting::closedForFilling (IconPaths::load (Icon::comboArrow)),
                                     { width - column + column / 2.0f - comboArrowSquare / 2.0f,
                                       height / 2.0f - comboArrowSquare / 2.0f, comboArrowSquare, comboArrowSquare }));
}

juce::Font ZoCLAF_MenuBox::getComboBoxFont (juce::ComboBox&)
{
    return FontFactory::withPointHeight ("Regular", 12.0f);
}

void ZoCLAF_MenuBox::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // Starts 8 pixels in and stops 20 pixels short of the right edge, clear of the arrow column:
    // width 120 gives x 8 to 100. jmax keeps the width at 0 for boxes under 28 pixels.
    label.setBounds (8, 0, juce::jmax (0, box.getWidth() - 28), box.getHeight());
}

void ZoCLAF_MenuBox::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const auto height = static_cast<float> (label.getHeight());
    // Always centred, whatever the label's justification, in a 12-pixel band around the vertical
    // middle.
    drawStyledText (g, label.getText(), "Regular",
                    { 0.0f, height / 2.0f - 6.0f, static_cast<float> (label.getWidth()), 12.0f },
                    label.findColour (juce::Label::textColourId), juce::Justification::centred, textPointHeight);
}
