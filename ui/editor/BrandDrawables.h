#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The embedded brand drawings, decoded for display.
namespace BrandDrawables
{
// The product wordmark, 166 x 18 units.
std::unique_ptr<juce::Drawable> createWordmark();
// The maker's logo, 251 x 96 pixels, white on transparent.
std::unique_ptr<juce::DrawableImage> createMakerLogo();
// The logo image reduced for drawing about the given width in pixels: halved
// (each pixel the mean of four) while it stays at least twice as wide, so a
// small logo keeps its shape instead of losing pixels between samples.
juce::Image makerLogoForWidth (float pixelWidth);
// The about window's footer line as an outline.
juce::Path footerOutline();
} // namespace BrandDrawables
