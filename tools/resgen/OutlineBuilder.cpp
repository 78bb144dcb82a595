/*
 * Builds a filled icon outline from parts whose windings all agree. Each part is first placed by
 * the builder's transform. The signed area of its largest flattened contour then gives its turning
 * direction. If that direction differs from the one wanted, every sub-path of the part is rebuilt
 * in reverse before it is appended. Strokes become filled outlines first, and cuts ask for the
 * opposite direction so that they subtract under the non-zero rule.
 */
#include "OutlineBuilder.h"

#include <vector>

namespace
{
// Shoelace sum over the contour as a closed polygon: the modulo wraps the last point back to the
// first, and doubles keep the products from losing precision. Example: (0,0),(1,0),(1,1) sums 0 +
// 1 + 0 = 1, which is positive and runs clockwise on screen with y down. An empty contour returns
// 0.
double signedDoubleArea (const std::vector<juce::Point<float>>& points)
{
    double area = 0.0;

    for (size_t i = 0; i < points.size(); ++i)
    {
        const auto& a = points[i];
        const auto& b = points[(i + 1) % points.size()];
        area += static_cast<double> (a.x) * b.y - static_cast<double> (b.x) * a.y;
    }

    return area;
}

// One path element after its start point: a quad uses control1, a cubic uses control1 and
// control2, and the unused controls stay default.
struct Segment
{
    enum class Kind
    {
        line,
        quad,
        cubic
    };

    Kind kind;
    juce::Point<float> control1, control2, end;
};

struct SubPath
{
    juce::Point<float> start;
    std::vector<Segment> segments;
    bool closed = false;
};

// Each lineTo, quadraticTo, cubicTo or closePath is filed under the most recently started
// sub-path, so the elements can later be replayed backwards.
std::vector<SubPath> splitIntoSubPaths (const juce::Path& path)
{
    std::vector<SubPath> subPaths;
    juce::Path::Iterator it (path);

    while (it.next())
    {
        using Type = juce::Path::Iterator::PathElementType;

        switch (it.elementType)
        {
            case Type::startNewSubPath: subPaths.push_back ({ { it.x1, it.y1 }, {}, false }); break;
            case Type::lineTo:
                subPaths.back().segments.push_back ({ Segment::Kind::line, {}, {}, { it.x1, it.y1 } });
                break;
            case Type::quadraticTo:
                subPaths.back().segments.push_back ({ Segment::Kind::quad, { it.x1, it.y1 }, {}, { it.x2, it.y2 } });
                break;
            case Type::cubicTo:
                subPaths.back().segments.push_back (
                    { Segment::Kind::cubic, { it.x1, it.y1 }, { it.x2, it.y2 }, { it.x3, it.y3 } });
                break;
            case Type::closePath: subPaths.back().closed = true; break;
        }
    }

    return subPaths;
}
} // namespace

double OutlineBuilder::dominantOrientation (const juce::Path& path)
{
    double dominant = 0.0;
    std::vector<juce::Point<float>> contour;
    // A flatness of 0.01 turns curves into short lines, so the polygon area tracks the curved
    // outline closely.
    juce::PathFlatteningIterator it (path, {}, 0.01f);

    const auto finishContour = [&]
    {
        const double area = signedDoubleArea (contour);

        // Strictly greater, so a tie keeps the earlier contour, and the winner keeps its sign. An
        // empty path returns 0.
        if (std::abs (area) > std::abs (dominant))
            dominant = area;

        contour.clear();
    };

    while (it.next())
    {
        // Only a contour's first segment contributes its start point; later segments add only
        // their end point.
        if (contour.empty())
            contour.push_back ({ it.x1, it.y1 });

        contour.push_back ({ it.x2, it.y2 });

        if (it.closesSubPath || it.isLastInSubpath())
            finishContour();
    }

    return dominant;
}

juce::Path OutlineBuilder::reversed (const juce::Path& path)
{
    juce::Path result;
    result.setUsingNonZeroWinding (path.isUsingNonZeroWinding());

    for (const auto& subPath : splitIntoSubPaths (path))
    {
        // starts[k] is where segment k begins and starts.back() is the last end point. Example:
        // start A, then segments to B and C, gives A,B,C; the reversed path starts at C and runs
        // to B, then to A.
        std::vector<juce::Point<float>> starts { subPath.start };

        for (const auto& segment : subPath.segments)
            starts.push_back (segment.end);

        result.startNewSubPath (starts.back());

        for (size_t i = subPath.segments.size(); i-- > 0;)
        {
            const auto& segment = subPath.segments[i];
            const auto target = starts[i];

            switch (segment.kind)
            {
                case Segment::Kind::line: result.lineTo (target); break;
                case Segment::Kind::quad: result.quadraticTo (segment.control1, target); break;
                // Swapping the two control points keeps the same curve when it is traversed from
                // its far end.
                case Segment::Kind::cubic: result.cubicTo (segment.control2, segment.control1, target); break;
            }
        }

        if (subPath.closed)
            result.closeSubPath();
    }

    return result;
}

void OutlineBuilder::addOriented (juce::Path part, bool clockwise)
{
    // Orientation is measured after the transform, because a mirroring placement flips the turning
    // direction.
    part.applyTransform (transform);

    // A zero dominant area counts as anticlockwise, so add reverses such a part.
    if ((dominantOrientation (part) > 0.0) != clockwise)
        part = reversed (part);

    outline.addPath (part);
}

void OutlineBuilder::add (juce::Path part)
{
    addOriented (std::move (part), true);
}

void OutlineBuilder::addStroke (const juce::Path& centreLine, float thickness, juce::PathStrokeType::JointStyle joint,
                                juce::PathStrokeType::EndCapStyle cap)
{
    juce::Path stroke;
    // The direction of the generated stroke outline is not known in advance, so it goes through
    // add like any other part.
    juce::PathStrokeType (thickness, joint, cap).createStrokedPath (stroke, centreLine);
    add (stroke);
}

void OutlineBuilder::cut (juce::Path part)
{
    addOriented (std::move (part), false);
}

juce::Path stretchedToBox (juce::Path path, juce::Rectangle<float> box)
{
    // Passing false lets the horizontal and vertical scales differ.
    path.applyTransform (path.getTransformToScaleToFit (box, false));
    return path;
}
