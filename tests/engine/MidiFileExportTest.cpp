/*
 * Tests for writeMidiFile. Each test renders one bar through RenderFixture and encodes it, either
 * into memory or to a file. The result is checked three ways: it is read back with juce::MidiFile,
 * an empty sequence is matched byte for byte, and the file is parsed by Python's mido when that is
 * installed. messagesOf leaves out end-of-track events so that only the real events are compared.
 * ScratchFolder supplies a temporary directory that is removed with everything in it.
 * FailingStream rejects every write, which drives the error path.
 */
#include "MidiFileExport.h"
#include "RenderedEvents.h"

namespace
{
// One bar with a note on every step and one that sounds past the bar's end.
juce::MidiMessageSequence renderOneBar (RenderFixture& fixture)
{
    fixture.harness.setAllGates ('A', true);
    fixture.setLaneStep ('B', 15, true, 0.7f, 1.0f);
    return fixture.render (1);
}

juce::MemoryBlock encode (const juce::MidiMessageSequence& sequence)
{
    juce::MemoryOutputStream out;
    // EXPECT_TRUE records a failure without stopping, so callers still get whatever bytes were
    // written.
    EXPECT_TRUE (writeMidiFile (sequence, out));
    return out.getMemoryBlock();
}

std::vector<juce::MidiMessage> messagesOf (const juce::MidiMessageSequence& sequence)
{
    std::vector<juce::MidiMessage> messages;

    for (const auto* holder : sequence)
        if (!holder->message.isEndOfTrackMetaEvent())
            messages.push_back (holder->message);

    return messages;
}

// A python3 that has mido, or an empty string.
juce::String pythonWithMido()
{
    for (const auto* candidate : { "/usr/bin/python3", "python3" })
    {
        juce::ChildProcess probe;

        // A candidate is used only if it starts, finishes within 20 seconds and exits with 0,
        // meaning the import worked. Otherwise the next candidate is tried.
        if (probe.start (juce::StringArray { candidate, "-c", "import mido" }) && probe.waitForProcessToFinish (20000)
            && probe.getExitCode() == 0)
            return candidate;
    }

    return {};
}

class ScratchFolder
{
public:
    ScratchFolder() { folder.createDirectory(); }
    ~ScratchFolder() { folder.deleteRecursively(); }

    juce::File file (const char* name) const { return folder.getChildFile (name); }

private:
    // createTempFile gives a unique path; the constructor makes it a directory and the destructor
    // deletes it recursively.
    juce::File folder = juce::File::createTempFile ("quendril-export");
};

class FailingStream : public juce::OutputStream
{
public:
    void flush() override { }
    bool setPosition (juce::int64) override { return false; }
    juce::int64 getPosition() override { return 0; }
    bool write (const void*, size_t) override { return false; }
};
} // namespace

TEST (MidiFileExport, JuceReadsBackTheSameEvents)
{
    RenderFixture fixture;
    const auto sequence = renderOneBar (fixture);
    const auto bytes = encode (sequence);

    juce::MidiFile file;
    juce::MemoryInputStream in (bytes, false);
    int format = -1;
    ASSERT_TRUE (file.readFrom (in, false, &format));

    EXPECT_EQ (format, 1);
    EXPECT_EQ (file.getTimeFormat(), 960);
    ASSERT_EQ (file.getNumTracks(), 1);

    // The track name follows the events at tick 0; the file holds whole ticks.
    auto expected = messagesOf (sequence);
    // Index 1 puts the name directly after the first expected message.
    expected.insert (expected.begin() + 1, juce::MidiMessage::textMetaEvent (3, "Pattern Data"));
    const auto read = messagesOf (*file.getTrack (0));

    ASSERT_EQ (read.size(), expected.size());

    for (std::size_t i = 0; i < read.size(); ++i)
    {
        SCOPED_TRACE (i);
        // Read-back timestamps are whole ticks, so the rendered time is rounded first; for
        // example, 239.6 must read back as 240.
        EXPECT_EQ (read[i].getTimeStamp(), juce::roundToInt (expected[i].getTimeStamp()));
        // Comparing raw bytes checks status, channel, data bytes and meta text together.
        EXPECT_EQ (juce::MemoryBlock (read[i].getRawData(), static_cast<size_t> (read[i].getRawDataSize())),
                   juce::MemoryBlock (expected[i].getRawData(), static_cast<size_t> (expected[i].getRawDataSize())));
    }
}

// 0x03c0 is 960 ticks. The track length 0x14 is 20 bytes: 16 for the name event (delta, ff 03,
// length 12, then 12 characters) and 4 for end-of-track.
TEST (MidiFileExport, EmptySequenceGivesAHeaderAndANamedTrack)
{
    // clang-format off
    const juce::uint8 expected[] = {
        'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 1, 0x03, 0xc0, // format 1, one track, 960 ticks
        'M', 'T', 'r', 'k', 0, 0, 0, 0x14,
        0, 0xff, 0x03, 0x0c, 'P', 'a', 't', 't', 'e', 'r', 'n', ' ', 'D', 'a', 't', 'a',
        0, 0xff, 0x2f, 0,
    };
    // clang-format on

    EXPECT_EQ (encode ({}), juce::MemoryBlock (expected, sizeof (expected)));
}

TEST (MidiFileExport, IndependentReaderAcceptsTheFile)
{
    const auto python = pythonWithMido();

    if (python.isEmpty())
        GTEST_SKIP() << "python3 with mido is not installed";

    RenderFixture fixture;
    const auto sequence = renderOneBar (fixture);
    ScratchFolder scratch;
    const auto file = scratch.file ("file.mid");
    ASSERT_TRUE (writeMidiFile (sequence, file));

    const char* script = R"(
import sys, mido
f = mido.MidiFile(sys.argv[1])
t = f.tracks[0]
on = sum(1 for m in t if m.type == 'note_on' and m.velocity > 0)
off = sum(1 for m in t if m.type == 'note_off' or (m.type == 'note_on' and m.velocity == 0))
print(f.type, f.ticks_per_beat, len(f.tracks), [m.name for m in t if m.type == 'track_name'],
      [m.tempo for m in t if m.type == 'set_tempo'], on, off, end=''))";

    juce::ChildProcess reader;
    ASSERT_TRUE (reader.start (juce::StringArray { python, "-c", script, file.getFullPathName() }));
    const auto output = reader.readAllProcessOutput();

    EXPECT_EQ (reader.getExitCode(), 0u) << output;
    // A tempo of 500000 microseconds per quarter note is 120 BPM. Equal note-on and note-off
    // counts mean every note, including the one past the bar's end, is closed.
    EXPECT_EQ (output, "1 960 1 ['Pattern Data'] [500000] 17 17");
}

TEST (MidiFileExport, ReplacesAnEarlierLongerFileWhole)
{
    RenderFixture fixture;
    const auto sequence = renderOneBar (fixture);
    ScratchFolder scratch;
    const auto file = scratch.file ("file.mid");
    // 2000 copies of an 11-character string make 22000 bytes, which is longer than the export. If
    // the old file were not truncated, its leftover text would break the byte comparison below.
    ASSERT_TRUE (file.replaceWithText (juce::String::repeatedString ("old export ", 2000)));

    ASSERT_TRUE (writeMidiFile (sequence, file));

    juce::MemoryBlock written;
    ASSERT_TRUE (file.loadFileAsData (written));
    EXPECT_EQ (written, encode (sequence));
    // Exactly one file remains, so no temporary or backup copy is left beside the export.
    EXPECT_EQ (file.getParentDirectory().getNumberOfChildFiles (juce::File::findFiles), 1);
}

TEST (MidiFileExport, ReportsAFileThatCannotBeWritten)
{
    RenderFixture fixture;
    const auto sequence = renderOneBar (fixture);
    ScratchFolder scratch;
    const auto folder = scratch.file ("folder");
    ASSERT_TRUE (folder.createDirectory());
    FailingStream failing;

    // Writing to a directory, to a path under a missing folder, and to a stream that rejects
    // writes must each return false. The final check confirms that the directory survives the
    // attempt.
    EXPECT_FALSE (writeMidiFile (sequence, folder));
    EXPECT_FALSE (writeMidiFile (sequence, scratch.file ("missing").getChildFile ("file.mid")));
    EXPECT_FALSE (writeMidiFile (sequence, failing));
    EXPECT_TRUE (folder.isDirectory());
}
