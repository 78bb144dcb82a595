#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// Loads a plug-in module from disk: a VST3 bundle (or the shared object inside
// one) or a VST2 shared object.
class PluginLoader
{
public:
    PluginLoader();

    // The module a host would scan for the given file.
    static juce::File moduleFileFor (const juce::File& file);

    // Nothing (with the reason in error) when the file holds no loadable plug-in.
    std::unique_ptr<juce::AudioPluginInstance> load (const juce::File& file, double sampleRate, int blockSize,
                                                     juce::String& error);

private:
    juce::AudioPluginFormatManager formats;
};
