#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

// What the playing fuzz script drives: the processor itself, or a built module
// through the headless host. The script calls everything from one thread, the
// host's message thread, except the blocks, which it plays inside
// onAudioThread; a target may run those on a thread of its own. Work a target
// cannot do (a module has no main tree to edit) is skipped.
class PlayedPlugIn
{
public:
    virtual ~PlayedPlugIn() = default;

    virtual void setPlayHead (juce::AudioPlayHead* playHead) = 0;

    // Prepares the plug-in as a host does. True when the plug-in re-prepares,
    // which ends every note it sounds: the first time, and then only for a new
    // rate or for blocks larger than those it was last prepared for. That
    // history belongs to the instance, so it spans the sessions played on it.
    bool prepareToPlay (double sampleRate, int maximumBlockSize)
    {
        const bool reprepares = remember (sampleRate, maximumBlockSize);
        prepare (sampleRate, maximumBlockSize);
        return reprepares;
    }

    // Runs a stretch of blocks where the target plays them, and waits for it.
    virtual void onAudioThread (const std::function<void()>& blocks) = 0;
    // One block, bypassed or not, inside onAudioThread. Empty when it went as
    // a real-time thread must go; otherwise what the audio thread did that it
    // must never do.
    virtual juce::String process (juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi, bool bypassed) = 0;
    virtual bool canBypass() const = 0;

    virtual int numParameters() = 0;
    // Host automation of a parameter; a VST3 host delivers it on the audio
    // thread with the next block, other hosts on the thread that has it.
    virtual juce::String automate (int index, float normalised, bool onAudioThread) = 0;

    virtual juce::MemoryBlock getState() = 0;
    virtual void setState (const juce::MemoryBlock& chunk) = 0;

    // Editing and the plug-in's own message-thread work, where the target
    // offers them.
    virtual void editTree (const juce::String& key, double value) { juce::ignoreUnused (key, value); }
    virtual void editScaleKey (int semitone, bool on) { juce::ignoreUnused (semitone, on); }
    // Asks the plug-in to end every note in its next running block, as its
    // editor's "New preset" does; false when the target cannot.
    virtual bool requestFlush() { return false; }
    // Runs one piece of the work the plug-in's timers and notifications do; the
    // kind picks which.
    virtual void runMessageThreadWork (int kind) { juce::ignoreUnused (kind); }

protected:
    virtual void prepare (double sampleRate, int maximumBlockSize) = 0;
    // The largest block the plug-in is told of when the host is given this one.
    virtual int blockSizeSeenByPlugIn (int maximumBlockSize) const { return maximumBlockSize; }

    // For an instance the host prepared before handing it over.
    void preparedBefore (double sampleRate, int maximumBlockSize) { remember (sampleRate, maximumBlockSize); }

private:
    bool remember (double sampleRate, int maximumBlockSize)
    {
        const int blockSize = blockSizeSeenByPlugIn (maximumBlockSize);
        const bool reprepares =
            !prepared || !juce::approximatelyEqual (sampleRate, preparedRate) || blockSize > preparedBlockSize;

        if (reprepares)
        {
            preparedRate = sampleRate;
            preparedBlockSize = blockSize;
        }

        prepared = true;
        return reprepares;
    }

    bool prepared = false;
    double preparedRate = 0.0;
    int preparedBlockSize = 0;
};
