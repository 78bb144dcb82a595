#pragma once

#include <dirent.h>
#include <malloc.h>

#include <fstream>
#include <string>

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

// Heap in use, from the heap proper or mapped for large blocks.
inline size_t heapBytes()
{
    const auto info = mallinfo2();
    return info.uordblks + info.hblkhd;
}
} // namespace ProcessProbe
