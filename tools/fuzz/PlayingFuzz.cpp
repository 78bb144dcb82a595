/*
 * Plays a fuzz input as a script against a PlayedPlugIn. Script reads operations from FuzzInput
 * until the input, the operation or sample limit runs out or a problem is found; each operation
 * plays blocks, moves the FuzzTransport, automates, feeds MIDI, re-prepares, flushes, swaps state
 * or edits. Each played block's output goes through checkEvents and a NoteReceiver, while
 * endPending and flushPending carry a duty from one operation to the next block that has samples.
 * The first problem is kept with its position, and a final stopped block must leave no note
 * sounding.
 */
#include "PlayingFuzz.h"

#include "FuzzInput.h"
#include "FuzzTransport.h"
#include "NoteReceiver.h"
#include "PlayingStates.h"

#include <cmath>
#include <limits>
#include <vector>

namespace
{
// Also the buffer size allocated up front and the upper bound of a preparation's block size.
constexpr int largestBlock = 4096;
// The only channel the plug-in may send notes on; checkEvents fails any other.
constexpr int pluginChannel = 1;
constexpr std::size_t maximumSavedStates = 4;
// Caps the incoming events queued for one block, so incoming never grows past its reserve.
constexpr int maximumInputEventsPerBlock = 8;

// Parameter indices worth more automation than the rest: clock division,
// swing, octave, advance mode, MIDI transposition, the mutes and solos and
// retrigger.
constexpr int interestingParameters[] { 0, 1, 2, 3, 4, 86, 87, 88, 89, 90, 91, 92, 93, 94 };
constexpr double sampleRates[] { 8000.0, 22050.0, 44100.0, 48000.0, 88200.0, 96000.0, 192000.0 };
constexpr double tempos[] { 20.0, 60.0, 90.0, 120.0, 128.0, 140.0, 174.0, 240.0, 300.0, 999.0 };
// Zero and negative tempos make samplesToLoopEnd return 0, and a negative one moves the position
// backwards in advance.
constexpr double oddTempos[] { 0.0, -120.0, 0.001, 5.0, 1500.0, 20000.0 };
constexpr const char* rowPrefixes[] { "B_", "C_", "D_", "E_", "F_" };
constexpr const char* lanePrefixes[] { "A_", "B_", "C_", "D_" };
constexpr const char* globalKeys[] { "Y_b", "A_i", "A_j", "A_k", "Z_d", "Z_e", "Z_b" };

// A MIDI event waiting for the next played block; playBlock scales its position to that block's
// length, so 0.5 lands at sample 50 of a 100-sample block and 1.0 at the last sample.
struct IncomingEvent
{
    juce::MidiMessage message;
    double position; // within the block, 0..1
};

// One playing session: it owns the transport, receiver and buffers, and is the target's play head
// from construction to destruction.
class Script
{
public:
    Script (PlayedPlugIn& target, const std::uint8_t* data, std::size_t size, const PlayingFuzz::Limits& limitsToUse)
        : plugIn (target), input (data, size), limits (limitsToUse)
    {
        // The script's buffers are sized up front so that building blocks inside onAudioThread
        // needs no allocation, where process reports what the audio thread must never do.
        audio.setSize (2, largestBlock);
        output.ensureSize (64 * 1024);
        incoming.reserve (maximumInputEventsPerBlock);
        plugIn.setPlayHead (&transport);
    }

    // Leaves the target with no pointer to this transport once the script ends.
    ~Script() { plugIn.setPlayHead (nullptr); }

    juce::String run()
    {
        // Preparation and the starting state come from the input before any operation, so each
        // input begins from a prepared plug-in.
        reprepare();
        plugIn.setState (PlayingStates::chunkOf (*PlayingStates::fromInput (input)));
        transport.playing = true;

        // The exhausted check matters because FuzzInput reads zeros past the end, and a zero read
        // means playBlocks: without it a short input would play blocks up to the operation limit.
        for (int operation = 0; operation < limits.maximumOperations && !input.exhausted()
                                && samplesPlayed < limits.maximumSamples && problem.isEmpty();
             ++operation)
            runOperation();

        // However it ended, a stop ends every note.
        if (problem.isEmpty())
        {
            transport.playing = false;
            transport.reportsPosition = true;
            // Half the maximum, but at least one sample, so even a maximum of 1 plays a non-empty
            // block where the stop is checked.
            plugIn.onAudioThread ([this] { playBlock (std::max (1, maximumBlockSize / 2), false); });
        }

        // Only without an earlier problem, so the first failure stays the one reported.
        if (problem.isEmpty() && !receiver.silent())
            problem = "notes still sound at the end: " + NoteReceiver::describe (receiver.sounding());

        return problem;
    }

    long long noteOnsHeard() const noexcept { return receiver.noteOnsReceived(); }

private:
    void runOperation()
    {
        // Cases 0..5 make playing six times as likely as a single other operation, and 10..11 make
        // automation twice as likely.
        switch (input.inRange (0, 19))
        {
            case 0:
            case 1:
            case 2:
            case 3:
            case 4:
            case 5: playBlocks(); break;
            // Toggles without playing; the next block sees the new state.
            case 6: transport.playing = !transport.playing; break;
            case 7: jump(); break;
            case 8: changeLoop(); break;
            case 9: changeTempo(); break;
            case 10:
            case 11: automate(); break;
            case 12: addIncomingMidi(); break;
            case 13: playBypassedBlocks(); break;
            case 14: reprepare(); break;
            case 15: requestFlush(); break;
            case 16: plugIn.runMessageThreadWork (input.inRange (0, 7)); break;
            case 17: changeState(); break;
            case 18: edit(); break;
            default: changeReporting(); break;
        }
    }

    void reprepare()
    {
        // Two statements, so the rate is read before the block size on every compiler.
        const double rate = input.pick (sampleRates);
        prepare (rate, input.inRange (1, largestBlock));
    }

    // A re-preparation ends what sounds in the next block the plug-in
    // processes; a preparation it does not need changes nothing.
    void prepare (double rate, int blockSize)
    {
        sampleRate = rate;
        maximumBlockSize = blockSize;

        // endPending makes the next block with samples fail unless every note sounding before it
        // gets a note-off in it.
        if (plugIn.prepareToPlay (rate, blockSize))
            endPending = true;
    }

    int pickBlockSize()
    {
        // Case 0 gives an empty block, cases 1..3 favour small ones capped at the maximum (a
        // maximum of 8 turns a pick of 300 into 8), case 4 the maximum, and the rest any size up
        // to it.
        switch (input.inRange (0, 7))
        {
            case 0: return 0;
            case 1: return std::min (input.inRange (1, 16), maximumBlockSize);
            case 2:
            case 3: return std::min (input.inRange (1, 512), maximumBlockSize);
            case 4: return maximumBlockSize;
            default: return input.inRange (1, maximumBlockSize);
        }
    }

    void playBlocks()
    {
        // Everything is read from the input before onAudioThread, so the audio thread only plays
        // blocks.
        const int count = input.inRange (1, 16);
        const int size = pickBlockSize();
        // Some hosts end a block at the loop end and start the next at the loop
        // start.
        const bool cutAtLoopEnd = input.boolean();

        plugIn.onAudioThread (
            [&]
            {
                for (int block = 0; block < count && problem.isEmpty(); ++block)
                {
                    int length = size;

                    // A cut block ends exactly at the loop end: at 120 BPM and 8 kHz with ppq 3.5
                    // and loop end 4, 2000 samples remain, so a 4096 block becomes 2000 and
                    // advance wraps to the loop start.
                    if (const int toLoopEnd = transport.samplesToLoopEnd (sampleRate);
                        cutAtLoopEnd && toLoopEnd > 0 && toLoopEnd < length)
                        length = toLoopEnd;

                    playBlock (length, false);
                }
            });
    }

    void playBypassedBlocks()
    {
        // Returns before reading anything more, so the following bytes go to the next operation.
        if (!plugIn.canBypass())
            return;

        const int count = input.inRange (1, 4);
        const int size = pickBlockSize();

        plugIn.onAudioThread (
            [&]
            {
                for (int block = 0; block < count && problem.isEmpty(); ++block)
                    playBlock (size, true);
            });
    }

    void jump()
    {
        switch (input.inRange (0, 6))
        {
            case 0: transport.jumpTo (0.0); break;
            case 1: transport.jumpTo (transport.loopStart); break;
            case 2: transport.jumpTo (transport.loopEnd - input.unit() * 0.1); break;
            // A count-in position between -4 and 0.
            case 3: transport.jumpTo (-4.0 * input.unit()); break;
            case 4:
            {
                // Just before a whole beat: unit 0.5 gives beat 32, and picks 0..3 give 32,
                // 31.999, 31.998 or 31.997.
                const double beat = std::floor (64.0 * input.unit());
                transport.jumpTo (beat - 0.001 * input.inRange (0, 3));
                break;
            }
            case 5: transport.jumpTo (1.0e6 * input.unit()); break;
            default: transport.jumpTo (64.0 * input.unit()); break;
        }

        // Keeps timeInSamples in step with the new position: ppq 2 at 120 BPM and 48 kHz gives
        // 48000. A zero tempo yields an infinite or NaN value, which fails the bound and leaves
        // the time unchanged.
        if (const double samples = transport.ppq * 60.0 / transport.bpm * sampleRate; std::abs (samples) < 1.0e15)
            transport.timeInSamples = static_cast<long long> (samples);
    }

    void changeLoop()
    {
        transport.looping = input.boolean();
        transport.loopStart = std::floor (16.0 * input.unit());
        const int length = input.inRange (-1, 16);
        // Lengths of -1..16 in quarter notes or sixteenths also make empty or reversed loops:
        // start 8, length -1 in sixteenths gives end 7.75, at which advance never wraps.
        transport.loopEnd = transport.loopStart + length * (input.boolean() ? 1.0 : 0.25);
    }

    void changeTempo()
    {
        switch (input.inRange (0, 3))
        {
            case 0: transport.bpm = input.pick (tempos); break;
            case 1: transport.bpm = input.pick (oddTempos); break;
            // 10 to just under 1000 BPM with a fraction: 120 and unit 0.5 give 120.5.
            default: transport.bpm = input.inRange (10, 999) + input.unit(); break;
        }
    }

    // Blocks in which the host leaves out parts of the position, or all of it,
    // or records without playing (a record pre-roll).
    void changeReporting()
    {
        switch (input.inRange (0, 4))
        {
            // Without limits.omitsPosition, these toggles always set reporting back to true.
            case 0: transport.reportsPosition = !limits.omitsPosition || !transport.reportsPosition; break;
            case 1: transport.reportsPpq = !limits.omitsPosition || !transport.reportsPpq; break;
            case 2: transport.reportsTempo = !transport.reportsTempo; break;
            // Recording turns on only under limits.recordsWithoutPlaying; otherwise case 3
            // switches it off.
            case 3: transport.recording = limits.recordsWithoutPlaying && !transport.recording; break;
            default:
                transport.reportsPosition = transport.reportsPpq = transport.reportsTempo = true;
                transport.recording = false;
                break;
        }
    }

    void automate()
    {
        const int count = plugIn.numParameters();

        if (count <= 0)
            return;

        // The interesting indices may exceed a smaller parameter count; the min keeps them valid,
        // so index 94 on a 50-parameter target becomes 49.
        int index = input.boolean() ? input.pick (interestingParameters) : input.inRange (0, count - 1);
        index = std::min (index, count - 1);

        float value = 0.0f;

        switch (input.inRange (0, 3))
        {
            case 0: value = 0.0f; break;
            case 1: value = 1.0f; break;
            default: value = static_cast<float> (input.unit()); break;
        }

        // The final read picks delivery on the audio thread or the calling thread; a non-empty
        // answer becomes the problem.
        report (plugIn.automate (index, value, input.boolean()));
    }

    void addIncomingMidi()
    {
        const int count = input.inRange (1, 4);

        // Once eight events wait, the loop stops and skips its remaining reads.
        for (int i = 0; i < count && incoming.size() < maximumInputEventsPerBlock; ++i)
        {
            const int channel = input.inRange (1, 16);
            const auto velocity = static_cast<juce::uint8> (input.inRange (0, 127));
            juce::MidiMessage message;

            switch (input.inRange (0, 7))
            {
                // Case 0 always uses channel 1, whatever channel was read.
                case 0: message = juce::MidiMessage::noteOn (1, input.inRange (24, 35), velocity); break;
                case 1: message = juce::MidiMessage::noteOn (channel, input.inRange (36, 60), velocity); break;
                case 2: message = juce::MidiMessage::noteOn (channel, 12 + 2 * input.inRange (0, 3), velocity); break;
                case 3: message = juce::MidiMessage::noteOn (channel, 17, velocity); break;
                case 4: message = juce::MidiMessage::noteOff (channel, input.inRange (0, 127)); break;
                case 5: message = juce::MidiMessage::controllerEvent (channel, input.inRange (0, 127), velocity); break;
                case 6: message = juce::MidiMessage::pitchWheel (channel, input.inRange (0, 16383)); break;
                default: message = juce::MidiMessage::noteOn (channel, input.inRange (0, 127), velocity); break;
            }

            incoming.push_back ({ message, input.unit() });
        }
    }

    void requestFlush()
    {
        // flushPending is set only when the target accepts, and it is cleared only by a block in
        // which the engine runs.
        if (plugIn.requestFlush())
            flushPending = true;
    }

    void changeState()
    {
        switch (input.inRange (0, 4))
        {
            case 0:
                // Keeps at most four saved states by dropping the oldest first.
                if (savedStates.size() == maximumSavedStates)
                    savedStates.erase (savedStates.begin());

                savedStates.push_back (plugIn.getState());
                break;

            case 1:
                if (!savedStates.empty())
                    plugIn.setState (savedStates[static_cast<size_t> (
                        input.inRange (0, static_cast<int> (savedStates.size()) - 1))]);
                break;

            case 2: plugIn.setState (PlayingStates::chunkOf (*PlayingStates::fromInput (input))); break;

            case 3:
            {
                // A chunk of garbage, refused.
                juce::MemoryBlock garbage;

                // Zero to 64 bytes, each read from the input; zero gives an empty chunk.
                for (int i = input.inRange (0, 64); --i >= 0;)
                {
                    const auto byte = input.byte();
                    garbage.append (&byte, 1);
                }

                plugIn.setState (garbage);
                break;
            }

            default: plugIn.editTree ("Y_a", input.inRange (0, 11)); break;
        }
    }

    void edit()
    {
        // One read of the input per statement: the order in which a call's
        // arguments are worked out differs between compilers.
        if (input.boolean())
        {
            const int semitone = input.inRange (0, 11);
            plugIn.editScaleKey (semitone, input.boolean());
            return;
        }

        // One edit in eight goes to a global key; the rest build a row-and-lane key.
        if (input.inRange (0, 7) == 0)
        {
            const auto* key = input.pick (globalKeys);
            plugIn.editTree (key, input.inRange (0, 24));
            return;
        }

        // Making the first prefix a juce::String lets + join text, since two plain C strings
        // cannot be added.
        const juce::String rowPrefix = input.pick (rowPrefixes);
        const auto prefix = rowPrefix + input.pick (lanePrefixes);

        switch (input.inRange (0, 3))
        {
            case 0: plugIn.editTree (prefix + "h", input.inRange (0, 15)); break;
            case 1: plugIn.editTree (prefix + "g", input.inRange (0, 5)); break;
            case 2:
            {
                // Keys such as "B_A_j17", with a number from 10 to 25, set to 0 or 1.
                const auto key = prefix + "j" + juce::String (input.inRange (10, 25));
                plugIn.editTree (key, input.inRange (0, 1));
                break;
            }
            default:
            {
                const auto key = prefix + "i" + juce::String (input.inRange (10, 25));
                plugIn.editTree (key, input.unit());
                break;
            }
        }
    }

    void playBlock (int numSamples, bool bypassed)
    {
        // Resizes within the space set up in the constructor without reallocating; the contents
        // are not cleared.
        audio.setSize (2, numSamples, false, false, true);
        output.clear();

        // Queued input goes into the buffer that process then turns into the plug-in's output; a
        // position of 1.0 in a 10-sample block is held to sample 9, and an empty block puts
        // everything at 0.
        for (const auto& event : incoming)
            output.addEvent (event.message,
                             numSamples > 0 ? std::min (static_cast<int> (event.position * numSamples), numSamples - 1)
                                            : 0);

        incoming.clear();

        // Both are taken before process, from the transport as the plug-in sees it in this block.
        const bool plays = !bypassed && transport.enginePlays();
        const bool runs = !bypassed && transport.engineRuns();
        // Copied so that the re-preparation check can compare against what sounded before this
        // block.
        const auto soundingBefore = receiver.sounding();

        report (plugIn.process (audio, output, bypassed));
        checkEvents (numSamples, runs);

        const auto ended = receiver.receive (output);

        // Empty blocks skip the note checks and leave endPending and flushPending for the next
        // block with samples.
        if (numSamples > 0 && problem.isEmpty())
        {
            // A bypassed block, a stopped or unreported transport, or a pending flush in a running
            // block each require silence afterwards; a flush during a block before zero waits.
            const char* mustEndAll = bypassed                 ? "a bypassed block"
                                     : !plays                 ? "a stopped block"
                                     : (flushPending && runs) ? "a flushed block"
                                                              : nullptr;

            if (mustEndAll != nullptr && !receiver.silent())
                fail (juce::String ("notes sound after ") + mustEndAll + ": "
                      + NoteReceiver::describe (receiver.sounding()));

            // After a re-preparation, notes {60, 64} sounding before the block with only 60 ended
            // leave 64 and fail.
            if (const auto left = NoteReceiver::without (soundingBefore, ended); endPending && NoteReceiver::any (left))
                fail ("notes from before the re-preparation still sound: " + NoteReceiver::describe (left));

            endPending = false;

            if (runs)
                flushPending = false;
        }

        // The transport moves only after the checks, so fail reports the position at which this
        // block started.
        transport.advance (numSamples, sampleRate);
        samplesPlayed += numSamples;
        ++blockNumber;
    }

    void checkEvents (int numSamples, bool runs)
    {
        for (const auto metadata : output)
        {
            const auto message = metadata.getMessage();

            // Each check returns at the first bad event, so one block yields at most one failure
            // from here.
            if (metadata.samplePosition < 0 || metadata.samplePosition >= numSamples)
                return fail ("an event at sample " + juce::String (metadata.samplePosition) + " of a block of "
                             + juce::String (numSamples) + ": " + message.getDescription());

            if (!message.isNoteOnOrOff() || message.getChannel() != pluginChannel)
                return fail ("an event that is no note of the plug-in's: " + message.getDescription());

            // Note-offs may come in any block; note-ons only where the transport runs at or after
            // zero.
            if (message.isNoteOn() && !runs)
                return fail ("a note-on while the transport does not run: " + message.getDescription());
        }
    }

    void report (const juce::String& targetProblem)
    {
        if (targetProblem.isNotEmpty())
            fail (targetProblem);
    }

    void fail (const juce::String& what)
    {
        // Only the first failure is kept, stamped with the block, samples played, rate, tempo and
        // position at that moment.
        if (problem.isEmpty())
            problem = "block " + juce::String (blockNumber) + " (at " + juce::String (samplesPlayed) + " samples, "
                      + juce::String (sampleRate) + " Hz, " + juce::String (transport.bpm) + " BPM, ppq "
                      + juce::String (transport.ppq) + "): " + what;
    }

    PlayedPlugIn& plugIn;
    FuzzInput input;
    PlayingFuzz::Limits limits;
    FuzzTransport transport;
    NoteReceiver receiver;
    juce::AudioBuffer<float> audio;
    juce::MidiBuffer output;
    std::vector<IncomingEvent> incoming;
    std::vector<juce::MemoryBlock> savedStates;

    double sampleRate = 48000.0;
    int maximumBlockSize = 512;
    bool endPending = false;
    bool flushPending = false;
    long long samplesPlayed = 0;
    int blockNumber = 0;
    juce::String problem;
};
} // namespace

namespace PlayingFuzz
{
juce::String run (PlayedPlugIn& plugIn, const std::uint8_t* data, std::size_t size, const Limits& limits,
                  long long* noteOnsHeard)
{
    Script script (plugIn, data, size, limits);
    auto problem = script.run();

    // Adds to the caller's count, so totals can accumulate across runs; a null pointer skips it.
    if (noteOnsHeard != nullptr)
        *noteOnsHeard += script.noteOnsHeard();

    return problem;
}
} // namespace PlayingFuzz
