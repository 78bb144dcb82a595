/*
 * Paints a component with the software renderer into a transparent ARGB image whose size is scaled
 * by the factor, so pixels can be checked without a window.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The component painted by the software renderer onto a transparent image.
inline juce::Image render (juce::Component& component, float scale = 1.0f)
{
    juce::Image image (juce::Image::ARGB, juce::roundToInt (static_cast<float> (component.getWidth()) * scale),
                       juce::roundToInt (static_cast<float> (component.getHeight()) * scale), true,
                       juce::SoftwareImageType());
    juce::Graphics g (image);
    // A 100×40 component at scale 2 paints into a 200×80 image.
    g.addTransform (juce::AffineTransform::scale (scale));
    component.paintEntireComponent (g, true);
    return image;
}
