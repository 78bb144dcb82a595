#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>

// A desktop without a file dialog program, whatever this machine has
// installed, while the object lives: the framework then shows its own file
// dialog. The framework asks "which" whether "zenity" or "kdialog" is there;
// a stand-in for "which", first on PATH, finds neither and hands every other
// question to the system's own. The framework asks once per loaded module,
// when the module makes its first file chooser: make the object before that.
class NoDesktopFileDialog
{
public:
    explicit NoDesktopFileDialog (const juce::File& scratchFolder)
        : bin (scratchFolder.getChildFile ("no-dialog-bin")),
          previousPath (std::getenv ("PATH") != nullptr ? std::getenv ("PATH") : "")
    {
        bin.createDirectory();
        const auto script = bin.getChildFile ("which");
        script.replaceWithText ("#!/bin/sh\n"
                                "for name in \"$@\"; do\n"
                                "  case \"$name\" in zenity|kdialog) exit 1 ;; esac\n"
                                "done\n"
                                "PATH=\""
                                    + juce::String (previousPath) + "\" exec which \"$@\"\n",
                                false, false, "\n");
        ::chmod (script.getFullPathName().toRawUTF8(), 0755);
        setenv ("PATH", (bin.getFullPathName().toStdString() + ":" + previousPath).c_str(), 1);
    }

    ~NoDesktopFileDialog() { setenv ("PATH", previousPath.c_str(), 1); }

    NoDesktopFileDialog (const NoDesktopFileDialog&) = delete;
    NoDesktopFileDialog& operator= (const NoDesktopFileDialog&) = delete;

private:
    juce::File bin;
    std::string previousPath;
};
