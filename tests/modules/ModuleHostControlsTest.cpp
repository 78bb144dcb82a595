// The rule's answer to a switch that the host changes while it plays, in the
// host's own controls. A VST3 host that records a process call's output
// parameter changes only as the plug-in's values, and moves its controls and
// its automation only for edits and for a restart with changed values (Ardour,
// which names itself so), gets that restart inside the process call that
// brought the change, on its process thread, and reads the answer back with its
// own change standing. Another host gets the answer in the call's output only.
#include "NamedVst3Host.h"

#include <gtest/gtest.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>

#include <array>
#include <string>
#include <thread>

namespace
{
struct Answer
{
    const char* change;
    double value;
    std::array<double, 4> mutes;
};

void processOnAThreadOfTheHosts (NamedVst3Host& host)
{
    std::thread processThread ([&] { host.processBlock (512); });
    processThread.join();
}

int restartsWithValuesInsideAProcessCall (const NamedVst3Host& host)
{
    int count = 0;

    for (const auto& restart : host.restarts())
        if ((restart.flags & Steinberg::Vst::kParamValuesChanged) != 0 && restart.insideProcessCall)
        {
            EXPECT_TRUE (restart.onProcessThread);
            ++count;
        }

    return count;
}
} // namespace

TEST (ModuleHostControls, TheRulesAnswerReachesTheControlsOfAHostThatReadsValuesBack)
{
    const Answer answers[] = {
        { "Solo B", 1.0, { 1, 0, 1, 1 } },
        { "Solo B", 0.0, { 0, 0, 0, 0 } },
        { "Solo D", 1.0, { 1, 1, 1, 0 } },
        { "Mute A", 0.0, { 0, 1, 1, 0 } },
    };

    for (const bool readsValuesBack : { true, false })
    {
        SCOPED_TRACE (readsValuesBack ? "Ardour" : "another host");
        NamedVst3Host host (QUENDRIL_VST3_MODULE, readsValuesBack ? "Ardour" : "Another Host");
        ASSERT_TRUE (host.isReady()) << host.failure();

        const std::array<unsigned, 4> mutes { host.parameterId ("Mute A"), host.parameterId ("Mute B"),
                                              host.parameterId ("Mute C"), host.parameterId ("Mute D") };

        for (const auto& answer : answers)
        {
            SCOPED_TRACE (std::string (answer.change) + (answer.value > 0.5 ? " on" : " off"));
            // A load of the host's ends the guard of the rule.
            ASSERT_TRUE (host.reloadState());
            processOnAThreadOfTheHosts (host);
            const auto restartsBefore = restartsWithValuesInsideAProcessCall (host);

            const auto changed = host.parameterId (answer.change);
            ASSERT_NE (changed, 0u);
            host.setParameter (changed, answer.value);
            processOnAThreadOfTheHosts (host);

            for (size_t lane = 0; lane < mutes.size(); ++lane)
            {
                // The host's own change is not reported back to it.
                if (mutes[lane] != changed)
                    EXPECT_EQ (host.recorded (mutes[lane]), answer.mutes[lane]) << "mute of lane " << lane;

                if (readsValuesBack)
                    EXPECT_EQ (host.control (mutes[lane]), answer.mutes[lane]) << "mute of lane " << lane;
            }

            if (readsValuesBack)
            {
                EXPECT_EQ (restartsWithValuesInsideAProcessCall (host), restartsBefore + 1);
                EXPECT_EQ (host.control (changed), answer.value) << "the host's own change";
            }
            else
            {
                EXPECT_EQ (restartsWithValuesInsideAProcessCall (host), 0);
            }
        }

        EXPECT_EQ (host.callsFromOtherThreads(), 0);
    }
}
