// The MIDI-file export: the generate button's render, the export item's file
// (written whole into this user's private folder before any drag starts), its
// colours and fade, and the render beside live playback and a host's
// re-preparation.
#include "EditorHarness.h"
#include "MidiFileExport.h"
#include "PrivateTempFolder.h"

#include <atomic>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace
{
// Points TMPDIR at a fresh folder for the test, so that parallel test
// processes never share an export folder.
class PrivateTempDirectory
{
public:
    PrivateTempDirectory()
    {
        folder = juce::File::createTempFile ("").getSiblingFile ("quendril-tmp-" + juce::Uuid().toString());
        folder.createDirectory();
        previous = juce::SystemStats::getEnvironmentVariable ("TMPDIR", {});
        setenv ("TMPDIR", folder.getFullPathName().toRawUTF8(), 1);
    }

    ~PrivateTempDirectory()
    {
        if (previous.isEmpty())
            unsetenv ("TMPDIR");
        else
            setenv ("TMPDIR", previous.toRawUTF8(), 1);

        folder.deleteRecursively (false);
    }

    juce::File folder;
    juce::String previous;
};

PatternPanel& patterns (EditorHarness& harness)
{
    return harness.mainPanel().getBottomPanel().getPatternPanel();
}

juce::MemoryBlock bytesOf (const juce::MidiMessageSequence& sequence)
{
    juce::MemoryOutputStream out;
    EXPECT_TRUE (writeMidiFile (sequence, out));
    return out.getMemoryBlock();
}

juce::MemoryBlock fileBytes (const juce::File& file)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    return bytes;
}

// Runs the generate button's click and waits for the export item to come on.
void generate (EditorHarness& harness, double knobValue)
{
    auto& panel = patterns (harness);
    panel.getBarSizeSlider().setValue (knobValue, juce::sendNotificationSync);
    panel.getGenerateButton().triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return !panel.getGenerateButton().isEnabled(); }));
    EXPECT_FALSE (panel.getMidiFileItem().isEnabled());
    ASSERT_TRUE (pumpUntil ([&] { return panel.getMidiFileItem().isEnabled(); }));
    EXPECT_TRUE (panel.getGenerateButton().isEnabled()) << "the button is ready for the next render";
}

double lastTick (const juce::MidiMessageSequence& sequence)
{
    return sequence.getNumEvents() > 0 ? sequence.getEndTime() : 0.0;
}

struct DragWatch
{
    int drags = 0;
    juce::MemoryBlock bytesAtDrag;
    juce::File file;
};

void watchDrags (DdMidiFileItem& item, DragWatch& watch)
{
    item.startDrag = [&watch] (const juce::File& file)
    {
        ++watch.drags;
        watch.file = file;
        watch.bytesAtDrag = fileBytes (file);
        return true;
    };
}
} // namespace

TEST (MidiExport, GenerateRendersTheChosenBarsAndEnablesTheExport)
{
    const PrivateTempDirectory temp;
    EditorHarness harness;
    harness.openAndSettle();
    harness.processorHarness().setAllGates ('A');
    auto& processor = harness.processor();
    auto& item = patterns (harness).getMidiFileItem();
    EXPECT_FALSE (item.isEnabled()) << "nothing rendered yet";

    for (const auto& [knob, bars] : { std::pair { 0.0, 1 }, { 2.0, 4 }, { 7.0, 128 } })
    {
        generate (harness, knob);
        const auto& sequence = processor.midiFileGenerator.getPublishedSequence();
        EXPECT_LT (lastTick (sequence), bars * 3840.0) << bars;
        EXPECT_GT (lastTick (sequence), (bars - 1) * 3840.0 + 3600.0) << bars;
        EXPECT_TRUE (sequence.getEventPointer (0)->message.isTempoMetaEvent());
        EXPECT_FALSE (processor.globalData.renderBusy.get());
        EXPECT_TRUE (processor.globalData.renderDone.get());
    }

    // Reopening the editor after a render leaves the export off until the next one.
    harness.close();
    harness.openAndSettle();
    EXPECT_FALSE (patterns (harness).getMidiFileItem().isEnabled());
    pumpMessages (600);
    EXPECT_FALSE (patterns (harness).getMidiFileItem().isEnabled());
}

// A press writes "file.mid" whole into a folder only this user can reach, and
// only then starts the drag; the bytes are the rendered sequence's.
TEST (MidiExport, PressWritesTheFileCompletelyBeforeTheDragStarts)
{
    const PrivateTempDirectory temp;
    EditorHarness harness;
    harness.openAndSettle();
    harness.processorHarness().setAllGates ('B', 0.4);
    generate (harness, 1.0);
    auto& item = patterns (harness).getMidiFileItem();
    DragWatch watch;
    watchDrags (item, watch);

    const auto expected = bytesOf (harness.processor().midiFileGenerator.getPublishedSequence());
    item.mouseDown (mouseAt (item, { 5.0f, 5.0f }, juce::ModifierKeys::rightButtonModifier));

    ASSERT_EQ (watch.drags, 1) << "any button starts it";
    EXPECT_EQ (watch.file.getFileName(), "file.mid");
    EXPECT_EQ (watch.file.getParentDirectory().getParentDirectory(), temp.folder);
    EXPECT_EQ (watch.bytesAtDrag, expected);
    EXPECT_EQ (item.backgroundColour(), juce::Colour (DdMidiFileItem::backgroundPressed));
    EXPECT_EQ (item.iconColour(), juce::Colour (DdMidiFileItem::iconPressed));

    struct stat status
    {
    };
    ASSERT_EQ (::lstat (watch.file.getParentDirectory().getFullPathName().toRawUTF8(), &status), 0);
    EXPECT_EQ (status.st_mode & 0777, 0700u);
    EXPECT_EQ (status.st_uid, ::geteuid());
    EXPECT_EQ (watch.file.getParentDirectory().findChildFiles (juce::File::findFiles, false).size(), 1)
        << "no file left beside it";

    // "file.mid" taken by a folder: no drag, and the editor tells why.
    ASSERT_TRUE (watch.file.deleteFile());
    ASSERT_TRUE (watch.file.createDirectory());
    item.mouseDown (mouseAt (item, { 5.0f, 5.0f }));
    EXPECT_EQ (watch.drags, 1);
    ASSERT_NE (harness.editor().getFileProblemWindow(), nullptr);
    EXPECT_EQ (harness.editor().getFileProblemWindow()->getTitle(), "The MIDI file was not exported");
    EXPECT_TRUE (harness.editor().getFileProblemWindow()->getReason().contains (watch.file.getFullPathName()));
    harness.editor().closeFileProblem();
    ASSERT_TRUE (watch.file.deleteRecursively());

    // A second press replaces the file whole, never appending.
    harness.processor().midiFileGenerator.reset();
    item.mouseDown (mouseAt (item, { 5.0f, 5.0f }));
    EXPECT_EQ (watch.drags, 2);
    EXPECT_EQ (watch.bytesAtDrag.getSize(), 42u);
    EXPECT_EQ (fileBytes (watch.file).getSize(), 42u);

    // A disabled item ignores the press and leaves the file alone.
    item.setEnabled (false);
    watch.file.replaceWithText ("earlier");
    item.mouseDown (mouseAt (item, { 5.0f, 5.0f }));
    EXPECT_EQ (watch.drags, 2);
    EXPECT_EQ (watch.file.loadFileAsString(), "earlier");
}

// What another user could plant at the folder's name, and a file name taken by
// a folder: the export refuses, writes nothing anywhere and starts no drag.
TEST (MidiExport, RefusesAPlantedLinkAndStartsNoDragWhenTheWriteFails)
{
    const PrivateTempDirectory temp;
    ProcessorHarness processor;
    DdMidiFileItem item;
    DragWatch watch;
    watchDrags (item, watch);
    const auto folderName = "Quendril-" + juce::String (static_cast<juce::int64> (::geteuid()));
    const auto exportFolder = temp.folder.getChildFile (folderName);

    // A link at the folder's name, to a folder the attacker reads.
    const auto elsewhere = temp.folder.getChildFile ("elsewhere");
    ASSERT_TRUE (elsewhere.createDirectory());
    ASSERT_TRUE (elsewhere.createSymbolicLink (exportFolder, true));
    EXPECT_EQ (DdMidiFileItem::exportFile(), juce::File());
    item.mouseDown (mouseAt (item, { 1.0f, 1.0f }));
    EXPECT_EQ (watch.drags, 0);
    EXPECT_EQ (elsewhere.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
    ASSERT_TRUE (exportFolder.deleteFile());

    // A plain file at the folder's name.
    ASSERT_TRUE (exportFolder.replaceWithText ("x"));
    EXPECT_EQ (DdMidiFileItem::exportFile(), juce::File());
    ASSERT_TRUE (exportFolder.deleteFile());

    // An own folder that others may enter is closed to them.
    ASSERT_TRUE (exportFolder.createDirectory());
    ASSERT_EQ (::chmod (exportFolder.getFullPathName().toRawUTF8(), 0777), 0);
    ASSERT_NE (DdMidiFileItem::exportFile(), juce::File());
    struct stat status
    {
    };
    ASSERT_EQ (::lstat (exportFolder.getFullPathName().toRawUTF8(), &status), 0);
    EXPECT_EQ (status.st_mode & 0777, 0700u);

    // "file.mid" taken by a folder: the write fails, nothing is dragged.
    ASSERT_TRUE (exportFolder.getChildFile ("file.mid").createDirectory());
    item.mouseDown (mouseAt (item, { 1.0f, 1.0f }));
    EXPECT_EQ (watch.drags, 0);
    EXPECT_EQ (exportFolder.getNumberOfChildFiles (juce::File::findFiles), 0) << "no partial file left";

    // Names that would leave the parent folder are refused.
    for (const auto* name : { "", "..", "a/b" })
        EXPECT_EQ (PrivateTempFolder::obtain (temp.folder, name), juce::File()) << name;
}

// Without an editor above it the item writes an empty export: the header and a
// named, empty track, 42 bytes.
TEST (MidiExport, WithoutAnEditorTheFileHoldsOnlyTheNamedTrack)
{
    const PrivateTempDirectory temp;
    DdMidiFileItem item;
    DragWatch watch;
    watchDrags (item, watch);
    item.mouseDown (mouseAt (item, { 1.0f, 1.0f }));

    ASSERT_EQ (watch.drags, 1);
    const juce::uint8 expected[] = { 'M', 'T', 'h', 'd', 0,   0,   0,   6,    0,   1,    0, 1,    0x03, 0xc0,
                                     'M', 'T', 'r', 'k', 0,   0,   0,   0x14, 0,   0xff, 3, 12,   'P',  'a',
                                     't', 't', 'e', 'r', 'n', ' ', 'D', 'a',  't', 'a',  0, 0xff, 0x2f, 0 };
    EXPECT_EQ (watch.bytesAtDrag, juce::MemoryBlock (expected, sizeof (expected)));
}

TEST (MidiExport, ItemColoursFollowEnablementHoverAndPress)
{
    DdMidiFileItem item;
    item.setSize (36, 24);
    EXPECT_EQ (item.backgroundColour(), juce::Colour (0xff27282c));
    EXPECT_EQ (item.iconColour(), juce::Colour (0xffcccccc));

    item.setEnabled (false);
    EXPECT_EQ (item.backgroundColour(), juce::Colour (0x0affffff));
    EXPECT_EQ (item.iconColour(), juce::Colour (0x1acccccc));
    item.mouseEnter (mouseAt (item, { 1.0f, 1.0f }));
    EXPECT_FALSE (item.isTimerRunning()) << "no fade while disabled";
    item.setEnabled (true);

    // Fade in: ten ticks to 0xff313236, the eleventh stops the timer.
    item.mouseEnter (mouseAt (item, { 1.0f, 1.0f }));
    ASSERT_TRUE (item.isTimerRunning());

    for (int tick = 0; tick < 10; ++tick)
        item.timerCallback();

    EXPECT_EQ (item.backgroundColour(), juce::Colour (0xff313236));
    item.timerCallback();
    EXPECT_FALSE (item.isTimerRunning());

    // Exit restores the icon at once and fades the background back exactly.
    item.setEnabled (true);
    item.mouseExit (mouseAt (item, { 1.0f, 1.0f }));

    for (int tick = 0; tick < 10; ++tick)
        item.timerCallback();

    EXPECT_EQ (item.backgroundColour(), juce::Colour (0xff27282c));
    EXPECT_EQ (item.iconColour(), juce::Colour (0xffcccccc));

    const auto icon = DdMidiFileItem::makeIcon().getBounds();
    EXPECT_TRUE (juce::Rectangle<float> (1.99f, 2.99f, 16.02f, 16.02f).contains (icon)) << icon.toString();
    EXPECT_EQ (item.getTooltip(), "Drag the generated Midi file into a Midi channel in any DAW.");
}

// Renders on the message thread while the audio thread plays: the live notes
// are exactly those of a run without renders.
TEST (MidiExport, RenderingDuringPlaybackLeavesLiveOutputUntouched)
{
    const auto livePlay = [] (bool withRenders)
    {
        EditorHarness harness;
        harness.openAndSettle();
        harness.processorHarness().setAllGates ('A', 0.6);
        harness.processorHarness().setAllGates ('D', 0.3);
        harness.processor().parameters.getParameter ("A_b")->setValueNotifyingHost (0.7f);
        pumpMessages (50);
        std::atomic<bool> done { false };
        std::vector<PlayedEvent> events;

        std::thread audio (
            [&]
            {
                events = harness.processorHarness().play (48000 * 8, 256);
                done = true;
            });

        while (!done)
        {
            if (withRenders)
                patterns (harness).generateMidiFile();

            pumpMessages (1);
        }

        audio.join();
        return events;
    };

    const auto reference = livePlay (false);
    ASSERT_FALSE (reference.empty());
    EXPECT_EQ (livePlay (true), reference);
}

// A host re-preparing the plug-in from its own thread while the user renders
// and exports: the renderer is prepared on the message thread between
// renders, so an export never reads a sequence being emptied under it.
TEST (MidiExport, HostRepreparingFromAnotherThreadNeverRacesAnExport)
{
    const PrivateTempDirectory temp;
    EditorHarness harness;
    harness.openAndSettle();
    harness.processorHarness().setAllGates ('C', 0.5);
    auto& processor = harness.processor();
    auto& item = patterns (harness).getMidiFileItem();
    DragWatch watch;
    watchDrags (item, watch);
    std::atomic<bool> stop { false };

    std::thread host (
        [&]
        {
            for (int round = 0; !stop; ++round)
                processor.prepareToPlay (round % 2 == 0 ? 44100.0 : 48000.0, round % 2 == 0 ? 256 : 512);
        });

    for (int round = 0; round < 20; ++round)
    {
        patterns (harness).generateMidiFile();
        item.setEnabled (true);
        item.mouseDown (mouseAt (item, { 1.0f, 1.0f }));
        ASSERT_EQ (watch.drags, round + 1);
        juce::MemoryInputStream in (watch.bytesAtDrag, false);
        juce::MidiFile read;
        EXPECT_TRUE (read.readFrom (in)) << round;
        pumpMessages (1);
    }

    stop = true;
    host.join();
}

// The editor closes right after a generate click (its timers still waiting)
// and while an operating-system drag of the file is under way: nothing that
// belonged to the editor runs afterwards, and the processor keeps the render.
TEST (MidiExport, ClosingTheEditorDuringARenderOrADragIsSafe)
{
    const PrivateTempDirectory temp;
    EditorHarness harness;
    harness.open();
    harness.showOnScreen();
    ASSERT_TRUE (pumpUntil ([&] { return harness.isSetUp(); }));
    harness.processorHarness().setAllGates ('A');

    patterns (harness).generateMidiFile();
    harness.close();
    pumpMessages (600);
    EXPECT_TRUE (harness.processor().globalData.renderDone.get());

    harness.open();
    harness.showOnScreen();
    ASSERT_TRUE (pumpUntil ([&] { return harness.isSetUp(); }));
    generate (harness, 0.0);
    auto& item = patterns (harness).getMidiFileItem();
    bool started = false;
    const auto startDrag = item.startDrag;
    item.startDrag = [&] (const juce::File& file) { return started = startDrag (file); };
    item.mouseDown (mouseAt (item, { 5.0f, 5.0f }));
    EXPECT_TRUE (started) << "the framework's drag began";
    EXPECT_TRUE (DdMidiFileItem::exportFile().existsAsFile());

    harness.close();
    pumpMessages (200);
    EXPECT_GT (harness.processor().midiFileGenerator.getPublishedSequence().getNumEvents(), 1);
}
