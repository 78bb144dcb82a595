#include "GlyphOutlines.h"

#include "NumberGlyphTables.h"
#include "TrueTypeMetrics.h"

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

juce::Path labelOutline (const EmSizedFace& face, const juce::String& text)
{
    const auto font = face.atEmSize (NumberGlyphFrame::emSize);
    auto path = glyphOutline (font, text);
    const float advance = font.getStringWidthFloat (text);
    path.applyTransform (
        juce::AffineTransform::translation (NumberGlyphFrame::centreX - advance / 2.0f, NumberGlyphFrame::baselineY));
    return path;
}

juce::Path numeralOutline (const EmSizedFace& face, int numeral)
{
    auto path = glyphOutline (face.atEmSize (numeralEmSize), juce::String (numeral));
    const auto bounds = path.getBounds();
    path.applyTransform (juce::AffineTransform::translation (-bounds.getX(), -bounds.getY()));
    return path;
}
