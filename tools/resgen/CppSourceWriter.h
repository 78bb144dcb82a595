#pragma once

#include <juce_core/juce_core.h>

// Writes the generated C++ sources: byte arrays and string tables.
class CppSourceWriter
{
public:
    explicit CppSourceWriter (const juce::String& headerComment);

    void line (const juce::String& text = {});
    void byteArray (const juce::String& name, const juce::MemoryBlock& bytes);
    void stringTable (const juce::String& declaration, const juce::StringArray& entries);

    // Writes the file only when its content changed, so unchanged data does not
    // make the build recompile it.
    bool writeTo (const juce::File& file) const;

private:
    juce::String text;
};
