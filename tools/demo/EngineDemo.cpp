// Plays a pattern through the engine headless, with a scripted transport, and
// prints every note message with its sample time; or, with --export, renders the
// pattern offline into a Standard MIDI File.
#include "GlobalData.h"
#include "MainEngine.h"
#include "MidiFileExport.h"
#include "MidiFileGenerator.h"

#include <iostream>

namespace
{
// Defaults are used for any option the command line does not give; an empty exportFile means play
// through the engine instead of writing a file.
struct DemoOptions
{
    double sampleRate = 48000.0;
    double tempo = 120.0;
    int blockSize = 512;
    int bars = 2;
    int pattern = 1;
    juce::File exportFile;
};

DemoOptions parseOptions (const juce::StringArray& args)
{
    DemoOptions options;

    // Stops one short of the end so each flag can read the value after it: a flag given last, with
    // no value, is ignored, as are unknown arguments. Every number is clamped into its range, so
    // "--bars 100" gives 64 and a non-numeric value gives the range's lower end.
    for (int i = 0; i + 1 < args.size(); ++i)
    {
        if (args[i] == "--bars")
            options.bars = juce::jlimit (1, 64, args[i + 1].getIntValue());
        else if (args[i] == "--tempo")
            options.tempo = juce::jlimit (10.0, 999.0, args[i + 1].getDoubleValue());
        else if (args[i] == "--block")
            options.blockSize = juce::jlimit (1, 8192, args[i + 1].getIntValue());
        else if (args[i] == "--pattern")
            options.pattern = juce::jlimit (1, SequenceLimits::numPatterns, args[i + 1].getIntValue());
        else if (args[i] == "--export")
            options.exportFile = juce::File::getCurrentWorkingDirectory().getChildFile (args[i + 1]);
    }

    return options;
}

// A bass line on lane A, off-beat chords on lanes B and C, an accent on lane D.
void writeDemoPattern (GlobalData& data)
{
    data.setValueFromId ("A_a", 7.0f); // sixteenth notes

    for (int step = 0; step < 16; ++step)
    {
        // Step ids carry the suffix step + 10, so steps 0 to 15 become i10 to i25.
        const auto number = juce::String (step + 10);
        // B_ ids take 1 or 0 per step and C_ ids a value per step; for lane A, step 3 gives 0.1 +
        // 0.05 × 3 = 0.25.
        data.setValueFromId ("B_A_i" + number, step % 2 == 0 ? 1.0f : 0.0f);
        data.setValueFromId ("C_A_i" + number, 0.1f + 0.05f * static_cast<float> (step % 5));
        data.setValueFromId ("B_B_i" + number, step % 4 == 2 ? 1.0f : 0.0f);
        data.setValueFromId ("C_B_i" + number, 0.5f);
        data.setValueFromId ("B_C_i" + number, step % 8 == 4 ? 1.0f : 0.0f);
        data.setValueFromId ("C_C_i" + number, 0.6f);
        data.setValueFromId ("B_D_i" + number, step == 0 ? 1.0f : 0.0f);
        data.setValueFromId ("C_D_i" + number, 0.8f);
    }

    data.setValueFromId ("B_C_h", 11.0f); // lane C loops over 12 steps
    data.setValueFromId ("C_A_g", 2.0f); // lane A's pitches ping-pong
}

// A rising arpeggio on lane A over a bass note on lane B held until the next one.
void writeArpeggioPattern (GlobalData& data)
{
    for (int step = 0; step < 16; ++step)
    {
        const auto number = juce::String (step + 10);
        data.setValueFromId ("B_A_i" + number, 1.0f);
        data.setValueFromId ("C_A_i" + number, 0.4f + 0.04f * static_cast<float> (step % 8));
        data.setValueFromId ("B_B_i" + number, step % 8 == 0 ? 1.0f : 0.0f);
        data.setValueFromId ("C_B_i" + number, 0.15f);
        data.setValueFromId ("E_B_i" + number, 1.0f);
    }
}

// Pattern 1 holds the groove, pattern 2 the arpeggio; the others are empty.
void writeDemoPatterns (GlobalData& data, int patternToPlay)
{
    // Order matters: the groove's values are written before Y_a is set to 1, and the arpeggio's
    // after it.
    writeDemoPattern (data);
    data.setValueFromId ("Y_a", 1.0f);
    writeArpeggioPattern (data);
    // Y_a is set last to the zero-based pattern to play, so "--pattern 2" sets 1.0.
    data.setValueFromId ("Y_a", static_cast<float> (patternToPlay - 1));
}

int exportPattern (GlobalData& data, const DemoOptions& options)
{
    data.tempoBpm = options.tempo;
    MidiFileGenerator generator (data);
    // prepare must run before generateSequence, with the same rate and block size that the live
    // path uses.
    generator.prepare (options.sampleRate, options.blockSize);
    generator.generateSequence (options.bars);

    if (!writeMidiFile (generator.getPublishedSequence(), options.exportFile))
    {
        std::cerr << "Could not write " << options.exportFile.getFullPathName() << "\n";
        // A non-zero result becomes the program's exit code through main.
        return 1;
    }

    std::cout << "Quendril engine demo: pattern " << options.pattern << ", " << options.bars << " bars at "
              << options.tempo << " BPM written to " << options.exportFile.getFullPathName() << " ("
              << generator.getPublishedSequence().getNumEvents() << " events)\n";
    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    // Keeps JUCE initialised for as long as main runs.
    juce::ScopedJuceInitialiser_GUI juce;
    // argv + 1 skips the program's name.
    const auto options = parseOptions (juce::StringArray (argv + 1, argc - 1));

    GlobalData data;
    writeDemoPatterns (data, options.pattern);

    // exportFile is set only by --export, so comparing with a default File picks the offline path.
    if (options.exportFile != juce::File())
        return exportPattern (data, options);

    MainEngine engine (data);
    engine.prepare (options.sampleRate, options.blockSize);

    juce::MidiBuffer midi;
    // Reserves room once so the buffer can be reused for every block.
    midi.ensureSize (8192);

    // With the defaults, 48000 × 60 / 120 = 24000 samples per beat and 24000 × 4 × 2 = 192000
    // samples in total.
    const auto samplesPerBeat = options.sampleRate * 60.0 / options.tempo;
    const auto totalSamples = static_cast<juce::int64> (samplesPerBeat * 4.0 * options.bars);

    std::cout << "Quendril engine demo: " << options.bars << " bars at " << options.tempo << " BPM, "
              << options.sampleRate << " Hz, blocks of " << options.blockSize << " samples\n";

    // The loop also runs a block that starts exactly at totalSamples, which reports the transport
    // stopped. With the defaults, 192000 / 512 = 375, so block 376 is that stop block.
    for (juce::int64 start = 0; start <= totalSamples; start += options.blockSize)
    {
        juce::AudioPlayHead::PositionInfo position;
        position.setIsPlaying (start < totalSamples);
        position.setBpm (options.tempo);
        // The position in beats comes from the block's first sample; for example, sample 12000 at
        // 24000 samples per beat is 0.5.
        position.setPpqPosition (static_cast<double> (start) / samplesPerBeat);

        // Cleared before each block so that only this block's events are printed.
        midi.clear();
        engine.processBlock (midi, position, options.blockSize);

        for (const auto metadata : midi)
        {
            const auto message = metadata.getMessage();
            // samplePosition is relative to the block, so adding start gives the time from the
            // beginning of the run.
            std::cout << "sample " << start + metadata.samplePosition << "  "
                      << (message.isNoteOn() ? "note-on " : "note-off") << "  "
                      << juce::MidiMessage::getMidiNoteName (message.getNoteNumber(), true, true, 3) << " ("
                      << message.getNoteNumber() << ")  velocity " << static_cast<int> (message.getVelocity()) << "\n";
        }
    }

    return 0;
}
