/*
 * Builds interface typefaces from the embedded font bytes. Each getter keeps its own
 * function-local static, which C++ initialises once on the first call, even when several threads
 * call at once. Later calls share that object through its reference-counted pointer.
 */
#include "Typefaces.h"

#include "InterfaceFont.h"

namespace
{
juce::Typeface::Ptr createInterfaceTypeface()
{
    // The font is read from the embedded bytes in memory, not looked up among installed fonts.
    return juce::Typeface::createSystemTypefaceFor (InterfaceFont::data(), InterfaceFont::size());
}
} // namespace

// Six distinct objects over the same file: the names only select which cached
// typeface serves.
juce::Typeface::Ptr getLightTypeface()
{
    static const juce::Typeface::Ptr typeface = createInterfaceTypeface();
    return typeface;
}

juce::Typeface::Ptr getRegularTypeface()
{
    static const juce::Typeface::Ptr typeface = createInterfaceTypeface();
    return typeface;
}

juce::Typeface::Ptr getMediumTypeface()
{
    static const juce::Typeface::Ptr typeface = createInterfaceTypeface();
    return typeface;
}

juce::Typeface::Ptr getSemiBoldTypeface()
{
    static const juce::Typeface::Ptr typeface = createInterfaceTypeface();
    return typeface;
}

juce::Typeface::Ptr getBoldTypeface()
{
    static const juce::Typeface::Ptr typeface = createInterfaceTypeface();
    return typeface;
}

juce::Typeface::Ptr getNumbTypeface()
{
    static const juce::Typeface::Ptr typeface = createInterfaceTypeface();
    return typeface;
}
