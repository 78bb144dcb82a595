// MIDI notes handled just before a state load: the audio thread has changed
// the transposition or the pattern and handed the change on to the message
// thread, which has not written it into the main tree yet. The load wins on
// every path: the engine plays the loaded document from the load on, and
// nothing handed over before the load is carried out after it, so the instance
// plays, and writes, what a fresh instance given the same document does.
#include "MidiBeforeLoadCases.h"
#include "StateTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

using namespace StateTest;

namespace
{
constexpr int fullBar = 16 * ProcessorHarness::samplesPerStep;

// Lane A plays every step of patterns 1, 3 and 6, each at a pitch of its own.
// The pitches are exact in single precision, so that their text is the same
// whether it comes from the document or from the engine data.
void addPatterns (juce::XmlElement& mainTree)
{
    auto* snapshots = mainTree.createNewChildElement ("snapmain");

    for (int pattern = 0; pattern < 12; ++pattern)
    {
        auto* snapshot = snapshots->createNewChildElement ("snap" + juce::String (pattern + 1));
        const double pitch = pattern == 0 ? 0.25 : pattern == 2 ? 0.625 : pattern == 5 ? 0.875 : -1.0;

        for (int step = 0; pitch >= 0.0 && step < 16; ++step)
        {
            snapshot->setAttribute (rowKey ("B_", 'A', 'i', step), 1);
            snapshot->setAttribute (rowKey ("C_", 'A', 'i', step), pitch);
        }
    }

    auto* scaleTree = mainTree.createNewChildElement ("scaletree");

    for (const auto* key :
         { "Z_e1", "Z_e2", "Z_e3", "Z_e4", "Z_e5", "Z_e6", "Z_e7", "Z_f1", "Z_f2", "Z_f3", "Z_f4", "Z_f5" })
        scaleTree->setAttribute (key, 1);
}

// MIDI transposition on; pattern 1 selected; the main tree's other engine keys
// ("A_i", "A_j", "A_k", "Z_d", "Z_e", "Z_b") left out, so they read as their
// defaults; MIDI pattern select as asked.
std::unique_ptr<juce::XmlElement> documentWith (bool midiPatternSelect)
{
    auto document = std::make_unique<juce::XmlElement> ("QUENDRIL");
    document->setAttribute ("pname", "Loaded");
    auto* parameter = document->createNewChildElement ("mainparams")->createNewChildElement ("PARAM");
    parameter->setAttribute ("id", "A_e");
    parameter->setAttribute ("value", 1.0);

    auto* mainTree = document->createNewChildElement ("maintree");
    mainTree->setAttribute ("Y_a", 0.0);

    if (midiPatternSelect)
        mainTree->setAttribute ("Y_b", 1.0);

    addPatterns (*mainTree);
    return document;
}

enum class LoadPath
{
    hostOnMessageThread,
    hostOnItsOwnThread,
    presetOfTheUser
};

void loadBy (LoadPath path, PluginProcessor& processor, const juce::XmlElement& document)
{
    switch (path)
    {
        case LoadPath::hostOnMessageThread: StateTest::load (processor, chunkOf (document)); break;
        case LoadPath::hostOnItsOwnThread:
        {
            std::thread host ([&] { StateTest::load (processor, chunkOf (document)); });
            host.join();
            break;
        }
        case LoadPath::presetOfTheUser:
            processor.loadStateFromXml (&document, PluginProcessor::LoadSource::plugIn);
            break;
    }
}

using MidiBeforeLoad::Case;

// One block with the notes, on a thread of its own, as a host's audio thread.
void playOnAudioThread (ProcessorHarness& harness, const std::vector<int>& notes)
{
    std::vector<juce::MidiMessage> input;

    for (const int note : notes)
        input.push_back (noteOn (note));

    std::thread audio ([&] { harness.playBlock (256, input); });
    audio.join();
}

// Plays the note after the load; returns once the main tree shows it.
bool playNoteAfterTheLoad (ProcessorHarness& harness, const Case& scenario)
{
    playOnAudioThread (harness, { scenario.noteAfter });
    return pumpUntil (
        [&]
        {
            return harness.processor.mainTree.hasProperty (scenario.keyOfNoteAfter)
                   && static_cast<int> (harness.processor.mainTree[scenario.keyOfNoteAfter])
                          == scenario.valueOfNoteAfter;
        });
}

std::vector<int> notesOfOneBar (ProcessorHarness& harness)
{
    harness.playHead.samplePosition = 40 * fullBar;
    std::vector<int> notes;

    for (const auto& event : harness.play (fullBar, 512))
        if (event.noteOn)
            notes.push_back (event.note);

    std::sort (notes.begin(), notes.end());
    return notes;
}

class StateLoadAfterMidi : public testing::TestWithParam<LoadPath>
{
};
} // namespace

TEST_P (StateLoadAfterMidi, TheLoadedDocumentPlaysAndIsWrittenAsInAFreshInstance)
{
    for (const auto& scenario : MidiBeforeLoad::cases())
    {
        SCOPED_TRACE (scenario.name);
        const auto loaded = documentWith (scenario.midiPatternSelectLoaded);

        ProcessorHarness fresh;
        StateTest::load (fresh.processor, chunkOf (*loaded));
        ASSERT_TRUE (playNoteAfterTheLoad (fresh, scenario));

        ProcessorHarness harness;
        auto& processor = harness.processor;
        StateTest::load (processor, chunkOf (*documentWith (true)));
        playOnAudioThread (harness, scenario.notesBefore);
        loadBy (GetParam(), processor, *loaded);

        // The engine plays the loaded document from the next block on.
        EXPECT_EQ (processor.globalData.currentPattern, 0);
        EXPECT_EQ (processor.globalData.transpose, 12);

        ASSERT_TRUE (playNoteAfterTheLoad (harness, scenario));
        EXPECT_EQ (stateOf (processor), stateOf (fresh.processor))
            << "transposition " << processor.mainTree["A_i"].toString() << ", pattern "
            << processor.mainTree["Y_a"].toString();
        EXPECT_EQ (notesOfOneBar (harness), notesOfOneBar (fresh));
    }
}

INSTANTIATE_TEST_SUITE_P (Paths, StateLoadAfterMidi,
                          testing::Values (LoadPath::hostOnMessageThread, LoadPath::hostOnItsOwnThread,
                                           LoadPath::presetOfTheUser),
                          [] (const testing::TestParamInfo<LoadPath>& path)
                          {
                              switch (path.param)
                              {
                                  case LoadPath::hostOnMessageThread: return std::string ("HostOnMessageThread");
                                  case LoadPath::hostOnItsOwnThread: return std::string ("HostOnItsOwnThread");
                                  case LoadPath::presetOfTheUser: return std::string ("PresetOfTheUser");
                              }

                              return std::string();
                          });
