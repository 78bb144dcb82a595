/*
 * Adapts the plug-in's processor to the host-driven playing script. Host calls reach the processor
 * on the calling thread, except that parameter changes meant for the audio thread are queued and
 * applied just before the next block. process runs that queued automation and then the block, each
 * bracketed by the optional audio-thread watch, and returns the first problem reported. Edits go
 * through the processor's undo manager, so the undo work kinds act on them.
 */
#include "ProcessorPlayedPlugIn.h"

#include "StateKeys.h"

namespace
{
// As the framework's plug-in clients apply a host's parameter change: only a
// change of value reaches the parameter and its listeners.
void applyHostChange (juce::AudioProcessorParameter& parameter, float normalised)
{
    // Exact float equality: a repeated value neither sets the parameter nor notifies listeners.
    if (parameter.getValue() == normalised)
        return;

    parameter.setValue (normalised);
    parameter.sendValueChangedMessageToListeners (normalised);
}
} // namespace

ProcessorPlayedPlugIn::ProcessorPlayedPlugIn (AudioThreadWatch* watch) : audioThreadWatch (watch) { }

ProcessorPlayedPlugIn::~ProcessorPlayedPlugIn()
{
    // The processor keeps no pointer to the script's play head once this object is gone.
    processor.setPlayHead (nullptr);
}

void ProcessorPlayedPlugIn::setPlayHead (juce::AudioPlayHead* playHead)
{
    processor.setPlayHead (playHead);
}

void ProcessorPlayedPlugIn::prepare (double sampleRate, int maximumBlockSize)
{
    // Set first so the processor's sample rate and block size already read the new values during
    // prepareToPlay.
    processor.setRateAndBufferSizeDetails (sampleRate, maximumBlockSize);
    processor.prepareToPlay (sampleRate, maximumBlockSize);
}

juce::String ProcessorPlayedPlugIn::watched (AudioThreadWatch::Work work, const std::function<void()>& run)
{
    // Without a watch the work still runs and nothing is reported.
    if (audioThreadWatch == nullptr)
    {
        run();
        return {};
    }

    audioThreadWatch->begin();
    run();
    return audioThreadWatch->end (work);
}

juce::String ProcessorPlayedPlugIn::process (juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi, bool bypassed)
{
    juce::String problem;
    const auto& parameters = processor.getParameters();

    const std::function<void()> automation = [&]
    {
        for (std::size_t i = 0; i < pendingCount; ++i)
            applyHostChange (*parameters[pendingAutomation[i].index], pendingAutomation[i].value);
    };

    const std::function<void()> block = [&]
    {
        if (bypassed)
            processor.processBlockBypassed (audio, midi);
        else
            processor.processBlock (audio, midi);
    };

    // Queued changes go in before the block so the block sees them; the queue is emptied even when
    // the watch reports a problem.
    if (pendingCount > 0)
        problem = watched (AudioThreadWatch::Work::automation, automation);

    pendingCount = 0;

    // An automation problem is kept over the block's; the block runs either way.
    if (const auto blockProblem = watched (AudioThreadWatch::Work::block, block); problem.isEmpty())
        problem = blockProblem;

    return problem;
}

void ProcessorPlayedPlugIn::onAudioThread (const std::function<void()>& blocks)
{
    audioThread.run (blocks);
}

int ProcessorPlayedPlugIn::numParameters()
{
    return processor.getParameters().size();
}

juce::String ProcessorPlayedPlugIn::automate (int index, float normalised, bool onAudioThread)
{
    // An index outside 0 to numParameters() - 1 is ignored, not reported.
    if (!juce::isPositiveAndBelow (index, numParameters()))
        return {};

    if (!onAudioThread)
    {
        applyHostChange (*processor.getParameters()[index], normalised);
        return {};
    }

    // Delivered with the next block; a host's queue that is full waits no more.
    if (pendingCount < pendingAutomation.size())
        pendingAutomation[pendingCount++] = { index, normalised };

    return {};
}

juce::MemoryBlock ProcessorPlayedPlugIn::getState()
{
    juce::MemoryBlock chunk;
    processor.getStateInformation (chunk);
    return chunk;
}

void ProcessorPlayedPlugIn::setState (const juce::MemoryBlock& chunk)
{
    processor.setStateInformation (chunk.getData(), static_cast<int> (chunk.getSize()));
}

void ProcessorPlayedPlugIn::editTree (const juce::String& key, double value)
{
    processor.mainTree.setProperty (key, value, &processor.undoManager);
}

void ProcessorPlayedPlugIn::editScaleKey (int semitone, bool on)
{
    // Without a scale tree the edit is dropped; the semitone is taken modulo 12, so 14 edits the
    // same key as 2.
    if (auto scaleTree = processor.mainTree.getChildWithName (StateKeys::scaleTree); scaleTree.isValid())
        scaleTree.setProperty (StateKeys::keyTogglesBySemitone[static_cast<size_t> (semitone % 12)], on ? 1 : 0,
                               &processor.undoManager);
}

bool ProcessorPlayedPlugIn::requestFlush()
{
    processor.mainEngine->flushRequested = true;
    return true;
}

void ProcessorPlayedPlugIn::runMessageThreadWork (int kind)
{
    switch (kind)
    {
        case 0: processor.timerCallback (PluginProcessor::drainMidiInputTimer); break;
        case 1: processor.timerCallback (PluginProcessor::midiPatternTimer); break;
        case 2: processor.valueChanged (processor.globalData.patternSwitchValue); break; // the pattern exchange
        case 3: processor.laneSwitches.clearBusy(); break; // the guard running out
        case 4: processor.globalData.scaleData.rebuildScales(); break;
        case 5: processor.undoManager.beginNewTransaction(); break;
        case 6: processor.undoManager.undo(); break;
        default:
            // Any other kind, negative ones too, runs kinds 0 to 4 in order; the undo-manager
            // kinds 5 and 6 are not part of it.
            for (int each = 0; each < 5; ++each)
                runMessageThreadWork (each);
            break;
    }
}
