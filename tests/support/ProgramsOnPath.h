#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <string>

// A desktop that has only the given programs, while the object lives: PATH
// names one folder of its own, which holds links to the programs as PATH
// found them before. Any other program the process runs is not there.
class ProgramsOnPath
{
public:
    ProgramsOnPath (const juce::File& scratchFolder, const juce::StringArray& programs)
        : bin (scratchFolder.getChildFile ("only-bin")),
          previousPath (std::getenv ("PATH") != nullptr ? std::getenv ("PATH") : "")
    {
        bin.createDirectory();
        juce::StringArray folders;
        folders.addTokens (juce::String (previousPath), ":", {});

        for (const auto& program : programs)
            for (const auto& folder : folders)
                if (const auto found = juce::File (folder).getChildFile (program); found.existsAsFile())
                {
                    found.createSymbolicLink (bin.getChildFile (program), true);
                    break;
                }

        setenv ("PATH", bin.getFullPathName().toRawUTF8(), 1);
    }

    ~ProgramsOnPath() { setenv ("PATH", previousPath.c_str(), 1); }

    ProgramsOnPath (const ProgramsOnPath&) = delete;
    ProgramsOnPath& operator= (const ProgramsOnPath&) = delete;

private:
    juce::File bin;
    std::string previousPath;
};
