// The MIDI-file export of each built module, as a user does it: play a bar,
// press the generate button, press the export item and drag it with the real
// pointer onto a window that accepts dropped files (the test's own, standing
// in for a host's track). The dropped file is checked byte by byte and note by
// note against what the instance played, and read by an independent reader.
#include "ExternalDrag.h"
#include "HostedEditor.h"

#include <cstdlib>
#include <unistd.h>

namespace
{
using Point = juce::Point<float>;

// The pattern panel's place at the natural layout: the bottom panel's third
// column, 754 units into the bottom panel, which starts 8 units in.
constexpr float patternPanelX = 8.0f + 754.0f;
const float patternPanelY = static_cast<float> (ExpectedLayout::bottomPanelTop (0));
const Point generateButton { patternPanelX + 252.0f, patternPanelY + 128.0f };
const Point exportItem { patternPanelX + 337.0f, patternPanelY + 128.0f };
const Point exportItemBackground { patternPanelX + 322.0f, patternPanelY + 119.0f }; // clear of the icon
const juce::Colour exportEnabled (0xff27282c);

constexpr double ticksPerSample = 960.0 / 24000.0; // 120 BPM at 48 kHz

// A window that takes dropped files, as a host's track does: it keeps the
// dropped file's bytes.
class DropTarget : public juce::Component, public juce::FileDragAndDropTarget
{
public:
    DropTarget() { setSize (240, 240); }

    bool isInterestedInFileDrag (const juce::StringArray&) override { return true; }
    void fileDragEnter (const juce::StringArray&, int, int) override { entered = true; }

    void filesDropped (const juce::StringArray& files, int, int) override
    {
        droppedFiles = files;

        if (files.size() == 1)
            juce::File (files[0]).loadFileAsData (droppedBytes);
    }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::darkgreen); }

    bool entered = false;
    juce::StringArray droppedFiles;
    juce::MemoryBlock droppedBytes;
};

// TMPDIR of the test's own while it lives: the instance exports there, and
// parallel tests never share "file.mid".
class PrivateTemp
{
public:
    PrivateTemp()
    {
        folder = juce::File ("/tmp").getChildFile ("quendril-export-" + juce::Uuid().toString());
        folder.createDirectory();
        setenv ("TMPDIR", folder.getFullPathName().toRawUTF8(), 1);
    }

    ~PrivateTemp()
    {
        unsetenv ("TMPDIR");
        folder.deleteRecursively (false);
    }

    juce::File folder;
};

struct Note
{
    bool on;
    int number;
    double tick;
};

std::vector<Note> notesOf (const juce::MidiMessageSequence& track)
{
    std::vector<Note> notes;

    for (const auto* event : track)
        if (event->message.isNoteOnOrOff())
            notes.push_back (
                { event->message.isNoteOn(), event->message.getNoteNumber(), event->message.getTimeStamp() });

    return notes;
}

// The system's python3 with mido first (a user's own python may lack it).
juce::String pythonWithMido()
{
    for (const auto* candidate : { "/usr/bin/python3", "python3" })
    {
        juce::ChildProcess probe;

        if (probe.start (juce::StringArray { candidate, "-c", "import mido" }) && probe.waitForProcessToFinish (20000)
            && probe.getExitCode() == 0)
            return candidate;
    }

    return {};
}

class ExportDrag : public testing::TestWithParam<ModuleFormat>
{
};
} // namespace

TEST_P (ExportDrag, GeneratedFileDraggedOntoADropTargetHoldsTheNotesAsPlayed)
{
    const PrivateTemp temp;
    HostedEditor editor (GetParam(), 1.0f, { 0, 0 });
    ASSERT_TRUE (editor.isOpen());

    editor.loadState (StateDocument()
                          .laneWithAllGates (0, 'A', 0.6)
                          .laneWithAllGates (0, 'C', 0.3)
                          .set ("D_C_h", 6.0)); // lane C's length row: a polyrhythm against A

    // The instance plays one bar at 120 BPM: what the file must hold.
    const auto played = editor.host().render (96000, { 512 });
    std::vector<Note> playedOns;

    for (const auto& event : played)
        if (event.message.isNoteOn())
            playedOns.push_back (
                { true, event.message.getNoteNumber(), static_cast<double> (event.sample) * ticksPerSample });

    ASSERT_GT (playedOns.size(), 16u);

    ASSERT_TRUE (HostedEditor::movePointerAway());
    ASSERT_TRUE (editor.clickAt (generateButton));
    ASSERT_TRUE (editor.waitForPicture ([] (const juce::Image& shown)
                                        { return pixelAt (shown, 1.0f, exportItemBackground) == exportEnabled; }))
        << "the export item comes on once the render is done";

    DropTarget target;
    target.setTopLeftPosition (1400, 300);
    target.addToDesktop (0);
    target.setVisible (true);
    ASSERT_TRUE (HostedEditor::waitUntil ([&] { return target.isShowing(); }));

    // Press on the item, carry the file over the target, let go.
    const auto itemPoint = editor.screenPoint (exportItem);
    ASSERT_TRUE (HostedEditor::xdotool (
        { "mousemove " + juce::String (itemPoint.x) + " " + juce::String (itemPoint.y), "mousedown 1" }));

    // The press has been taken once the file is there: the drag starts right
    // after the file is written.
    const auto exported = temp.folder.getChildFile ("Quendril-" + juce::String (static_cast<juce::int64> (::geteuid())))
                              .getChildFile ("file.mid");
    ASSERT_TRUE (HostedEditor::waitUntil ([&] { return exported.existsAsFile(); })) << "the press writes the file";

    // Once the drag holds the pointer, a move carries the file over the
    // target. The target (the framework's) asks the source for the file list
    // into a property of its window and takes the drag in at the next
    // position the source sends it: the pointer moves on over the target once
    // the list is there.
    ASSERT_TRUE (HostedEditor::waitUntil (ExternalDrag::isUnderWay)) << "the drag starts";
    ASSERT_TRUE (HostedEditor::xdotool ({ "mousemove 1500 400" }));
    const auto targetWindow = (unsigned long) (juce::pointer_sized_uint) target.getPeer()->getNativeHandle();
    ASSERT_TRUE (HostedEditor::waitUntil (
        [&] { return ExternalDrag::hasDeliveredTo (targetWindow, "JXSelectionWindowProperty"); }))
        << "the source hands the target the file list";
    ASSERT_TRUE (HostedEditor::xdotool ({ "mousemove 1520 420" }));
    ASSERT_TRUE (HostedEditor::waitUntil ([&] { return target.entered; })) << "the drag reaches the target";
    ASSERT_TRUE (HostedEditor::xdotool ({ "mouseup 1" }));
    ASSERT_TRUE (HostedEditor::waitUntil ([&] { return target.droppedFiles.size() == 1; }));

    const juce::File dropped (target.droppedFiles[0]);
    EXPECT_EQ (dropped.getFileName(), "file.mid");
    EXPECT_EQ (dropped.getParentDirectory().getParentDirectory(), temp.folder);

    // Header: format 1, one track, 960 ticks per quarter note.
    const auto& bytes = target.droppedBytes;
    ASSERT_GT (bytes.getSize(), 40u);
    const juce::uint8 header[] = { 'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 1, 0x03, 0xc0, 'M', 'T', 'r', 'k' };
    EXPECT_EQ (juce::MemoryBlock (bytes.getData(), sizeof (header)), juce::MemoryBlock (header, sizeof (header)));
    // The tempo first: 500000 microseconds per quarter note.
    const juce::uint8 tempo[] = { 0, 0xff, 0x51, 3, 0x07, 0xa1, 0x20 };
    EXPECT_EQ (juce::MemoryBlock (static_cast<const char*> (bytes.getData()) + 22, sizeof (tempo)),
               juce::MemoryBlock (tempo, sizeof (tempo)));

    juce::MemoryInputStream in (bytes, false);
    juce::MidiFile file;
    ASSERT_TRUE (file.readFrom (in));
    ASSERT_EQ (file.getNumTracks(), 1);
    const auto& track = *file.getTrack (0);
    juce::String trackName;

    for (const auto* event : track)
        if (event->message.isTrackNameEvent())
            trackName = event->message.getTextFromTextMetaEvent();

    EXPECT_EQ (trackName, "Pattern Data");

    // Every note-on as the instance played it, at its time to within a tick.
    std::vector<Note> fileOns;

    for (const auto& note : notesOf (track))
        if (note.on)
            fileOns.push_back (note);

    ASSERT_EQ (fileOns.size(), playedOns.size());

    for (size_t i = 0; i < fileOns.size(); ++i)
    {
        EXPECT_EQ (fileOns[i].number, playedOns[i].number) << i;
        EXPECT_NEAR (fileOns[i].tick, playedOns[i].tick, 1.0) << i;
    }

    const auto notes = notesOf (track);
    const auto offs = std::count_if (notes.begin(), notes.end(), [] (const Note& note) { return !note.on; });
    EXPECT_EQ (static_cast<size_t> (offs), fileOns.size()) << "every note ends in the file";

    // The same file through an independent reader.
    const auto python = pythonWithMido();

    if (python.isEmpty())
        GTEST_SKIP() << "python3 with mido is not installed";

    const char* script = R"(
import sys, mido
f = mido.MidiFile(sys.argv[1])
t = f.tracks[0]
print(f.type, f.ticks_per_beat, len(f.tracks), t[0].type, [m.name for m in t if m.type == 'track_name'],
      sum(1 for m in t if m.type == 'note_on' and m.velocity > 0), end=''))";
    juce::ChildProcess reader;
    ASSERT_TRUE (reader.start (juce::StringArray { python, "-c", script, dropped.getFullPathName() }));
    const auto output = reader.readAllProcessOutput();
    EXPECT_EQ (output, "1 960 1 set_tempo ['Pattern Data'] " + juce::String (static_cast<int> (fileOns.size())));
}

INSTANTIATE_TEST_SUITE_P (BuiltModules, ExportDrag, testing::ValuesIn (builtModules()), formatName);
