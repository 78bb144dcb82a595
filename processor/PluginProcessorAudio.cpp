/*
 * Runs the audio-thread side of the processor. prepareToPlay sizes the engine's MIDI buffer and
 * the engine itself. Each block first acts on incoming note-ons, then runs the engine into
 * engineMidi and copies its notes into the host's buffer. MIDI input changes the engine data at
 * once, then queues stamped changes and asks for deferred timers so the message thread can mirror
 * them into the main tree later. The bypassed path runs the same engine with the transport marked
 * stopped.
 */
#include "PluginProcessor.h"

#include "FloatCompare.h"
#include "MidiTransposition.h"

namespace
{
constexpr int drainMidiInputDelayMs = 1;
constexpr int midiPatternDelayMs = 10;
constexpr int patternWindowSize = SequenceLimits::numPatterns;
// Floor for the reserve's block size: a prepared block of 512 still reserves MIDI room for 2 *
// 4096 = 8192 samples.
constexpr int minimumReservedBlock = 4096;

// Offsets of the lane A..D trigger notes above the trigger base note.
constexpr std::array<int, SequenceLimits::numLanes> laneTriggerOffsets { 0, 2, 4, 5 };

// A note-on with velocity 0 acts as a note-off by MIDI convention, so it is skipped, as are
// messages shorter than three bytes.
bool isNoteOnWithVelocity (const juce::MidiMessageMetadata& event) noexcept
{
    return event.numBytes >= 3 && (event.data[0] & 0xf0) == 0x90 && event.data[2] > 0;
}

// With triggerBase 36, note 40 matches offset 4 and gives lane 2 (C); a note matching no offset
// gives -1.
int triggeredLane (int note, int triggerBase) noexcept
{
    for (int lane = 0; lane < SequenceLimits::numLanes; ++lane)
        if (note == triggerBase + laneTriggerOffsets[static_cast<size_t> (lane)])
            return lane;

    return -1;
}

} // namespace

void PluginProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    // Re-preparing is skipped when the rate is unchanged and the buffers already fit; a smaller
    // block then keeps the larger lastBlockSize.
    if (prepared && approximatelyEqualDefault (sampleRate, lastSampleRate) && lastBlockSize >= samplesPerBlock)
        return;

    lastBlockSize = samplesPerBlock;
    lastSampleRate = sampleRate;
    // Room for blocks of twice the prepared size too: hosts send larger ones.
    engineMidi.ensureSize (static_cast<size_t> (
        MainEngine::midiBytesToReserve (sampleRate, 2 * juce::jmax (minimumReservedBlock, samplesPerBlock))));
    // jmax keeps a zero or negative block size from reaching the engine and the renderer.
    mainEngine->prepare (sampleRate, juce::jmax (1, samplesPerBlock));
    rendererPreparation.request (sampleRate, juce::jmax (1, samplesPerBlock));
    // The renderer's request is applied on the message thread, by the deferred poll's
    // applyPending.
    deferredTimers.requestPoll();
    prepared = true;
}

void PluginProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages)
{
    juce::ScopedNoDenormals noDenormals;
    buffer.clear();

    // Before the first prepareToPlay nothing is sized, so the block passes on neither audio nor
    // MIDI.
    if (!prepared)
    {
        midiMessages.clear();
        return;
    }

    // Incoming notes act even in an empty block; none of them is passed on.
    handleMidiInput (midiMessages);
    midiMessages.clear();

    const int numSamples = buffer.getNumSamples();

    // A zero-sample block has still had its notes acted on above, but runs no engine.
    if (numSamples <= 0)
        return;

    engineMidi.clear();
    takeLaneMutes();
    globalData.scaleData.exchangePendingSets();
    mainEngine->processBlock (engineMidi, hostPosition(), numSamples);
    // Start 0 and length -1 copy every engine event, at its own sample offset unchanged.
    midiMessages.addEvents (engineMidi, 0, -1, 0);

    // True means the wake flag was claimed; the poll then lets the message thread take it and tell
    // the editor.
    if (playheadWakeUp.noteBlock (globalData))
        deferredTimers.requestPoll();
}

// A host recording without playing stands: what plays must not depend on
// whether the host records.
juce::Optional<juce::AudioPlayHead::PositionInfo> PluginProcessor::hostPosition() const
{
    auto* hostPlayHead = getPlayHead();

    if (hostPlayHead == nullptr)
        return {};

    auto position = hostPlayHead->getPosition();

    if (position.hasValue() && position->getIsRecording() && position->getIsPlaying()
        && vst2Transport.recordsWithoutPlaying())
        position->setIsPlaying (false);

    return position;
}

void PluginProcessor::handleVstHostCallbackAvailable (std::function<VstHostCallbackType>&& callback)
{
    vst2Transport.setHostCallback (std::move (callback));
}

juce::pointer_sized_int PluginProcessor::handleVstManufacturerSpecific (juce::int32, juce::pointer_sized_int, void*,
                                                                        float)
{
    // No manufacturer-specific call is handled; each is answered with 0.
    return 0;
}

// While bypassed the sequencer behaves as if the transport were stopped: the
// notes that sound end in the first bypassed block, no new note starts, and
// incoming notes neither act nor pass through.
void PluginProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages)
{
    juce::ScopedNoDenormals noDenormals;
    buffer.clear();
    // Incoming MIDI is cleared before anything reads it, so while bypassed notes neither act nor
    // pass through.
    midiMessages.clear();

    const int numSamples = buffer.getNumSamples();

    if (numSamples <= 0 || !prepared)
        return;

    auto position = hostPosition();

    if (position.hasValue())
        position->setIsPlaying (false);

    engineMidi.clear();
    takeLaneMutes();
    mainEngine->processBlock (engineMidi, position, numSamples);
    midiMessages.addEvents (engineMidi, 0, -1, 0);

    if (playheadWakeUp.noteBlock (globalData))
        deferredTimers.requestPoll();
}

// A block plays the mutes as their parameters hold them, whichever thread's
// change of them reached the engine data last.
void PluginProcessor::takeLaneMutes() noexcept
{
    for (int lane = 0; lane < SequenceLimits::numLanes; ++lane)
        globalData.laneMute[static_cast<size_t> (lane)] = laneSwitches.isOn (MuteSoloRule::muteSwitch (lane));
}

void PluginProcessor::handleMidiInput (const juce::MidiBuffer& incoming)
{
    bool anyChange = false;
    bool patternSwitched = false;

    for (const auto event : incoming)
    {
        if (!isNoteOnWithVelocity (event))
            continue;

        const int note = event.data[1];
        std::optional<MidiInputChange> change;
        bool switchedHere = false;

        // Transposition, pattern selection and lane triggering are checked separately, so one note
        // can do several. When a note both transposes and selects a pattern, the queued change is
        // the pattern select, assigned later.
        if (globalData.midiTransposeEnabled)
        {
            const auto window =
                MidiTransposition::makeWindow (globalData.midiTransposeBase, globalData.transposeBeforeScale,
                                               globalData.transposeMode, globalData.scaleData.scaleIndex);

            if (const auto transposition =
                    MidiTransposition::transpositionForNote (note, window, globalData.scaleData.audioTables()))
            {
                globalData.transpose = *transposition;
                change = MidiInputChange { MidiInputChange::transposition, *transposition };
            }
        }

        const int patternBase = globalData.midiPatternBase;

        if (globalData.midiPatternSelectEnabled && note >= patternBase && note < patternBase + patternWindowSize)
        {
            const int pattern = note - patternBase;

            // Choosing the playing pattern again only forces a reload when resetOnPatternChange is
            // set; either way the choice is still queued.
            if (pattern == globalData.currentPattern && globalData.resetOnPatternChange)
            {
                globalData.forcePatternReload = true;
            }
            else if (pattern != globalData.currentPattern)
            {
                globalData.switchPattern (pattern);
                switchedHere = true;
            }

            midiSelectedPattern = pattern;
            // The raw note is queued; the drain subtracts midiPatternBase as it then stands and
            // mirrors only if that equals the playing pattern.
            change = MidiInputChange { MidiInputChange::patternSelect, note };
        }

        if (globalData.advanceMode == 2)
        {
            if (const int lane = triggeredLane (note, globalData.midiTriggerBase); lane >= 0)
            {
                globalData.laneTriggerSample[static_cast<size_t> (lane)] = event.samplePosition;
                globalData.laneTrigger[static_cast<size_t> (lane)] = true;
            }
        }

        if (change.has_value())
        {
            // Taken once the engine data holds the change (see LoadEpoch).
            const auto stamp = globalData.loadEpoch.stamp();
            midiInputQueue.push (*change, stamp);
            anyChange = true;

            if (switchedHere)
            {
                midiPatternRequest.raise (stamp);
                patternSwitched = true;
            }
        }
    }

    // Each timer is requested at most once per block, however many notes changed something.
    if (anyChange)
        deferredTimers.requestFromAudioThread (drainMidiInputTimer, drainMidiInputDelayMs);

    if (patternSwitched)
        deferredTimers.requestFromAudioThread (midiPatternTimer, midiPatternDelayMs);
}
