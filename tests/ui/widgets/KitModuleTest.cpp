// The widget kit in a module that is loaded and unloaded again and again, with
// its own copy of the framework as in a plug-in: the typefaces and shared
// looks live until the module goes, then nothing of it is left mapped or
// running, and the heap does not grow.
#include "ProcessProbe.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace
{
constexpr int cycles = 6;
constexpr size_t heapSlack = 256 * 1024; // a leaked typeface alone holds the whole font file

using Probe = int (*)();
} // namespace

TEST (KitModule, OpensDrawsAndUnloadsRepeatedlyLeavingNothingBehind)
{
    const int threadsBefore = ProcessProbe::threadCount();
    size_t heapAfterWarmUp = 0;

    for (int cycle = 0; cycle < cycles; ++cycle)
    {
        void* module = dlopen (QUENDRIL_KIT_PROBE, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE (module, nullptr) << dlerror();

        const auto probe = reinterpret_cast<Probe> (dlsym (module, "quendrilKitProbe"));
        ASSERT_NE (probe, nullptr);
        EXPECT_GT (probe(), 1000) << "cycle " << cycle << ": the panel drew";
        EXPECT_EQ (probe(), probe()) << "the same drawing with re-created shared looks";

        ASSERT_EQ (dlclose (module), 0);
        EXPECT_FALSE (ProcessProbe::isMapped (QUENDRIL_KIT_PROBE)) << "cycle " << cycle << ": still loaded";
        EXPECT_EQ (ProcessProbe::threadCount(), threadsBefore) << "cycle " << cycle << ": threads left running";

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
