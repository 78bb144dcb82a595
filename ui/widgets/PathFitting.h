#pragma once

#include <juce_graphics/juce_graphics.h>

// Placing outlines into boxes, as every look does at each paint.
namespace PathFitting
{
// Scales the path uniformly so that its bounds fit the box, centred. A box or an
// outline without area gives an empty path: the framework would otherwise
// leave the outline untransformed, at its design size.
inline juce::Path fitted (juce::Path path, juce::Rectangle<float> box)
{
    if (!(box.getWidth() > 0.0f && box.getHeight() > 0.0f) || path.getBounds().isEmpty())
        return {};

    path.applyTransform (path.getTransformToScaleToFit (box, true, juce::Justification::centred));
    return path;
}

// Maps the path's bounds exactly onto the box (separate horizontal and vertical
// scales); empty under the same conditions as fitted.
inline juce::Path stretched (juce::Path path, juce::Rectangle<float> box)
{
    if (!(box.getWidth() > 0.0f && box.getHeight() > 0.0f) || path.getBounds().isEmpty())
        return {};

    path.applyTransform (path.getTransformToScaleToFit (box, false));
    return path;
}

// Scales about a point (the looks' "shrink 0.9 about the centre").
inline juce::Path scaledAbout (juce::Path path, float factor, juce::Point<float> centre)
{
    path.applyTransform (juce::AffineTransform::scale (factor, factor, centre.x, centre.y));
    return path;
}

// The path with every open sub-path closed. An outline stored open for
// stroking (the chevrons) is filled closed: this framework's renderer fills
// only what closed sub-paths enclose.
inline juce::Path closedForFilling (const juce::Path& path)
{
    juce::Path closed;
    closed.setUsingNonZeroWinding (path.isUsingNonZeroWinding());
    bool open = false;
    juce::Path::Iterator it (path);

    while (it.next())
    {
        switch (it.elementType)
        {
            case juce::Path::Iterator::startNewSubPath:
                if (open)
                    closed.closeSubPath();

                closed.startNewSubPath (it.x1, it.y1);
                open = true;
                break;
            case juce::Path::Iterator::lineTo: closed.lineTo (it.x1, it.y1); break;
            case juce::Path::Iterator::quadraticTo: closed.quadraticTo (it.x1, it.y1, it.x2, it.y2); break;
            case juce::Path::Iterator::cubicTo: closed.cubicTo (it.x1, it.y1, it.x2, it.y2, it.x3, it.y3); break;
            case juce::Path::Iterator::closePath:
                closed.closeSubPath();
                open = false;
                break;
        }
    }

    if (open)
        closed.closeSubPath();

    return closed;
}

// A 1-pixel stroke of the outline in the current colour.
inline void stroke (juce::Graphics& g, const juce::Path& path, juce::PathStrokeType::JointStyle joint,
                    juce::PathStrokeType::EndCapStyle cap)
{
    if (!path.isEmpty())
        g.strokePath (path, juce::PathStrokeType (1.0f, joint, cap));
}

// A rectangle that never has a negative size.
inline juce::Rectangle<float> box (float x, float y, float width, float height)
{
    return { x, y, juce::jmax (width, 0.0f), juce::jmax (height, 0.0f) };
}
} // namespace PathFitting
