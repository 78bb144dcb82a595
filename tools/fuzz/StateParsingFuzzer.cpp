// libFuzzer target: every input goes through the state readers and the
// preparation of a load, with no processor instance (see StateParsingFuzz.h).
// Build and run it with scripts/fuzz.sh parsing.
#include "StateParsingFuzz.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (const auto problem = StateParsingFuzz::run (data, size); problem.isNotEmpty())
    {
        std::fprintf (stderr, "state parsing: %s\n", problem.toRawUTF8());
        std::abort();
    }

    return 0;
}
