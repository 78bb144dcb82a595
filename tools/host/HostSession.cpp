/*
 * Plays a hosted plug-in offline, block by block. The constructor installs the play head and
 * prepares the plug-in; the destructor releases it and detaches the play head. render splits a
 * span of samples into blocks and hands each block the input events that fall inside it. It
 * collects the plug-in's MIDI output with absolute sample times. The position carries over between
 * calls, while renderStandingBlock renders without moving it.
 */
#include "HostSession.h"

// The audio buffer has at least two channels, and as many as the larger of the plug-in's input and
// output counts.
HostSession::HostSession (std::unique_ptr<juce::AudioPluginInstance> pluginInstance, double rate, int maximumBlock,
                          double bpm)
    : instance (std::move (pluginInstance)), playHead (rate, bpm), sampleRate (rate), maximumBlockSize (maximumBlock),
      audio (juce::jmax (2, instance->getTotalNumInputChannels(), instance->getTotalNumOutputChannels()), maximumBlock)
{
    // Room for MIDI events is reserved up front, before any block is processed.
    midi.ensureSize (8192);
    instance->setPlayHead (&playHead);
    instance->setRateAndBufferSizeDetails (sampleRate, maximumBlockSize);
    instance->prepareToPlay (sampleRate, maximumBlockSize);
}

HostSession::~HostSession()
{
    instance->releaseResources();
    instance->setPlayHead (nullptr);
}

std::vector<TimedMidiEvent> HostSession::render (juce::int64 numSamples, const std::vector<int>& blockSizes,
                                                 const std::vector<TimedMidiEvent>& input)
{
    std::vector<TimedMidiEvent> output;
    // Starts at the position left by earlier calls, so successive renders continue the timeline.
    const auto end = position + numSamples;
    size_t blockIndex = 0;

    while (position < end)
    {
        // Block sizes cycle, are clamped to 1..maximum, and are cut at the end. With sizes {100,
        // 300} over 1000 samples, the blocks are 100, 300, 100, 300, 100, 100.
        const int requested = blockSizes.empty() ? maximumBlockSize : blockSizes[blockIndex++ % blockSizes.size()];
        const int blockSize =
            static_cast<int> (juce::jmin<juce::int64> (juce::jlimit (1, maximumBlockSize, requested), end - position));
        juce::MidiBuffer blockInput;

        // Each block scans the whole input list. Events already passed, or beyond the end of the
        // span, are never delivered.
        for (const auto& event : input)
            if (event.sample >= position && event.sample < position + blockSize)
                blockInput.addEvent (event.message, static_cast<int> (event.sample - position));

        const auto blockOutput = renderBlock (blockSize, blockInput);
        output.insert (output.end(), blockOutput.begin(), blockOutput.end());
    }

    return output;
}

std::vector<TimedMidiEvent> HostSession::renderStandingBlock (int numSamples)
{
    // Only the sample position is put back; whatever state the plug-in changed while processing
    // stays.
    const auto start = position;
    auto output = renderBlock (numSamples);
    position = start;
    return output;
}

std::vector<TimedMidiEvent> HostSession::renderBlock (int numSamples, const juce::MidiBuffer& input)
{
    jassert (numSamples <= maximumBlockSize);

    // Sized without reallocation, since the buffer was made for the largest block.
    audio.setSize (audio.getNumChannels(), numSamples, false, false, true);

    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
        juce::FloatVectorOperations::fill (audio.getWritePointer (channel), inputLevel, numSamples);

    midi.clear();
    // The plug-in's output replaces this buffer's contents in place, which is why it is cleared on
    // every block.
    midi.addEvents (input, 0, -1, 0);

    // Set before processBlock so the plug-in reads this block's start position.
    playHead.setSamplePosition (position);
    instance->processBlock (audio, midi);

    // Only output channels count. The peak is a running maximum over every block and is not reset
    // here.
    for (int channel = 0; channel < instance->getTotalNumOutputChannels(); ++channel)
        peakOutput = juce::jmax (peakOutput, audio.getMagnitude (channel, 0, numSamples));

    std::vector<TimedMidiEvent> output;

    // Block-relative times become absolute by adding the block's start position.
    for (const auto event : midi)
        output.push_back ({ position + event.samplePosition, event.getMessage() });

    position += numSamples;
    return output;
}
