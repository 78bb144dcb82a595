#pragma once

#include "AudioThreadRunner.h"
#include "PlayedPlugIn.h"
#include "PluginProcessor.h"

#include <array>

// Watches the audio thread while it runs the plug-in's code, for what a
// real-time thread must never do. The tests give one that counts allocations
// and blocking locks; sanitizer builds, whose allocator cannot be replaced, run
// without.
class AudioThreadWatch
{
public:
    enum class Work
    {
        block, // processBlock or processBlockBypassed
        automation // a host's parameter change delivered with the block
    };

    virtual ~AudioThreadWatch() = default;

    virtual void begin() = 0;
    // Empty when the work did nothing it must not.
    virtual juce::String end (Work work) = 0;
};

// The processor itself as the playing fuzz script's target: blocks and the
// automation delivered with them run on a thread of their own, the rest on the
// calling (message) thread. The plug-in's message-thread work that timers
// would do runs only when the script asks for it, so every run is repeatable.
class ProcessorPlayedPlugIn : public PlayedPlugIn
{
public:
    explicit ProcessorPlayedPlugIn (AudioThreadWatch* watch = nullptr);
    ~ProcessorPlayedPlugIn() override;

    void setPlayHead (juce::AudioPlayHead* playHead) override;
    void onAudioThread (const std::function<void()>& blocks) override;
    juce::String process (juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi, bool bypassed) override;
    bool canBypass() const override { return true; }

    int numParameters() override;
    juce::String automate (int index, float normalised, bool onAudioThread) override;

    juce::MemoryBlock getState() override;
    void setState (const juce::MemoryBlock& chunk) override;

    void editTree (const juce::String& key, double value) override;
    void editScaleKey (int semitone, bool on) override;
    bool requestFlush() override;
    void runMessageThreadWork (int kind) override;

    PluginProcessor processor;

private:
    void prepare (double sampleRate, int maximumBlockSize) override;
    juce::String watched (AudioThreadWatch::Work work, const std::function<void()>& run);

    struct Automation
    {
        int index;
        float value;
    };

    AudioThreadWatch* audioThreadWatch;
    std::array<Automation, 32> pendingAutomation {};
    std::size_t pendingCount = 0;
    AudioThreadRunner audioThread;
};
