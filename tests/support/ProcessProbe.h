#pragma once

#include <dirent.h>
#include <malloc.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

// What a process holds that an unloaded module must have given back: its
// threads, its mapped files and its heap.
namespace ProcessProbe
{
inline int threadCount()
{
    int count = 0;

    if (DIR* tasks = opendir ("/proc/self/task"))
    {
        while (const dirent* entry = readdir (tasks))
            if (entry->d_name[0] != '.')
                ++count;

        closedir (tasks);
    }

    return count;
}

// Whether any mapped file's path contains the text.
inline bool isMapped (const std::string& pathPart)
{
    std::ifstream maps ("/proc/self/maps");
    std::string line;

    while (std::getline (maps, line))
        if (line.find (pathPart) != std::string::npos)
            return true;

    return false;
}

// Waits until the condition holds (10 s at most); returns whether it does.
inline bool waitFor (const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (10);

    while (!condition() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));

    return condition();
}

// Heap in use, from the heap proper or mapped for large blocks.
inline size_t heapBytes()
{
    const auto info = mallinfo2();
    return info.uordblks + info.hblkhd;
}
} // namespace ProcessProbe
