#pragma once

#include <juce_graphics/juce_graphics.h>

// Composes a filled icon from overlapping parts under the non-zero rule. The
// framework has no path union, so every part is turned to run the same way
// round (its largest contour clockwise on screen): overlapping parts then add up
// instead of cancelling, and a cut-out runs the other way round.
class OutlineBuilder
{
public:
    explicit OutlineBuilder (juce::AffineTransform placement = {}) : transform (placement) { }

    // A closed shape, filled.
    void add (juce::Path part);
    // The outline of a stroke along a centre line, filled.
    void addStroke (const juce::Path& centreLine, float thickness,
                    juce::PathStrokeType::JointStyle joint = juce::PathStrokeType::curved,
                    juce::PathStrokeType::EndCapStyle cap = juce::PathStrokeType::rounded);
    // A closed shape cut out of what was added before.
    void cut (juce::Path part);

    const juce::Path& result() const noexcept { return outline; }

    // Twice the signed area of the largest contour of a path, positive when it
    // runs clockwise on screen (y down).
    static double dominantOrientation (const juce::Path& path);
    // The same path with every sub-path running the other way round.
    static juce::Path reversed (const juce::Path& path);

private:
    void addOriented (juce::Path part, bool clockwise);

    juce::AffineTransform transform;
    juce::Path outline;
};

// Maps a path's bounds exactly onto a box (separate horizontal and vertical
// scales): a design drawn near its box's proportions ends up with exactly them.
juce::Path stretchedToBox (juce::Path path, juce::Rectangle<float> box);
