// libFuzzer target: every input is a host session with the processor (see
// PlayingFuzz.h). Build and run it with scripts/fuzz.sh playing.
#include "PlayingFuzz.h"
#include "ProcessorPlayedPlugIn.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    // The plug-in reads the settings file and looks for a default preset in
    // the home folder: a private one keeps the user's files out of the run.
    char folder[] = "/tmp/quendril-fuzz-home-XXXXXX";

    if (mkdtemp (folder) != nullptr)
        setenv ("HOME", folder, 1);

    // The framework stays up until the process ends: shutting it down from the
    // exit handlers, after libFuzzer's own, frees its timer thread twice.
    new juce::ScopedJuceInitialiser_GUI();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    ProcessorPlayedPlugIn plugIn;

    if (const auto problem = PlayingFuzz::run (plugIn, data, size); problem.isNotEmpty())
    {
        std::fprintf (stderr, "playing: %s\n", problem.toRawUTF8());
        std::abort();
    }

    return 0;
}
