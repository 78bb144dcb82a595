#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

// A desktop without a file dialog program, whatever this machine has
// installed, while the object lives: the framework then shows its own file
// dialog, and no test opens the desktop's ("zenity" on GNOME, "kdialog" on KDE),
// which would wait for a user. The framework asks "which" whether "zenity" or
// "kdialog" is there; a stand-in for "which", first on PATH, finds neither and
// hands every other question to the system's own. The framework asks once per
// copy of it (the test process's, each loaded module's), when that copy makes
// its first file chooser; child processes inherit the PATH. The test mains
// make one before anything runs.
class NoDesktopFileDialog
{
public:
    NoDesktopFileDialog() : previousPath (std::getenv ("PATH") != nullptr ? std::getenv ("PATH") : "")
    {
        char pattern[] = "/tmp/quendril-no-dialog-XXXXXX";

        const char* created = mkdtemp (pattern);

        if (created == nullptr)
            throw std::runtime_error ("no folder for the stand-in of \"which\"");

        bin = created;
        const auto script = bin / "which";
        std::ofstream (script) << "#!/bin/sh\n"
                                  "for name in \"$@\"; do\n"
                                  "  case \"$name\" in zenity|kdialog) exit 1 ;; esac\n"
                                  "done\n"
                                  "PATH=\""
                               << previousPath << "\" exec which \"$@\"\n";
        std::filesystem::permissions (script, std::filesystem::perms::owner_all);
        setenv ("PATH", (bin.string() + ":" + previousPath).c_str(), 1);
    }

    ~NoDesktopFileDialog()
    {
        setenv ("PATH", previousPath.c_str(), 1);
        std::error_code ignored;
        std::filesystem::remove_all (bin, ignored);
    }

    NoDesktopFileDialog (const NoDesktopFileDialog&) = delete;
    NoDesktopFileDialog& operator= (const NoDesktopFileDialog&) = delete;

private:
    std::string previousPath;
    std::filesystem::path bin;
};
