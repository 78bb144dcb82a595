#include "RenderedEvents.h"

#include <atomic>
#include <thread>

namespace
{
// Four lanes with swing, different row lengths and directions, held notes and
// a muted lane; every note ends before the last bar does, so the live engine's
// notes and the render's can be compared one to one.
void writeBusyPattern (RenderFixture& fixture)
{
    auto& data = fixture.harness.data;
    data.setValueFromId ("A_b", 0.35f);

    for (int step = 0; step < 15; ++step)
    {
        const float rising = 0.05f * static_cast<float> (step);
        fixture.setLaneStep ('A', step, step % 2 == 0, 0.2f + rising, 0.3f + rising);
        fixture.setLaneStep ('B', step, step % 3 == 0, 0.8f - rising, 0.5f);
        fixture.setLaneStep ('C', step, step % 4 == 1, 0.4f + rising, 0.4f);
        fixture.setLaneStep ('D', step, true, 0.6f);
    }

    fixture.harness.setRowField ("C_", 'A', 'h', 4.0f); // pitches repeat every 5 steps
    fixture.harness.setRowField ("C_", 'B', 'g', 2.0f); // ping-pong
    fixture.harness.setRowField ("F_", 'C', 'g', 1.0f); // backward
    fixture.harness.setStep ("E_", 'C', 1, 1.0f); // held until lane C's next note
    data.setValueFromId ("A_o", 1.0f); // lane D muted
}

void expectSameEvents (const std::vector<TickEvent>& rendered, const std::vector<TickEvent>& live)
{
    ASSERT_EQ (rendered.size(), live.size());

    for (std::size_t i = 0; i < rendered.size(); ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_DOUBLE_EQ (rendered[i].tick, live[i].tick);
        EXPECT_EQ (rendered[i].noteOn, live[i].noteOn);
        EXPECT_EQ (rendered[i].note, live[i].note);
        EXPECT_EQ (rendered[i].velocity, live[i].velocity);
        EXPECT_EQ (rendered[i].channel, live[i].channel);
    }
}
} // namespace

TEST (OfflineRender, AgreesNoteForNoteWithTheLiveEngine)
{
    struct Case
    {
        double sampleRate;
        int blockSize;
        double tempo;
    };

    for (const auto& c : { Case { 48000.0, 512, 120.0 }, Case { 48000.0, 64, 120.0 }, Case { 44100.0, 1000, 97.0 },
                           Case { 96000.0, 2048, 174.0 } })
    {
        SCOPED_TRACE (juce::String (c.sampleRate) + " Hz, blocks of " + juce::String (c.blockSize) + ", "
                      + juce::String (c.tempo) + " BPM");
        constexpr int bars = 3;
        RenderFixture fixture (c.sampleRate, c.blockSize);
        fixture.harness.tempo = c.tempo;
        fixture.harness.data.tempoBpm = c.tempo;
        writeBusyPattern (fixture);

        const auto rendered = noteEventsOf (fixture.render (bars));
        const double ticksPerSample = 960.0 / (60.0 / c.tempo * c.sampleRate);
        const auto liveSamples = static_cast<long long> (bars * 4 * fixture.harness.samplesPerBeat());
        const auto live = liveEventsInTicks (fixture.harness.play (liveSamples, c.blockSize), ticksPerSample);

        ASSERT_GT (rendered.size(), 40u);
        expectSameEvents (rendered, live);
    }
}

TEST (OfflineRender, LeavesLiveTriggersAndTimingAlone)
{
    RenderFixture fixture;
    auto& data = fixture.harness.data;
    fixture.harness.setAllGates ('A', true);
    data.setValueFromId ("A_t", 1.0f); // rows restart on pattern changes
    data.forcePatternReload = true;
    data.laneTrigger[0] = true;
    data.timing.barCounter = 7;
    data.timing.stepSamples = 1234.0f;
    data.timing.swingFactor = 1.2f;
    data.timing.oddStep = true;

    ASSERT_GT (fixture.render (2).getNumEvents(), 1);

    EXPECT_TRUE (data.laneTrigger[0]);
    EXPECT_EQ (data.timing.barCounter, 7);
    EXPECT_EQ (data.timing.stepSamples, 1234.0f);
    EXPECT_EQ (data.timing.swingFactor, 1.2f);
    EXPECT_TRUE (data.timing.oddStep);
}

// The live engine plays on its own thread for as long as the message thread
// renders the same pattern over and over; neither may change what the other
// produces.
TEST (OfflineRender, RenderingDuringPlaybackChangesNeitherSide)
{
    constexpr int blockSize = 64;
    constexpr int renders = 5;

    RenderFixture fixture;
    writeBusyPattern (fixture);
    const auto expectedRender = noteEventsOf (fixture.render (2));

    std::atomic<bool> livePlaying { false };
    std::atomic<int> rendersDone { 0 };
    std::vector<PlayedEvent> live;

    std::thread audioThread (
        [&]
        {
            livePlaying = true;

            while (rendersDone < renders)
            {
                const auto block = fixture.harness.playBlock (blockSize);
                live.insert (live.end(), block.begin(), block.end());
            }
        });

    while (!livePlaying)
        std::this_thread::yield();

    for (int i = 0; i < renders; ++i)
    {
        expectSameEvents (noteEventsOf (fixture.render (2)), expectedRender);
        ++rendersDone;
    }

    audioThread.join();

    RenderFixture undisturbed;
    writeBusyPattern (undisturbed);
    EXPECT_EQ (live, undisturbed.harness.play (fixture.harness.samplePosition, blockSize));
}
