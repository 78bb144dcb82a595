#pragma once

#include <sys/resource.h>

// CPU time (user and system) spent so far, for the benchmarks' percentages of
// a core: by the whole process, or by the calling thread alone.
inline double cpuSecondsOf (int who)
{
    rusage usage {};
    getrusage (who, &usage);
    const auto seconds = [] (const timeval& time)
    { return static_cast<double> (time.tv_sec) + static_cast<double> (time.tv_usec) / 1.0e6; };
    return seconds (usage.ru_utime) + seconds (usage.ru_stime);
}

inline double processCpuSeconds()
{
    return cpuSecondsOf (RUSAGE_SELF);
}

inline double threadCpuSeconds()
{
    return cpuSecondsOf (RUSAGE_THREAD);
}
