/*
 * Draws brand artwork from the interface face: the wordmark as an SVG document built from glyph
 * outlines and rectangles, the maker's logo rasterised into a transparent image, and the footer
 * line as a path. capitalsOfHeight measures a capital H at em 100 to scale any text to a chosen
 * cap height. number and svgPathData turn paths into compact SVG path data.
 */
#include "BrandDesigns.h"

namespace
{
constexpr float wordmarkWidth = 166.0f;
constexpr float wordmarkHeight = 18.0f;
constexpr float lettersRight = 104.0f;
constexpr float capHeight = 14.0f;
constexpr float baseline = 16.0f;
constexpr float letterSpacing = 0.14f; // of the font height

const juce::String productName ("QUENDRIL");
const juce::String makerName ("YARV");
const juce::String footerText (juce::CharPointer_UTF8 ("Made by Yarv \xc2\xb7 All rights reserved"));

juce::String number (float value)
{
    // Three decimals are written, then trailing zeros and a bare point are trimmed: 12.500 becomes
    // 12.5, and -0.000 becomes -0, which is then reported as 0. The point check stops the trimming
    // once the point is gone, so 10 keeps its zero.
    auto text = juce::String (value, 3);

    while (text.containsChar ('.') && (text.endsWithChar ('0') || text.endsWithChar ('.')))
        text = text.dropLastCharacters (1);

    return text == "-0" ? juce::String ("0") : text;
}

// SVG path data with absolute commands.
juce::String svgPathData (const juce::Path& path)
{
    juce::String data;
    juce::Path::Iterator it (path);

    const auto point = [] (float x, float y) { return number (x) + " " + number (y) + " "; };

    while (it.next())
    {
        switch (it.elementType)
        {
            case juce::Path::Iterator::startNewSubPath: data << "M" << point (it.x1, it.y1); break;
            case juce::Path::Iterator::lineTo: data << "L" << point (it.x1, it.y1); break;
            case juce::Path::Iterator::quadraticTo: data << "Q" << point (it.x1, it.y1) << point (it.x2, it.y2); break;
            case juce::Path::Iterator::cubicTo:
                data << "C" << point (it.x1, it.y1) << point (it.x2, it.y2) << point (it.x3, it.y3);
                break;
            case juce::Path::Iterator::closePath: data << "Z "; break;
        }
    }

    // Every command ends with a space, so the final one is trimmed off.
    return data.trimEnd();
}

juce::Path spacedText (const juce::Font& font, const juce::String& text, float spacing)
{
    return glyphOutline (font.withExtraKerningFactor (spacing), text);
}

// The text's outline scaled so that its capitals are the given height, its
// baseline at y = 0 and its left edge at x = 0.
juce::Path capitalsOfHeight (const EmSizedFace& face, const juce::String& text, float height, float spacing)
{
    const auto font = face.atEmSize (100.0f);
    // Scaling by the measured H rather than the font's nominal height makes the caps exactly the
    // requested height. If H measures 70 units, a height of 14 gives a factor of 0.2.
    const auto measuredCapHeight = glyphOutline (font, "H").getBounds().getHeight();
    auto outline = spacedText (font, text, spacing);
    const float factor = height / measuredCapHeight;
    // The shift to x = 0 happens before scaling. The baseline stays at y = 0 because scaling about
    // the origin leaves it there.
    outline.applyTransform (juce::AffineTransform::translation (-outline.getBounds().getX(), 0.0f).scaled (factor));
    return outline;
}
} // namespace

namespace BrandDesigns
{
juce::String wordmarkSvg (const EmSizedFace& regularFace)
{
    auto letters = capitalsOfHeight (regularFace, productName, capHeight, letterSpacing);
    // The factor is capped at 1, so only letters wider than 104 units are squeezed. A right edge
    // of 130 gives a squeeze of 0.8.
    const float squeeze = juce::jmin (1.0f, lettersRight / letters.getBounds().getRight());
    // Only x is scaled, so the caps stay 14 high; the move down puts the baseline at y 16 and the
    // tops at y 2.
    letters.applyTransform (juce::AffineTransform::scale (squeeze, 1.0f).translated (0.0f, baseline));

    // Two steps of a sequence, a low one and a high one.
    juce::Path lowStep, highStep;
    // The low step spans x 108 to 112 and y 10 to 16. The high step spans x 114 to 118 and y 2 to
    // 16, as tall as the capitals.
    lowStep.addRectangle (lettersRight + 4.0f, baseline - 6.0f, 4.0f, 6.0f);
    highStep.addRectangle (lettersRight + 10.0f, baseline - capHeight, 4.0f, capHeight);

    juce::String svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << number (wordmarkWidth) << "\" height=\""
        << number (wordmarkHeight) << "\" viewBox=\"0 0 " << number (wordmarkWidth) << " " << number (wordmarkHeight)
        << "\">\n"
        << "<path fill=\"#D2D2D2\" d=\"" << svgPathData (letters) << "\"/>\n"
        << "<path fill=\"#737FBC\" d=\"" << svgPathData (lowStep) << "\"/>\n"
        << "<path fill=\"#EDAF91\" d=\"" << svgPathData (highStep) << "\"/>\n"
        << "</svg>\n";
    return svg;
}

juce::Image makerLogo (const EmSizedFace& regularFace)
{
    constexpr int width = 251;
    constexpr int height = 96;
    juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.setColour (juce::Colours::white);

    // A frame of two brackets around the name.
    const juce::Rectangle<float> frame (6.0f, 10.0f, 239.0f, 76.0f);
    juce::Path brackets;
    // Each bracket is a 6-unit upright the full height of the frame, with 24-unit arms at its top
    // and bottom.
    brackets.addRectangle (frame.getX(), frame.getY(), 6.0f, frame.getHeight());
    brackets.addRectangle (frame.getX(), frame.getY(), 24.0f, 6.0f);
    brackets.addRectangle (frame.getX(), frame.getBottom() - 6.0f, 24.0f, 6.0f);
    brackets.addRectangle (frame.getRight() - 6.0f, frame.getY(), 6.0f, frame.getHeight());
    brackets.addRectangle (frame.getRight() - 24.0f, frame.getY(), 24.0f, 6.0f);
    brackets.addRectangle (frame.getRight() - 24.0f, frame.getBottom() - 6.0f, 24.0f, 6.0f);
    g.fillPath (brackets);

    auto name = capitalsOfHeight (regularFace, makerName, 44.0f, 0.2f);
    // The name is fitted with its proportions kept into the frame inset by 40 and 16 units, so its
    // final size comes from the frame, not from the 44 passed above.
    name.applyTransform (name.getTransformToScaleToFit (frame.reduced (40.0f, 16.0f), true));
    g.fillPath (name);
    return image;
}

juce::Path footerOutline (const EmSizedFace& regularFace)
{
    return glyphOutline (regularFace.atEmSize (13.0f), footerText);
}
} // namespace BrandDesigns
