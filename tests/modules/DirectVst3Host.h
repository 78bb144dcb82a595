#pragma once

#include "DirectModuleHost.h"

#include <memory>

namespace juce
{
class AudioPluginInstance;
}

// An instance of the VST3 module that the framework's hosting loaded and
// prepared, processed through the module's own audio processor interface: the
// framework's hosting takes locks of its own around each block.
class DirectVst3Host : public DirectModuleHost
{
public:
    DirectVst3Host (juce::AudioPluginInstance& preparedInstance, double sampleRate, int maximumBlockSize);
    ~DirectVst3Host() override;

    // Whether the instance's component has an audio processor to drive.
    bool isReady() const noexcept;

    void addNoteOn (int sampleOffset, int note) override;
    void addParameterChange (int parameterIndex, float value) override;
    void processBlock (int numSamples) override;
    std::size_t readState() override;

private:
    struct Storage;
    std::unique_ptr<Storage> storage;
};
