#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Widgets hand their drawing state to their looks through component properties,
// read back through their text form; a missing property reads as empty text.
namespace PropertyNames
{
inline const juce::Identifier fade { "fade" }; // hover or playhead brightness 0..1
inline const juce::Identifier bgc { "bgc" }; // brightened cell background, hex ARGB
inline const juce::Identifier mouseover { "mouseover" };
inline const juce::Identifier mousedown { "mousedown" };
inline const juce::Identifier droptarget { "droptarget" }; // a dragged item would land here
inline const juce::Identifier bgcolor { "bgcolor" };
inline const juce::Identifier outlinecolor { "outlinecolor" };
inline const juce::Identifier index { "index" };
inline const juce::Identifier isgate { "isgate" };
inline const juce::Identifier prmid { "prmid" }; // how a value box shows its value
inline const juce::Identifier svg { "svg" };
inline const juce::Identifier svgoncolor { "svgoncolor" };
inline const juce::Identifier scale { "scale" };
inline const juce::Identifier istext { "istext" };
inline const juce::Identifier cornerfactor { "cornerfactor" };
inline const juce::Identifier fontsize { "fontsize" };
inline const juce::Identifier fontface { "fontface" };
inline const juce::Identifier size { "size" };
inline const juce::Identifier font { "font" };
} // namespace PropertyNames

namespace ComponentProperties
{
inline juce::String readText (const juce::Component& component, const juce::Identifier& name)
{
    return component.getProperties()[name].toString();
}

inline juce::String readText (const juce::Component& component, const juce::Identifier& name,
                              const juce::String& fallback)
{
    const auto* value = component.getProperties().getVarPointer (name);
    return value != nullptr ? value->toString() : fallback;
}

// A decimal number; non-numeric text gives 0 and so does a value that is not
// finite, which no drawing could use. A number stored as a number is taken as
// it is: its text form would read back the same, at the cost of formatting it
// in every paint.
inline double readNumber (const juce::Component& component, const juce::Identifier& name, double fallback = 0.0)
{
    const auto* value = component.getProperties().getVarPointer (name);

    if (value == nullptr)
        return fallback;

    const double number = value->isDouble() || value->isInt() || value->isInt64() ? static_cast<double> (*value)
                                                                                  : value->toString().getDoubleValue();
    return std::isfinite (number) ? number : 0.0;
}

// The leading decimal integer of the text; no digits give 0.
inline int readInteger (const juce::Component& component, const juce::Identifier& name, int fallback = 0)
{
    const auto* value = component.getProperties().getVarPointer (name);
    return value != nullptr ? value->toString().getIntValue() : fallback;
}
} // namespace ComponentProperties
