/*
 * Builds the outline of each interface icon as a path. Some designs are written directly as open
 * cubic subpaths. Others are assembled with OutlineBuilder from stroked paths, filled shapes and
 * cuts, and designIcon passes many of them through stretchedToBox with the box that describe gives
 * for the icon.
 */
#include "IconDesigns.h"

#include "GlyphOutlines.h"
#include "OutlineBuilder.h"

namespace
{
using Stroke = juce::PathStrokeType;
constexpr float pi = juce::MathConstants<float>::pi;

juce::Rectangle<float> designBox (Icon icon)
{
    const auto& box = describe (icon).box;
    return { box.x, box.y, box.width, box.height };
}

// One open cubic segment from start to end.
void addCubic (juce::Path& path, juce::Point<float> start, juce::Point<float> c1, juce::Point<float> c2,
               juce::Point<float> end)
{
    // Each segment starts its own subpath, so segments are never joined to each other, even where
    // one ends at the next one's start.
    path.startNewSubPath (start);
    path.cubicTo (c1, c2, end);
}

// A straight shaft stored as a cubic with an open two-stroke arrowhead at its
// tip: the arrows of the play modes and of the hold cells.
juce::Path arrow (float shaftStart, float tip, float centreY, float headX, float headHalfHeight, float ease)
{
    const float direction = tip > shaftStart ? 1.0f : -1.0f;
    // The handle lies ease units back from the tip, and direction flips it for leftward arrows.
    // Both head strokes leave the tip toward the handle, so they leave along the shaft's line. For
    // playForward, a tip at 21 with ease 2.5 gives a handle at 18.5.
    const float handle = tip - direction * ease;
    juce::Path path;
    addCubic (path, { shaftStart, centreY }, { shaftStart, centreY }, { handle, centreY }, { tip, centreY });
    // Each head stroke ends at headX, headHalfHeight above or below the centre, with its last
    // control point 1.5 short of that end in y. For playForward the ends are (12.684, 17) and
    // (12.684, 1).
    addCubic (path, { tip, centreY }, { handle, centreY }, { headX, centreY + headHalfHeight - 1.5f },
              { headX, centreY + headHalfHeight });
    addCubic (path, { tip, centreY }, { handle, centreY }, { headX, centreY - headHalfHeight + 1.5f },
              { headX, centreY - headHalfHeight });
    return path;
}

juce::Path comboArrow()
{
    juce::Path path;
    // A V in a 16-unit square, from (15, 1) down to the point (8, 7) and back up to (1, 1), each
    // side a single curve.
    path.startNewSubPath (15.0f, 1.0f);
    path.cubicTo (13.688f, 1.0f, 8.0f, 5.196f, 8.0f, 7.0f);
    path.cubicTo (8.0f, 5.196f, 2.312f, 1.0f, 1.0f, 1.0f);
    return path;
}

juce::Path subMenuArrow()
{
    juce::Path path;
    // The combo arrow turned a quarter: from (1, 15) out to the point (7, 8) and back to (1, 1).
    path.startNewSubPath (1.0f, 15.0f);
    path.cubicTo (1.0f, 13.688f, 5.196f, 8.0f, 7.0f, 8.0f);
    path.cubicTo (5.196f, 8.0f, 1.0f, 2.312f, 1.0f, 1.0f);
    return path;
}

juce::Path leftChevron()
{
    juce::Path path;
    path.startNewSubPath (6.586f, 14.5f);
    path.cubicTo (6.586f, 13.188f, 2.39f, 7.5f, 0.586f, 7.5f);
    path.cubicTo (2.39f, 7.5f, 6.586f, 1.812f, 6.586f, 0.5f);
    return path;
}

// A curved chevron from (right, baseY) over the apex back to (left, baseY).
void addChevron (juce::Path& path, float baseY, float apexY, float control)
{
    // The ends lie at x 15 and 5 and the apex at x 10. control is the y of the two control points
    // next to the apex.
    path.startNewSubPath (15.0f, baseY);
    path.cubicTo (14.062f, baseY, 10.0f, control, 10.0f, apexY);
    path.cubicTo (10.0f, control, 5.937f, baseY, 5.0f, baseY);
}

juce::Path upDownChevrons()
{
    juce::Path path;
    // The lower chevron points down from y 12 to 17 and the upper one up from y 8 to 3, leaving 4
    // units between their bases.
    addChevron (path, 12.0f, 17.0f, 15.497f);
    addChevron (path, 8.0f, 3.0f, 4.503f);
    return path;
}

juce::Path singleChevron (float baseY, float apexY, float control)
{
    juce::Path path;
    path.startNewSubPath (10.5f, baseY);
    path.cubicTo (9.562f, baseY, 5.5f, control, 5.5f, apexY);
    path.cubicTo (5.5f, control, 1.437f, baseY, 0.5f, baseY);
    return path;
}

juce::Path playPendulum()
{
    juce::Path path;
    // Two opposed arrows: the top one runs right along y 6 to a tip at x 18.5, and the bottom one
    // runs left along y 14 to a tip at x 1.5.
    addCubic (path, { 5.5f, 6.0f }, { 5.5f, 6.0f }, { 16.875f, 6.0f }, { 18.5f, 6.0f });
    addCubic (path, { 18.5f, 6.0f }, { 16.875f, 6.0f }, { 13.095f, 10.062f }, { 13.095f, 11.0f });
    addCubic (path, { 18.5f, 6.0f }, { 16.875f, 6.0f }, { 13.095f, 1.937f }, { 13.095f, 1.0f });
    addCubic (path, { 14.5f, 14.0f }, { 14.5f, 14.0f }, { 3.125f, 14.0f }, { 1.5f, 14.0f });
    addCubic (path, { 1.5f, 14.0f }, { 3.125f, 14.0f }, { 6.905f, 18.062f }, { 6.905f, 19.0f });
    addCubic (path, { 1.5f, 14.0f }, { 3.125f, 14.0f }, { 6.905f, 9.937f }, { 6.905f, 9.0f });
    return path;
}

juce::Path playPendulumRepeat()
{
    juce::Path path;
    addCubic (path, { 8.0f, 6.0f }, { 8.0f, 6.0f }, { 17.672f, 6.0f }, { 19.297f, 6.0f });
    addCubic (path, { 19.297f, 6.0f }, { 17.672f, 6.0f }, { 13.892f, 10.062f }, { 13.892f, 11.0f });
    addCubic (path, { 19.297f, 6.0f }, { 17.672f, 6.0f }, { 13.892f, 1.937f }, { 13.892f, 1.0f });
    addCubic (path, { 16.0f, 14.0f }, { 16.0f, 14.0f }, { 6.422f, 14.0f }, { 4.797f, 14.0f });
    addCubic (path, { 4.797f, 14.0f }, { 6.422f, 14.0f }, { 10.203f, 18.062f }, { 10.203f, 19.0f });
    addCubic (path, { 4.797f, 14.0f }, { 6.422f, 14.0f }, { 10.203f, 9.937f }, { 10.203f, 9.0f });
    // Each arrow gets a second open head ahead of its tip, with apexes at x 0.77 and 23.23.
    path.startNewSubPath (6.176f, 19.0f);
    path.cubicTo (6.176f, 18.062f, 2.395f, 14.0f, 0.77f, 14.0f);
    path.cubicTo (2.395f, 14.0f, 6.176f, 9.937f, 6.176f, 9.0f);
    path.startNewSubPath (17.824f, 11.0f);
    path.cubicTo (17.824f, 10.062f, 21.605f, 6.0f, 23.23f, 6.0f);
    path.cubicTo (21.605f, 6.0f, 17.824f, 1.937f, 17.824f, 1.0f);
    return path;
}

juce::Path tick()
{
    juce::Path centreLine;
    centreLine.startNewSubPath (1.2f, 5.4f);
    centreLine.lineTo (5.0f, 9.0f);
    centreLine.lineTo (12.8f, 1.2f);

    OutlineBuilder builder;
    // The tick is a three-point centre line stroked 1.7 wide and is then stretched to its design
    // box in designIcon.
    builder.addStroke (centreLine, 1.7f);
    return builder.result();
}

juce::Path dice()
{
    OutlineBuilder builder;
    juce::Path face;
    face.addRoundedRectangle (0.6f, 0.6f, 12.8f, 12.8f, 2.6f);
    builder.addStroke (face, 1.2f);

    for (const auto pip :
         { juce::Point<float> (4.2f, 4.2f), { 9.8f, 4.2f }, { 7.0f, 7.0f }, { 4.2f, 9.8f }, { 9.8f, 9.8f } })
    {
        juce::Path dot;
        dot.addEllipse (pip.x - 1.25f, pip.y - 1.25f, 2.5f, 2.5f);
        // The face is stroked, while the five pips are added as filled dots in the pattern of a
        // five.
        builder.add (dot);
    }

    return builder.result();
}

juce::Path menuDots()
{
    juce::Path path;

    // Three 2-unit dots spaced 5 units apart, spanning y 0 to 12.
    for (const float y : { 0.0f, 5.0f, 10.0f })
        path.addEllipse (0.0f, y, 2.0f, 2.0f);

    return path;
}

// A pencil lying along +x with its point at the origin, turned so that the point
// is at the lower left and the end at the upper right.
juce::Path pen()
{
    OutlineBuilder builder (juce::AffineTransform::rotation (-0.72f));
    constexpr float halfWidth = 2.2f;

    juce::Path body;
    body.startNewSubPath (0.0f, 0.0f);
    body.lineTo (4.6f, -halfWidth);
    body.lineTo (17.6f, -halfWidth);
    body.quadraticTo (19.6f, -halfWidth, 19.6f, 0.0f);
    body.quadraticTo (19.6f, halfWidth, 17.6f, halfWidth);
    body.lineTo (4.6f, halfWidth);
    body.closeSubPath();
    // The body runs from the point to a rounded end at x 19.6 and is 4.4 wide. Butt caps keep the
    // ends of the strokes square.
    builder.addStroke (body, 1.1f, Stroke::curved, Stroke::butt);

    for (const float x : { 4.6f, 15.0f })
    {
        juce::Path band;
        band.startNewSubPath (x, -halfWidth);
        band.lineTo (x, halfWidth);
        builder.addStroke (band, 1.0f, Stroke::curved, Stroke::butt);
    }

    juce::Path lead;
    // The lead follows the cone's slope: the cone is 2.2 high at x 4.6, which is about 0.9 at x
    // 1.9.
    lead.addTriangle (0.0f, 0.0f, 1.9f, -0.9f, 1.9f, 0.9f);
    builder.add (lead);
    return builder.result();
}

juce::Path closeCross()
{
    constexpr float arm = 5.6f;
    constexpr float half = 0.62f;
    juce::Path cross;
    // A plus sign with arms 5.6 long and 1.24 wide, traced as a single outline of twelve corners
    // and then turned 45 degrees into an X about the origin.
    cross.startNewSubPath (-half, -arm);

    for (const auto point : { juce::Point<float> (half, -arm),
                              { half, -half },
                              { arm, -half },
                              { arm, half },
                              { half, half },
                              { half, arm },
                              { -half, arm },
                              { -half, half },
                              { -arm, half },
                              { -arm, -half },
                              { -half, -half } })
        cross.lineTo (point);

    cross.closeSubPath();
    cross.applyTransform (juce::AffineTransform::rotation (pi / 4.0f));
    return cross;
}

juce::Path padlock (float shackleRadius, float bodyTop, float bodyCorner, bool roundKeyhole)
{
    OutlineBuilder builder;
    constexpr float stroke = 1.3f;
    constexpr float centreX = 7.0f;
    constexpr float shackleCentreY = 4.6f;

    juce::Path shackle;
    // The legs end 0.6 below bodyTop, inside the body's 1.3-wide stroke, rather than at its edge.
    shackle.startNewSubPath (centreX - shackleRadius, bodyTop + 0.6f);
    shackle.lineTo (centreX - shackleRadius, shackleCentreY);
    // The framework measures angles clockwise from the top, so -pi/2 to pi/2 is the upper half
    // circle.
    shackle.addCentredArc (centreX, shackleCentreY, shackleRadius, shackleRadius, 0.0f, -pi / 2.0f, pi / 2.0f);
    shackle.lineTo (centreX + shackleRadius, bodyTop + 0.6f);
    builder.addStroke (shackle, stroke, Stroke::curved, Stroke::butt);

    juce::Path body;
    // The rectangle is inset half a stroke, so the stroked outline spans x 0 to 14 and ends at y
    // 16.
    body.addRoundedRectangle (stroke / 2.0f, bodyTop, 14.0f - stroke, 16.0f - stroke / 2.0f - bodyTop, bodyCorner);
    builder.addStroke (body, stroke);

    juce::Path keyhole;

    if (roundKeyhole)
    {
        keyhole.addEllipse (centreX - 1.1f, 9.9f, 2.2f, 2.2f);
        keyhole.addRectangle (centreX - 0.45f, 11.2f, 0.9f, 2.3f);
    }
    else
    {
        keyhole.addRoundedRectangle (centreX - 0.65f, 9.9f, 1.3f, 3.6f, 0.65f);
    }

    builder.add (keyhole);
    return builder.result();
}

juce::Path power()
{
    OutlineBuilder builder;
    constexpr float centreX = 9.05f;
    constexpr float centreY = 9.85f;
    constexpr float radius = 8.3f;
    constexpr float gap = 0.62f;

    juce::Path ring;
    // The ring leaves a 0.62 radian gap on each side of the top, where the bar stands.
    ring.addCentredArc (centreX, centreY, radius, radius, 0.0f, gap, 2.0f * pi - gap, true);
    builder.addStroke (ring, 1.5f);

    juce::Path bar;
    // The bar stops at y 8.6, above the ring's centre at 9.85, and rises past the ring's top at
    // 1.55.
    bar.startNewSubPath (centreX, 0.75f);
    bar.lineTo (centreX, 8.6f);
    builder.addStroke (bar, 1.5f);
    return builder.result();
}

juce::Path floppyDisk()
{
    OutlineBuilder builder;
    juce::Path shell;
    // A 30-unit square with its top-right corner cut diagonally from x 24.6 down to y 7.4.
    shell.startNewSubPath (1.0f, 1.0f);
    shell.lineTo (24.6f, 1.0f);
    shell.lineTo (31.0f, 7.4f);
    shell.lineTo (31.0f, 31.0f);
    shell.lineTo (1.0f, 31.0f);
    shell.closeSubPath();
    builder.addStroke (shell, 2.0f, Stroke::curved, Stroke::butt);

    juce::Path shutter;
    shutter.addRectangle (8.5f, 1.0f, 13.0f, 8.5f);
    builder.addStroke (shutter, 2.0f, Stroke::curved, Stroke::butt);

    juce::Path slot;
    // The slot is the only filled part; the shell, shutter and label are strokes.
    slot.addRectangle (16.5f, 3.4f, 2.6f, 3.8f);
    builder.add (slot);

    juce::Path label;
    label.addEllipse (11.2f, 16.4f, 9.6f, 9.6f);
    builder.addStroke (label, 2.0f);
    return builder.result();
}

juce::Path heart()
{
    juce::Path outline;
    // One closed curve from the bottom point (18, 29) up each side to the dip at (18, 6.4),
    // symmetric about x 18.
    outline.startNewSubPath (18.0f, 29.0f);
    outline.cubicTo (6.5f, 20.5f, 1.3f, 14.5f, 1.3f, 9.2f);
    outline.cubicTo (1.3f, 4.4f, 5.0f, 1.3f, 9.6f, 1.3f);
    outline.cubicTo (13.2f, 1.3f, 16.2f, 3.3f, 18.0f, 6.4f);
    outline.cubicTo (19.8f, 3.3f, 22.8f, 1.3f, 26.4f, 1.3f);
    outline.cubicTo (31.0f, 1.3f, 34.7f, 4.4f, 34.7f, 9.2f);
    outline.cubicTo (34.7f, 14.5f, 29.5f, 20.5f, 18.0f, 29.0f);
    outline.closeSubPath();

    OutlineBuilder builder;
    builder.addStroke (outline, 2.6f);
    return builder.result();
}

// A filled arrowhead at a point of a circle, pointing along the direction of
// travel (clockwise when turning is +1, anticlockwise when -1).
juce::Path arcArrowHead (juce::Point<float> centre, float radius, float angle, float turning, float length,
                         float halfWidth)
{
    // sin for x and minus cos for y put angle 0 at the top and run clockwise, matching the
    // framework's arc angles.
    const juce::Point<float> point (centre.x + radius * std::sin (angle), centre.y - radius * std::cos (angle));
    const juce::Point<float> tangent (turning * std::cos (angle), turning * std::sin (angle));
    const juce::Point<float> normal (-tangent.y, tangent.x);
    // The tip lies three quarters of the length ahead of the arc point and the base one quarter
    // behind, so the head overlaps the end of the stroked arc.
    const auto base = point - tangent * (length * 0.25f);

    juce::Path head;
    head.addTriangle (point + tangent * (length * 0.75f), base + normal * halfWidth, base - normal * halfWidth);
    return head;
}

// Turns anticlockwise from the lower right over the top to the left, where the
// head points down; mirrored it turns the other way.
juce::Path circularArrow (bool mirrored)
{
    OutlineBuilder builder (mirrored ? juce::AffineTransform::scale (-1.0f, 1.0f) : juce::AffineTransform());
    const juce::Point<float> centre (10.6f, 8.9f);
    constexpr float radius = 6.3f;
    // The tail runs from 0.83 pi at the lower right back through the top to -pi/2 at the left.
    // That is anticlockwise travel, so the head there uses turning -1 and points down.
    constexpr float end = -pi / 2.0f;

    juce::Path tail;
    tail.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, pi * 0.83f, end, true);
    builder.addStroke (tail, 1.7f, Stroke::curved, Stroke::butt);
    builder.add (arcArrowHead (centre, radius, end, -1.0f, 5.6f, 3.4f));
    return builder.result();
}

juce::Path regenerate()
{
    OutlineBuilder builder;
    const juce::Point<float> centre (10.0f, 10.0f);
    constexpr float radius = 6.6f;

    // Two arcs of 2.2 radians each, starting half a turn apart, so about 0.94 radians stays open
    // between them; each arc ends in a clockwise head.
    for (const float start : { 0.35f, 0.35f + pi })
    {
        const float end = start + 2.2f;
        juce::Path arc;
        arc.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, start, end, true);
        builder.addStroke (arc, 1.6f, Stroke::curved, Stroke::butt);
        builder.add (arcArrowHead (centre, radius, end, 1.0f, 4.4f, 2.6f));
    }

    return builder.result();
}

juce::Path information()
{
    OutlineBuilder builder;
    juce::Path disc;
    // A filled disc about 924 units across, with the i's dot and stem cut out of it.
    disc.addEllipse (0.0f, 0.0f, 924.0f, 922.7f);
    builder.add (disc);

    juce::Path dot;
    dot.addEllipse (419.3f, 153.3f, 149.4f, 134.0f);
    builder.cut (dot);

    juce::Path stem;
    // The stem is one eight-corner outline: bars along the top and bottom joined by an upright on
    // the right.
    stem.startNewSubPath (300.7f, 361.3f);
    stem.lineTo (578.7f, 361.3f);
    stem.lineTo (578.7f, 747.3f);
    stem.lineTo (300.7f, 747.3f);
    stem.lineTo (300.7f, 675.0f);
    stem.lineTo (470.7f, 675.0f);
    stem.lineTo (470.7f, 433.0f);
    stem.lineTo (300.7f, 433.0f);
    stem.closeSubPath();
    builder.cut (stem);
    return builder.result();
}

// A question mark with a small digit at its lower right, the digit's right edge
// at the width of the design box.
juce::Path questionWithDigit (const juce::Font& face, const juce::String& digit, float width)
{
    constexpr float height = 15.0f;
    constexpr float digitHeight = 7.4f;

    auto question = glyphOutline (face, "?");
    question.applyTransform (
        question.getTransformToScaleToFit ({ 0.0f, 0.0f, width, height }, true, juce::Justification::topLeft));

    auto small = glyphOutline (face, digit);
    const auto bounds = small.getBounds();
    const float scale = digitHeight / bounds.getHeight();
    // The digit's bottom-right corner is moved to the origin, the digit is scaled to 7.4 high and
    // then placed at (width, 15). A 10-unit digit gets a scale of 0.74 and ends flush with the
    // box's right edge.
    small.applyTransform (juce::AffineTransform::translation (-bounds.getRight(), -bounds.getBottom())
                              .scaled (scale)
                              .translated (width, height));

    OutlineBuilder builder;
    builder.add (question);
    builder.add (small);
    return builder.result();
}
} // namespace

juce::Path designIcon (Icon icon, const juce::Font& regularFace)
{
    // Icon::count, and any value outside the listed cases, falls through to an empty path.
    switch (icon)
    {
        case Icon::comboArrow: return comboArrow();
        case Icon::subMenuArrow: return subMenuArrow();
        case Icon::leftChevron: return leftChevron();
        case Icon::tick: return stretchedToBox (tick(), designBox (icon));
        case Icon::upDownChevrons: return upDownChevrons();
        // Both single chevrons are 5 units tall, with their inner control points 1.503 from the
        // apex.
        case Icon::upChevron: return singleChevron (5.0f, 0.0f, 1.503f);
        case Icon::downChevron: return singleChevron (1.0f, 6.0f, 4.497f);
        // playForward runs right from x 1 to a tip at 21, and playBackward runs left from 20 to a
        // tip at 0; both heads sit 8.316 units behind their tips.
        case Icon::playForward: return arrow (1.0f, 21.0f, 9.0f, 12.684f, 8.0f, 2.5f);
        case Icon::playBackward: return arrow (20.0f, 0.0f, 9.0f, 8.316f, 8.0f, 2.5f);
        case Icon::playPendulum: return playPendulum();
        case Icon::playPendulumRepeat: return playPendulumRepeat();
        case Icon::playRandom: return stretchedToBox (questionWithDigit (regularFace, "1", 11.7f), designBox (icon));
        case Icon::playRandomNoRepeat:
            return stretchedToBox (questionWithDigit (regularFace, "2", 13.3f), designBox (icon));
        case Icon::holdArrow: return arrow (1.0f, 21.0f, 9.0f, 12.6842f, 8.0f, 2.5f);
        case Icon::dice: return stretchedToBox (dice(), designBox (icon));
        case Icon::menuDots: return menuDots();
        case Icon::pen: return stretchedToBox (pen(), designBox (icon));
        case Icon::close: return stretchedToBox (closeCross(), designBox (icon));
        case Icon::padlockA: return stretchedToBox (padlock (3.4f, 7.0f, 1.6f, true), designBox (icon));
        case Icon::padlockB: return stretchedToBox (padlock (3.8f, 7.4f, 2.2f, false), designBox (icon));
        case Icon::power: return stretchedToBox (power(), designBox (icon));
        case Icon::floppyDisk: return stretchedToBox (floppyDisk(), designBox (icon));
        case Icon::heart: return stretchedToBox (heart(), designBox (icon));
        case Icon::undoArrow: return stretchedToBox (circularArrow (false), designBox (icon));
        case Icon::redoArrow: return stretchedToBox (circularArrow (true), designBox (icon));
        case Icon::regenerate: return stretchedToBox (regenerate(), designBox (icon));
        case Icon::information: return information();
        case Icon::count: break;
    }

    return {};
}
