#pragma once

#include <juce_graphics/juce_graphics.h>

// The six interface typefaces, all made from the one embedded font file. Each is
// created on first request and lives until the module is unloaded, whether or
// not an editor is open. ZoCLAF_Base::getTypefaceForFont hands them out by the
// font's typeface name.
juce::Typeface::Ptr getLightTypeface(); // "Thin", "Light"
juce::Typeface::Ptr getRegularTypeface(); // "Regular" and every name not listed
juce::Typeface::Ptr getMediumTypeface(); // "Medium"
juce::Typeface::Ptr getSemiBoldTypeface(); // "SemiBold"
juce::Typeface::Ptr getBoldTypeface(); // "Bold", "Black"
juce::Typeface::Ptr getNumbTypeface(); // "Numb"
