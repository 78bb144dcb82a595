// The playing fuzz body (tools/fuzz) with the real-time probe on its audio
// thread: in random host sessions with the processor, processBlock and
// processBlockBypassed never allocate, free or wait for a lock, and host
// automation delivered on the audio thread never allocates or frees. (The
// framework's parameter listeners take a lock of their own, so locks during
// automation are not counted.) The probe replaces the allocator, so this runs
// only in builds without sanitizers.
#include "PlayingFuzz.h"
#include "PrivateHome.h"
#include "ProcessorPlayedPlugIn.h"
#include "RealtimeProbe.h"
#include "StateMutator.h"

#include <gtest/gtest.h>

#include <optional>

using StateMutation::fromEnvironment;

namespace
{
class ProbeWatch : public AudioThreadWatch
{
public:
    void begin() override { scope.emplace(); }

    juce::String end (Work work) override
    {
        const auto counts = scope->counts();
        scope.reset();

        if (counts.allocations > 0 || counts.deallocations > 0)
            return juce::String (counts.allocations) + " allocations and " + juce::String (counts.deallocations)
                   + " frees on the audio thread during " + describe (work);

        if (work == Work::block && counts.blockingLocks > 0)
            return juce::String (counts.blockingLocks) + " blocking locks on the audio thread during "
                   + describe (work);

        return {};
    }

private:
    static juce::String describe (Work work) { return work == Work::block ? "a block" : "host automation"; }

    std::optional<RealtimeProbe::Scope> scope;
};
} // namespace

TEST (PlayingFuzzRealtime, RandomSessionsNeverAllocateOrLockOnTheAudioThread)
{
    const auto seed = fromEnvironment ("QUENDRIL_FUZZ_SEED", 20240611);
    const auto rounds = fromEnvironment ("QUENDRIL_FUZZ_ROUNDS", 80);
    SCOPED_TRACE ("seed " + juce::String (seed));

    PrivateHome home;
    juce::Random random (seed);
    ProbeWatch watch;
    int sessionsThatSounded = 0;

    for (int round = 0; round < rounds; ++round)
    {
        juce::MemoryBlock script (static_cast<size_t> (64 + random.nextInt (1500)));
        random.fillBitsRandomly (script.getData(), script.getSize());
        ProcessorPlayedPlugIn plugIn (&watch);
        long long noteOns = 0;
        ASSERT_EQ (PlayingFuzz::run (plugIn, static_cast<const std::uint8_t*> (script.getData()), script.getSize(), {},
                                     &noteOns),
                   juce::String())
            << "round " << round;
        sessionsThatSounded += noteOns > 0 ? 1 : 0;
    }

    EXPECT_GE (sessionsThatSounded, rounds / 4);
}
