/*
 * Draws the about window from three shapes: a rounded background, the wordmark drawable when one
 * could be made, and a single path that holds every glyph of the version and credits plus the
 * footer outline, filled with one colour. resized rebuilds the paths for the current bounds, and
 * the areas below are in the window's own coordinates.
 */
#include "ZoMessageWindow.h"

#include "BrandDrawables.h"
#include "FontFactory.h"
#include "PluginEditor.h"
#include "ProductInfo.h"

namespace
{
const juce::Rectangle<float> wordmarkArea { 91.0f, 32.0f, 191.0f, 26.0f };
const juce::Rectangle<float> versionArea { 172.0f, 62.0f, 32.0f, 16.0f };
const juce::Rectangle<float> footerArea { 32.0f, 210.0f, 312.0f, 13.0f };
constexpr float creditsX = 88.5f;
constexpr float creditsTop = 106.0f;
constexpr float creditsWidth = 199.0f;
constexpr float creditsLineHeight = 20.0f;

const std::array<const char*, 3> credits { "Concept, design and sound: Yarv", "Step engine and interface: Yarv",
                                           "Made with the JUCE framework" };
} // namespace

ZoMessageWindow::ZoMessageWindow() : wordmark (BrandDrawables::createWordmark())
{
    background.setFill (juce::Colour (backgroundColour));
    textShape.setFill (juce::Colour (textColour));
    addAndMakeVisible (background);
    addAndMakeVisible (textShape);

    if (wordmark != nullptr)
        addAndMakeVisible (*wordmark);
}

ZoMessageWindow::~ZoMessageWindow() = default;

void ZoMessageWindow::resized()
{
    juce::Path panel;
    panel.addRoundedRectangle (getLocalBounds().toFloat(), corner);
    background.setPath (panel);

    if (wordmark != nullptr)
        wordmark->setTransformToFit (wordmarkArea, juce::RectanglePlacement::centred);

    const auto font = FontFactory::withPointHeight ("Regular", textPointHeight);
    juce::GlyphArrangement glyphs;
    // One line per area: text too wide is squeezed horizontally down to 80% of its width before it
    // is shortened.
    const auto addLine = [&glyphs, &font] (const juce::String& text, juce::Rectangle<float> area)
    {
        glyphs.addFittedText (font, text, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                              juce::Justification::centred, 1, minimumHorizontalScale);
    };

    addLine (ProductInfo::version, versionArea);

    for (size_t line = 0; line < credits.size(); ++line)
        addLine (credits[line], { creditsX, creditsTop + creditsLineHeight * static_cast<float> (line), creditsWidth,
                                  creditsLineHeight });

    juce::Path text;
    glyphs.createPath (text);

    auto footer = BrandDrawables::footerOutline();

    // An empty outline has no size to scale from, so it is added as it is; otherwise it is scaled
    // to fit the footer area, keeping its proportions.
    if (!footer.isEmpty())
        footer.applyTransform (footer.getTransformToScaleToFit (footerArea, true, juce::Justification::centred));

    text.addPath (footer);
    textShape.setPath (text);
}

void ZoMessageWindow::mouseDown (const juce::MouseEvent&)
{
    if (auto* editor = findParentComponentOfClass<PluginEditor>())
        editor->closeMessageWindow();
}
