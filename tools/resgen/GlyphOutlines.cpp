#include "GlyphOutlines.h"

#include "NumberGlyphTables.h"
#include "TrueTypeMetrics.h"

#include <cmath>

namespace
{
// Digits of the light face are about 0.72 em high: an em of 18 gives numerals
// about 13 units high.
constexpr float numeralEmSize = 18.0f;
} // namespace

EmSizedFace::EmSizedFace (const juce::File& trueTypeFile)
{
    if (!trueTypeFile.loadFileAsData (fileData))
        return;

    const auto metrics = readTrueTypeMetrics (fileData.getData(), fileData.getSize());

    if (!metrics.isValid())
        return;

    heightPerEm = metrics.heightPerEm();
    typeface = juce::Typeface::createSystemTypefaceFor (fileData.getData(), fileData.getSize());
}

juce::Font EmSizedFace::atEmSize (float emSize) const
{
    return juce::Font (typeface).withHeight (emSize * heightPerEm);
}

juce::Path glyphOutline (const juce::Font& font, const juce::String& text)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);
    juce::Path path;
    glyphs.createPath (path);
    return path;
}

namespace
{
// The face's slash spans about the digits' height; a label's slash reaches from
// slashTop to slashBottom. It is drawn out along its own slant, so its ends stay
// horizontal cuts and its stroke keeps its weight and angle.
juce::Path lengthenedSlash (juce::Path slash)
{
    const auto bounds = slash.getBounds();

    if (bounds.getHeight() <= 0.0f)
        return slash;

    // The slant, in x per unit of y, between the middles of the two cuts.
    constexpr float tolerance = 0.01f;
    juce::Point<float> top, bottom;
    int tops = 0, bottoms = 0;

    for (juce::Path::Iterator element (slash); element.next();)
    {
        if (element.elementType == juce::Path::Iterator::closePath)
            continue;

        if (std::abs (element.y1 - bounds.getY()) < tolerance)
        {
            top += juce::Point<float> (element.x1, element.y1);
            ++tops;
        }
        else if (std::abs (element.y1 - bounds.getBottom()) < tolerance)
        {
            bottom += juce::Point<float> (element.x1, element.y1);
            ++bottoms;
        }
    }

    if (tops == 0 || bottoms == 0)
        return slash;

    const float slant = (bottom.x / (float) bottoms - top.x / (float) tops) / bounds.getHeight();
    const float stretch = (NumberGlyphFrame::slashBottom - NumberGlyphFrame::slashTop) / bounds.getHeight();
    const float shift =
        (NumberGlyphFrame::slashTop + NumberGlyphFrame::slashBottom) / 2.0f - stretch * bounds.getCentreY();

    // y' = stretch y + shift, and each point moves along the slant: x' = x + slant (y' - y).
    slash.applyTransform (juce::AffineTransform (1.0f, slant * (stretch - 1.0f), slant * shift, 0.0f, stretch, shift));
    return slash;
}
} // namespace

juce::Path labelOutline (const EmSizedFace& face, const juce::String& text)
{
    const auto font = face.atEmSize (NumberGlyphFrame::emSize);
    const auto origin = juce::AffineTransform::translation (
        NumberGlyphFrame::centreX - font.getStringWidthFloat (text) / 2.0f, NumberGlyphFrame::baselineY);

    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);
    juce::Path path;

    for (int index = 0; index < glyphs.getNumGlyphs(); ++index)
    {
        const auto& glyph = glyphs.getGlyph (index);
        juce::Path outline;
        glyph.createPath (outline);
        outline.applyTransform (origin);
        path.addPath (glyph.getCharacter() == '/' ? lengthenedSlash (outline) : outline);
    }

    return path;
}

juce::Path numeralOutline (const EmSizedFace& face, int numeral)
{
    auto path = glyphOutline (face.atEmSize (numeralEmSize), juce::String (numeral));
    const auto bounds = path.getBounds();
    path.applyTransform (juce::AffineTransform::translation (-bounds.getX(), -bounds.getY()));
    return path;
}
