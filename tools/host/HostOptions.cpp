/*
 * Turns the host's command line into HostOptions. The two flags stand alone, and every other
 * option takes the next argument as its value. Numbers are clamped into ranges and paths are
 * resolved against the working directory. Notes are kept as text and become note-on/note-off pairs
 * only after every argument is read, so a --rate given after a --note still sets that note's
 * length. Any error ends parsing with nothing returned and the reason in error.
 */
#include "HostOptions.h"

namespace
{
// "48@24000": note 48 at sample 24000, held for a quarter of a second.
bool addNote (std::vector<TimedMidiEvent>& input, const juce::String& text, double sampleRate)
{
    // Text without '@' leaves the sample part empty, so it is rejected below.
    const auto note = text.upToFirstOccurrenceOf ("@", false, false);
    const auto sample = text.fromFirstOccurrenceOf ("@", false, false);

    // Digits only, so signs and spaces are refused: "-1@0" and "60@abc" both fail, and a note can
    // never be negative.
    if (!note.containsOnly ("0123456789") || !sample.containsOnly ("0123456789") || note.isEmpty() || sample.isEmpty())
        return false;

    const int noteNumber = note.getIntValue();

    // MIDI notes run 0 to 127, so 128 and above are refused.
    if (noteNumber > 127)
        return false;

    const auto start = sample.getLargeIntValue();
    // Channel 1 at velocity 100.
    input.push_back ({ start, juce::MidiMessage::noteOn (1, noteNumber, static_cast<juce::uint8> (100)) });
    // The note-off comes a quarter second later. At 48000 Hz, "48@24000" gives a note-on at 24000
    // and a note-off at 36000.
    input.push_back (
        { start + static_cast<juce::int64> (sampleRate / 4.0), juce::MidiMessage::noteOff (1, noteNumber) });
    return true;
}
} // namespace

juce::String HostOptions::usage()
{
    return "usage: quendril_host --module <QUENDRIL.vst3 | QUENDRIL.so> [--preset <file.qdx>] [--bars <n>]\n"
           "                     [--bpm <tempo>] [--rate <Hz>] [--block <samples>] [--note <note>@<sample>]...\n"
           "                     [--require-notes] [--editor] [--screenshot <file.png>]\n"
           "  --editor      shows the plug-in's editor in a window until the window is closed\n"
           "  --screenshot  opens the editor, writes a PNG picture of it and quits\n";
}

std::optional<HostOptions> HostOptions::parse (const juce::StringArray& arguments, juce::String& error)
{
    HostOptions options;
    std::vector<juce::String> notes;

    for (int i = 0; i < arguments.size(); ++i)
    {
        const auto& name = arguments[i];

        if (name == "--require-notes")
        {
            options.requireNotes = true;
            continue;
        }

        if (name == "--editor")
        {
            options.showEditor = true;
            continue;
        }

        // Reached by every name other than the two flags, including unknown ones. A trailing
        // "--bogus" therefore reports a missing value rather than an unknown option.
        if (i + 1 >= arguments.size())
        {
            error = "missing value for " + name;
            return std::nullopt;
        }

        // The next argument is taken as the value even when it looks like an option, so "--bars
        // --editor" reads "--editor" as the bar count.
        const auto value = arguments[++i];

        // Text that is not a number reads as 0 and is clamped up to the lower bound: "--bars x"
        // gives 0.25 and "--block 0" gives 1.
        if (name == "--module")
            options.module = juce::File::getCurrentWorkingDirectory().getChildFile (value);
        else if (name == "--preset")
            options.preset = juce::File::getCurrentWorkingDirectory().getChildFile (value);
        else if (name == "--bars")
            options.bars = juce::jlimit (0.25, 256.0, value.getDoubleValue());
        else if (name == "--bpm")
            options.bpm = juce::jlimit (10.0, 999.0, value.getDoubleValue());
        else if (name == "--rate")
            options.sampleRate = juce::jlimit (8000.0, 384000.0, value.getDoubleValue());
        else if (name == "--block")
            options.blockSize = juce::jlimit (1, 8192, value.getIntValue());
        else if (name == "--note")
            notes.push_back (value);
        else if (name == "--screenshot")
            options.screenshot = juce::File::getCurrentWorkingDirectory().getChildFile (value);
        else
        {
            error = "unknown option " + name;
            return std::nullopt;
        }
    }

    // Only the module is required; every other option has a default.
    if (options.module == juce::File())
    {
        error = "no module given";
        return std::nullopt;
    }

    // Notes are converted here, with the sample rate as it stands after every argument.
    for (const auto& note : notes)
    {
        if (!addNote (options.input, note, options.sampleRate))
        {
            error = "bad note " + note + " (expected <note>@<sample>)";
            return std::nullopt;
        }
    }

    return options;
}
