/*
 * Encodes a sequence into a MIDI file and writes it out. encodeMidiFile copies the sequence, adds
 * a track-name event at time 0 and writes one track at SequenceWriter's tick rate. The stream
 * overload writes the bytes and flushes. The file overload writes beside the target first and
 * swaps the result in only once it is complete.
 */
#include "MidiFileExport.h"

#include "SequenceWriter.h"

namespace
{
constexpr int trackNameMetaType = 3;
constexpr int midiFileFormat = 1;

juce::MemoryBlock encodeMidiFile (const juce::MidiMessageSequence& sequence)
{
    juce::MidiMessageSequence track (sequence);
    track.addEvent (juce::MidiMessage::textMetaEvent (trackNameMetaType, "Pattern Data"), 0.0);

    juce::MidiFile midiFile;
    midiFile.setTicksPerQuarterNote (static_cast<int> (SequenceWriter::ticksPerQuarterNote));
    midiFile.addTrack (track);

    juce::MemoryOutputStream encoded;
    midiFile.writeTo (encoded, midiFileFormat);
    return encoded.getMemoryBlock();
}
} // namespace

bool writeMidiFile (const juce::MidiMessageSequence& sequence, juce::OutputStream& out)
{
    const auto bytes = encodeMidiFile (sequence);

    if (!out.write (bytes.getData(), bytes.getSize()))
        return false;

    out.flush();
    return true;
}

bool writeMidiFile (const juce::MidiMessageSequence& sequence, const juce::File& file)
{
    // An empty file or a directory is refused before any temporary file is made.
    if (file == juce::File() || file.isDirectory())
        return false;

    juce::TemporaryFile temporary (file);

    {
        juce::FileOutputStream out (temporary.getFile());

        if (!out.openedOk() || !writeMidiFile (sequence, out) || out.getStatus().failed())
            return false;
    }

    return temporary.overwriteTargetFileWithTemporary();
}
