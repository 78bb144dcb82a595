#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <sys/stat.h>

// A stand-in for the desktop's file dialog, first on PATH while the object
// lives. The framework's file chooser runs the program "zenity" when "which"
// finds one, with the folder the dialog is to open in as its working folder.
// The stand-in answers at once, as a user who types a name and confirms: the
// name in the folder the dialog opened in. It records that folder and its
// arguments. A stand-in for "which" beside it finds this "zenity" and no
// "kdialog", whatever the machine has (the test mains hide both), and hands
// every other question on. The framework looks for the program once per
// loaded module, when the module makes its first file chooser: make the
// object before that.
class StandInFileDialog
{
public:
    StandInFileDialog (const juce::File& scratchFolder, const juce::String& typedName)
        : bin (scratchFolder.getChildFile ("bin")), record (scratchFolder.getChildFile ("dialog.txt")),
          previousPath (std::getenv ("PATH") != nullptr ? std::getenv ("PATH") : "")
    {
        bin.createDirectory();
        const auto script = bin.getChildFile ("zenity");
        script.replaceWithText ("#!/bin/sh\n"
                                "record=\""
                                    + record.getFullPathName()
                                    + "\"\n"
                                      "{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"$record.part\"\n"
                                      "mv \"$record.part\" \"$record\"\n"
                                      "printf '%s/%s\\n' \"$(pwd)\" '"
                                    + typedName + "'\n",
                                false, false, "\n");
        ::chmod (script.getFullPathName().toRawUTF8(), 0755);
        const auto which = bin.getChildFile ("which");
        which.replaceWithText ("#!/bin/sh\n"
                               "for name in \"$@\"; do\n"
                               "  case \"$name\" in\n"
                               "    zenity) echo \""
                                   + script.getFullPathName()
                                   + "\"; exit 0 ;;\n"
                                     "    kdialog) exit 1 ;;\n"
                                     "  esac\n"
                                     "done\n"
                                     "PATH=\""
                                   + juce::String (previousPath) + "\" exec which \"$@\"\n",
                               false, false, "\n");
        ::chmod (which.getFullPathName().toRawUTF8(), 0755);
        setenv ("PATH", (bin.getFullPathName().toStdString() + ":" + previousPath).c_str(), 1);
    }

    ~StandInFileDialog() { setenv ("PATH", previousPath.c_str(), 1); }

    StandInFileDialog (const StandInFileDialog&) = delete;
    StandInFileDialog& operator= (const StandInFileDialog&) = delete;

    struct Opened
    {
        juce::File folder;
        juce::StringArray arguments;
    };

    // Where the last dialog opened, and its arguments; nothing before one has
    // answered.
    std::optional<Opened> lastOpened() const
    {
        if (!record.existsAsFile())
            return std::nullopt;

        juce::StringArray lines;
        lines.addLines (record.loadFileAsString());
        lines.removeEmptyStrings (false);

        if (lines.isEmpty())
            return std::nullopt;

        const juce::File folder (lines[0]);
        lines.remove (0);
        return Opened { folder, lines };
    }

private:
    juce::File bin;
    juce::File record;
    std::string previousPath;
};
