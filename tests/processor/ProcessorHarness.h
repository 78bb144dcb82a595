/*
 * Drives one PluginProcessor the way a host would, from a private home folder. TestPlayHead
 * supplies a playing transport, and ProcessorHarness advances its position after each block.
 * playBlock feeds one block of steady audio with scripted MIDI, and play cuts a length into such
 * blocks. Output MIDI becomes PlayedEvent records stamped with absolute sample positions. State is
 * changed between blocks through the main tree or the parameter list.
 */
#pragma once

#include "EngineHarness.h"
#include "MessagePump.h"
#include "PluginProcessor.h"
#include "PrivateHome.h"

#include <functional>
#include <vector>

// A transport for the processor: playing from the start at 120 BPM, at the
// position of the block about to be processed.
class TestPlayHead : public juce::AudioPlayHead
{
public:
    explicit TestPlayHead (double rate) : sampleRate (rate) { }

    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying (playing);
        info.setBpm (bpm);
        info.setTimeInSamples (samplePosition);
        // Quarter notes elapsed since the start: at 48 kHz and 120 BPM, 24000 samples give 24000 *
        // 120 / (60 * 48000) = 1.0.
        info.setPpqPosition (static_cast<double> (samplePosition) * bpm / (60.0 * sampleRate));
        return info;
    }

    double sampleRate;
    double bpm = 120.0;
    bool playing = true;
    long long samplePosition = 0;
};

// One processor in a private home folder, prepared and playing, fed blocks of
// given sizes with scripted MIDI input, as a host would. The mute/solo rule's
// guard of the first seconds is over, unless it is kept (until it runs out).
class ProcessorHarness
{
public:
    static constexpr int samplesPerStep = 6000; // sixteenth notes at 120 BPM and 48 kHz

    enum class StartUpGuard
    {
        over,
        kept
    };

    explicit ProcessorHarness (double sampleRate = 48000.0, int maximumBlockSize = 512,
                               StartUpGuard startUpGuard = StartUpGuard::over)
        : playHead (sampleRate)
    {
        processor.setPlayHead (&playHead);
        processor.prepareToPlay (sampleRate, maximumBlockSize);
        // Reserves 16384 bytes of event storage once, so adding events within that room needs no
        // reallocation.
        midi.ensureSize (16384);

        // Only StartUpGuard::over calls clearBusy; with kept, laneSwitches stays as prepareToPlay
        // left it.
        if (startUpGuard == StartUpGuard::over)
            processor.laneSwitches.clearBusy();
    }

    // Detaches the play head so the processor keeps no pointer to this harness's member.
    ~ProcessorHarness() { processor.setPlayHead (nullptr); }

    // One block; the input events carry sample offsets within the block.
    std::vector<PlayedEvent> playBlock (int numSamples, const std::vector<juce::MidiMessage>& input = {},
                                        const std::vector<int>& inputOffsets = {})
    {
        juce::AudioBuffer<float> audio (2, numSamples);

        // Every input sample is 0.5 on both channels, so lastBlockPeak reads 0.5 when the audio
        // passes through untouched and differs when the processor changes the level.
        for (int channel = 0; channel < 2; ++channel)
            juce::FloatVectorOperations::fill (audio.getWritePointer (channel), 0.5f, numSamples);

        midi.clear();

        // An event with no matching offset goes to offset 0; three messages with offsets {5} land
        // at 5, 0 and 0.
        for (size_t i = 0; i < input.size(); ++i)
            midi.addEvent (input[i], i < inputOffsets.size() ? inputOffsets[i] : 0);

        // Captured before the play head advances, so returned events carry absolute positions:
        // offset 7 in a block starting at 512 becomes 519.
        const auto blockStart = playHead.samplePosition;
        processor.processBlock (audio, midi);
        lastBlockPeak = numSamples > 0 ? audio.getMagnitude (0, numSamples) : 0.0f;
        playHead.samplePosition += numSamples;
        return eventsOf (midi, blockStart);
    }

    std::vector<PlayedEvent> play (long long numSamples, int blockSize)
    {
        std::vector<PlayedEvent> events;

        for (long long done = 0; done < numSamples; done += blockSize)
        {
            // The last block takes the remainder: 1000 samples in blocks of 512 are played as 512,
            // then 488.
            const auto block = playBlock (static_cast<int> (std::min<long long> (blockSize, numSamples - done)));
            events.insert (events.end(), block.begin(), block.end());
        }

        return events;
    }

    void setTree (const juce::String& key, double value) { processor.mainTree.setProperty (key, value, nullptr); }

    void setAllGates (char lane, double pitch = 0.5)
    {
        // Writes keys numbered 10 to 25, one pair per step: for lane 'A', step 0 sets "B_A_i10" to
        // 1.0 and "C_A_i10" to pitch.
        for (int step = 0; step < 16; ++step)
        {
            setTree (juce::String ("B_") + lane + "_i" + juce::String (step + 10), 1.0);
            setTree (juce::String ("C_") + lane + "_i" + juce::String (step + 10), pitch);
        }
    }

    void setParameter (const juce::String& id, float plainValue)
    {
        processor.setParameterByIndex (processor.parameterIds.indexOf (id), plainValue);
    }

    static std::vector<PlayedEvent> eventsOf (const juce::MidiBuffer& buffer, long long blockStart)
    {
        std::vector<PlayedEvent> events;

        for (const auto metadata : buffer)
        {
            const auto message = metadata.getMessage();
            // isNoteOn is false for note-offs and also for note-ons of velocity 0, which JUCE by
            // default does not count as note-ons.
            events.push_back ({ blockStart + metadata.samplePosition, message.isNoteOn(), message.getNoteNumber(),
                                static_cast<int> (message.getVelocity()), message.getChannel() });
        }

        return events;
    }

    PrivateHome home;
    TestPlayHead playHead;
    PluginProcessor processor;
    juce::MidiBuffer midi;
    float lastBlockPeak = 0.0f;
};

// Channel 1 and velocity 100 unless given; the velocity is cast to juce::uint8, the type
// MidiMessage::noteOn takes.
inline juce::MidiMessage noteOn (int note, int channel = 1, int velocity = 100)
{
    return juce::MidiMessage::noteOn (channel, note, static_cast<juce::uint8> (velocity));
}
