// A host loading and unloading the built modules again and again, as hosts do
// when they scan, open and close projects: every cycle starts the host's
// framework, loads a module, plays an instance and reads its state, deletes it
// and shuts the framework down, which unloads the module. Afterwards the
// module's file is no longer mapped, no thread of it is left running, and the
// heap does not grow from cycle to cycle.
#include "HostSession.h"
#include "PluginLoader.h"
#include "PluginStateChunk.h"
#include "PrivateHome.h"
#include "ProcessProbe.h"

#include <gtest/gtest.h>

namespace
{
constexpr int cycles = 6;
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

// Growth of the heap allowed over the later cycles: far less than what a
// module leaking its instance, its editor resources or its tables would lose.
constexpr size_t heapSlack = 256 * 1024;

struct ModuleFile
{
    const char* name;
    const char* path;
    const char* mappedPart; // a part of the shared object's path as /proc/self/maps shows it
};

std::string moduleName (const testing::TestParamInfo<ModuleFile>& param)
{
    return param.param.name;
}

class ModuleLifecycle : public testing::TestWithParam<ModuleFile>
{
};

// One cycle of a host's life with the module; returns what went wrong, if anything.
std::string runOneCycle (const ModuleFile& module)
{
    const juce::ScopedJuceInitialiser_GUI hostFramework;
    PluginLoader loader;
    juce::String error;
    auto instance = loader.load (juce::File (module.path), sampleRate, blockSize, error);

    if (instance == nullptr)
        return error.toStdString();

    if (!ProcessProbe::isMapped (module.mappedPart))
        return "the module is not mapped while loaded";

    HostSession session (std::move (instance), sampleRate, blockSize);
    session.render (static_cast<juce::int64> (sampleRate), { blockSize });

    if (PluginStateChunk::read (session.plugin()).getSize() == 0)
        return "the instance gave no state";

    return {};
}

TEST_P (ModuleLifecycle, LoadsAndUnloadsRepeatedlyLeavingNothingBehind)
{
    const auto& module = GetParam();
    const int threadsBefore = ProcessProbe::threadCount();
    size_t heapAfterWarmUp = 0;

    for (int cycle = 0; cycle < cycles; ++cycle)
    {
        const auto problem = runOneCycle (module);
        ASSERT_TRUE (problem.empty()) << "cycle " << cycle << ": " << problem;

        EXPECT_FALSE (ProcessProbe::isMapped (module.mappedPart)) << "cycle " << cycle << ": still loaded";
        // A thread that has finished may stay listed for a moment.
        EXPECT_TRUE (ProcessProbe::waitFor ([&] { return ProcessProbe::threadCount() == threadsBefore; }))
            << "cycle " << cycle << ": " << ProcessProbe::threadCount() - threadsBefore << " threads left running";

        // The first cycles fill the allocator's and the system libraries'
        // one-time caches; from then on every cycle must give back what it took.
        if (cycle == 1)
        {
            heapAfterWarmUp = ProcessProbe::heapBytes();
        }
        else if (cycle > 1)
        {
            EXPECT_LE (ProcessProbe::heapBytes(), heapAfterWarmUp + heapSlack) << "cycle " << cycle;
        }
    }
}

INSTANTIATE_TEST_SUITE_P (BuiltModules, ModuleLifecycle,
                          testing::Values (ModuleFile { "VST3", QUENDRIL_VST3_MODULE, "QUENDRIL.vst3/Contents" },
                                           ModuleFile { "VST2", QUENDRIL_VST2_MODULE, QUENDRIL_VST2_MODULE }),
                          moduleName);
} // namespace

// The modules read the per-user settings file; the test gives them a home of
// its own. The framework is started and stopped by every cycle, not here.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    const PrivateHome home;
    return RUN_ALL_TESTS();
}
