#pragma once

#include <juce_core/juce_core.h>

// A value's number exactly as the framework converts it (var to double), with a
// short path for the plain decimal text that state documents hold ("15",
// "0.2599999904632568", "-0.5"): the framework's own reading of such text is
// a correctly rounded conversion too, but costs ten times as much.
namespace VarNumber
{
double toDouble (const juce::var& value);
} // namespace VarNumber
