// The engine's block processing runs on the audio thread: it must never
// allocate, free or wait for a lock, whatever the sequence asks of it.
#include "EngineHarness.h"
#include "MessagePump.h"
#include "RealtimeProbe.h"
#include "StateKeys.h"

#include <gtest/gtest.h>
#include <thread>

namespace
{
void fillBusyPattern (EngineHarness& harness)
{
    for (const char lane : { 'A', 'B', 'C', 'D' })
    {
        harness.setAllGates (lane, true);

        for (int step = 0; step < 16; ++step)
        {
            harness.setStep ("C_", lane, step, 0.06f * static_cast<float> (step));
            harness.setStep ("E_", lane, step, step % 3 == 0 ? 1.0f : 0.0f);
            harness.setStep ("D_", lane, step, 1.0f);
        }
    }

    // Every direction, shuffle and random among them, on rows of several lengths.
    const char lanes[] = { 'A', 'B', 'C', 'D' };

    for (int row = 0; row < 5; ++row)
    {
        for (int lane = 0; lane < 4; ++lane)
        {
            const char* prefix = RowKeys::rowPrefixes[static_cast<size_t> (row)];
            harness.setRowField (prefix, lanes[lane], 'g', static_cast<float> ((row + lane) % 6));
            harness.setRowField (prefix, lanes[lane], 'h', static_cast<float> (3 + 4 * lane));
        }
    }
}

// Parameter IDs exist before processing starts, as they do in a plug-in.
struct Ids
{
    juce::String swing { "A_b" }, division { "A_a" }, advanceMode { "A_d" }, muteA { "A_l" }, retrigger { "A_t" },
        transpose { "A_i" };
};

// What the audio thread does between blocks: changes that arrive from MIDI input
// and automation while the engine plays.
void disturb (EngineHarness& harness, const Ids& ids, int block)
{
    auto& data = harness.data;

    switch (block % 11)
    {
        case 0: data.switchPattern ((block / 11) % 12); break;
        case 1: data.setValueFromId (ids.swing, static_cast<float> (block % 3 - 1) * 0.7f); break;
        case 2: data.setValueFromId (ids.division, static_cast<float> (block % 14)); break;
        case 3:
            data.setValueFromId (ids.advanceMode, 2.0f);
            data.laneTriggerSample[1] = 17;
            data.laneTrigger[1] = true;
            break;
        case 4: data.setValueFromId (ids.advanceMode, static_cast<float> (block % 2)); break;
        case 5: data.setValueFromId (ids.muteA, block % 2 == 0 ? 1.0f : 0.0f); break;
        case 6: harness.engine.flushRequested = true; break;
        case 7:
            data.setValueFromId (ids.retrigger, 1.0f);
            data.forcePatternReload = true;
            break;
        case 8: harness.ppq = std::max (0.0, harness.ppq - 3.0); break;
        case 9: harness.playing = (block % 4) != 1; break;
        default: data.setValueFromId (ids.transpose, static_cast<float> (block % 25)); break;
    }
}
} // namespace

TEST (EngineRealtime, BlockProcessingNeverAllocatesOrLocks)
{
    EngineHarness harness (48000.0, 256);
    fillBusyPattern (harness);
    harness.loopStart = 4.0;
    harness.loopEnd = 8.0;

    juce::ValueTree scaleTree ("scaletree");
    harness.data.scaleData.attachScaleTree (scaleTree);
    scaleTree.addListener (&harness.data.scaleData);

    std::atomic<bool> audioDone { false };
    RealtimeProbe::Counts counts;
    int exchanges = 0;
    int notesSent = 0; // note-ons: the stops and flushes send controller messages of their own

    const Ids ids;

    std::thread audioThread (
        [&]
        {
            RealtimeProbe::Scope probe;

            for (int block = 0; block < 4000; ++block)
            {
                disturb (harness, ids, block);

                if (harness.data.scaleData.exchangePendingSets())
                    ++exchanges;

                const int blockSize = block % 17 == 0 ? 1000 : 64 + block % 200; // sometimes larger than prepared
                harness.playBlockInto (blockSize);

                for (const auto metadata : harness.midi)
                    notesSent += (metadata.data[0] & 0xf0) == 0x90 && metadata.data[2] > 0 ? 1 : 0;
            }

            counts = probe.counts();
            audioDone = true;
        });

    // Meanwhile the message thread keeps rebuilding the scale.
    for (int i = 0; !audioDone; ++i)
    {
        scaleTree.setProperty (StateKeys::keyTogglesBySemitone[i % 12], i % 3 == 0 ? 0 : 1, nullptr);
        harness.data.scaleData.rebuildScales();
        harness.data.pollPatternSwitchRequest();
        pumpMessages (1);
    }

    audioThread.join();

    EXPECT_EQ (counts.allocations, 0u);
    EXPECT_EQ (counts.deallocations, 0u);
    EXPECT_EQ (counts.blockingLocks, 0u);
    EXPECT_GT (exchanges, 0);
    EXPECT_GT (notesSent, 0);
}

TEST (EngineRealtime, ProbeSeesAllocationsAndLocks)
{
    RealtimeProbe::Counts counts;
    {
        RealtimeProbe::Scope probe;
        auto* volatile allocated = new int (3);
        delete allocated;
        juce::CriticalSection lock;
        lock.enter();
        lock.exit();
        counts = probe.counts();
    }

    EXPECT_EQ (counts.allocations, 1u);
    EXPECT_EQ (counts.deallocations, 1u);
    EXPECT_EQ (counts.blockingLocks, 1u);
}
