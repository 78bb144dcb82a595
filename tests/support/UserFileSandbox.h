#pragma once

#include "PrivateHome.h"

#include <juce_core/juce_core.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

// Points TMPDIR at a folder of its own for the lifetime of the object (inside
// the private home folder when one is given), so temporary files are the
// test's own.
class PrivateTemp
{
public:
    explicit PrivateTemp (const std::string& homeFolder) : previous (read ("TMPDIR")), folder (homeFolder + "/tmp")
    {
        std::filesystem::create_directories (folder);
        setenv ("TMPDIR", folder.c_str(), 1);
    }

    ~PrivateTemp()
    {
        if (previous.has_value())
            setenv ("TMPDIR", previous->c_str(), 1);
        else
            unsetenv ("TMPDIR");
    }

    PrivateTemp (const PrivateTemp&) = delete;
    PrivateTemp& operator= (const PrivateTemp&) = delete;

private:
    static std::optional<std::string> read (const char* name)
    {
        if (const char* value = std::getenv (name))
            return std::string (value);

        return std::nullopt;
    }

    std::optional<std::string> previous;
    std::string folder;
};

// A private HOME and TMPDIR with helpers for fixture files.
class UserFileSandbox
{
public:
    UserFileSandbox() : temp (home.path())
    {
        // Readable by other users, so that a test that takes the rights of one
        // (see DeniedWrites) can still find its way to the fixture folders.
        ::chmod (home.path().c_str(), 0755);
    }

    juce::File root() const { return juce::File (juce::String (home.path())); }

    static juce::File documents() { return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory); }

    static juce::File write (const juce::File& file, const juce::String& content)
    {
        file.getParentDirectory().createDirectory();
        file.replaceWithText (content, false, false, nullptr);
        return file;
    }

    static bool makeFifo (const juce::File& file)
    {
        file.getParentDirectory().createDirectory();
        return ::mkfifo (file.getFullPathName().toRawUTF8(), 0600) == 0;
    }

    static bool makeLink (const juce::String& target, const juce::File& link)
    {
        std::error_code error;
        std::filesystem::create_symlink (target.toStdString(), link.getFullPathName().toStdString(), error);
        return !error;
    }

    // Names of the entries of a folder, sorted, hidden ones included.
    static juce::StringArray entriesOf (const juce::File& folder)
    {
        juce::StringArray names;

        for (const auto& entry : std::filesystem::directory_iterator (folder.getFullPathName().toStdString()))
            names.add (juce::String::fromUTF8 (entry.path().filename().c_str()));

        names.sort (false);
        return names;
    }

private:
    PrivateHome home;
    PrivateTemp temp;
};

// Makes a folder read-only for the calling thread while the object lives. The
// folder loses its write bits; a test running as root also takes the file
// rights of an ordinary user on this thread, since root ignores the bits.
class DeniedWrites
{
public:
    explicit DeniedWrites (const juce::File& folderToProtect) : folder (folderToProtect)
    {
        ::chmod (folder.getFullPathName().toRawUTF8(), 0555);

        if (::geteuid() == 0)
            previousFsuid = ::setfsuid (nobody);
    }

    ~DeniedWrites()
    {
        if (previousFsuid.has_value())
            ::setfsuid (static_cast<uid_t> (*previousFsuid));

        ::chmod (folder.getFullPathName().toRawUTF8(), 0755);
    }

    DeniedWrites (const DeniedWrites&) = delete;
    DeniedWrites& operator= (const DeniedWrites&) = delete;

private:
    static constexpr uid_t nobody = 65534;
    juce::File folder;
    std::optional<int> previousFsuid;
};

// A full disk, as the writing process sees it: while the object lives, no file
// can grow past a few bytes, and a write beyond that fails.
class FullDisk
{
public:
    static constexpr rlim_t bytesLeft = 64;

    FullDisk()
    {
        ::getrlimit (RLIMIT_FSIZE, &previous);
        previousHandler = std::signal (SIGXFSZ, SIG_IGN);
        rlimit limited = previous;
        limited.rlim_cur = bytesLeft;
        ::setrlimit (RLIMIT_FSIZE, &limited);
    }

    ~FullDisk()
    {
        ::setrlimit (RLIMIT_FSIZE, &previous);
        std::signal (SIGXFSZ, previousHandler);
    }

    FullDisk (const FullDisk&) = delete;
    FullDisk& operator= (const FullDisk&) = delete;

private:
    rlimit previous {};
    void (*previousHandler) (int) = nullptr;
};

// A stand-in for the desktop's "xdg-open", first on PATH while the object
// lives: it records its arguments into a file, NUL-separated, after their count.
class RecordingOpener
{
public:
    explicit RecordingOpener (const juce::File& scratchFolder)
        : bin (scratchFolder.getChildFile ("bin")), record (scratchFolder.getChildFile ("opened.txt")),
          previousPath (std::getenv ("PATH") != nullptr ? std::getenv ("PATH") : "")
    {
        bin.createDirectory();
        const auto script = bin.getChildFile ("xdg-open");
        script.replaceWithText ("#!/bin/sh\n"
                                "out=\""
                                    + record.getFullPathName()
                                    + "\"\n"
                                      "printf '%s\\n' \"$#\" > \"$out.part\"\n"
                                      "for a in \"$@\"; do printf '%s\\0' \"$a\" >> \"$out.part\"; done\n"
                                      "mv \"$out.part\" \"$out\"\n",
                                false, false, "\n");
        ::chmod (script.getFullPathName().toRawUTF8(), 0755);
        setenv ("PATH", (bin.getFullPathName().toStdString() + ":" + previousPath).c_str(), 1);
    }

    ~RecordingOpener() { setenv ("PATH", previousPath.c_str(), 1); }

    RecordingOpener (const RecordingOpener&) = delete;
    RecordingOpener& operator= (const RecordingOpener&) = delete;

    // The arguments of the next run, once it has finished; nothing when none
    // comes within the timeout. The record is consumed.
    std::optional<juce::StringArray> waitForArguments (int timeoutMs = 20000)
    {
        const auto deadline = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (timeoutMs);

        while (!record.existsAsFile())
        {
            if (juce::Time::getMillisecondCounter() > deadline)
                return std::nullopt;

            juce::Thread::sleep (5);
        }

        juce::MemoryBlock content;
        record.loadFileAsData (content);
        record.deleteFile();
        const auto text = content.toString();
        const int count = text.upToFirstOccurrenceOf ("\n", false, false).getIntValue();
        const auto* cursor = static_cast<const char*> (content.getData()) + text.indexOfChar ('\n') + 1;
        const auto* end = static_cast<const char*> (content.getData()) + content.getSize();
        juce::StringArray arguments;

        while (cursor < end)
        {
            const auto length = std::strlen (cursor);
            arguments.add (juce::String::fromUTF8 (cursor, static_cast<int> (length)));
            cursor += length + 1;
        }

        if (arguments.size() != count)
            arguments.add ("<count " + juce::String (count) + " differs>");

        return arguments;
    }

    bool hasRun() const { return record.existsAsFile(); }

private:
    juce::File bin;
    juce::File record;
    std::string previousPath;
};

namespace juce
{
// Test failures show string lists as their items.
inline void PrintTo (const StringArray& items, std::ostream* out)
{
    *out << "{ \"" << items.joinIntoString ("\", \"") << "\" }";
}

// Test failures show files as their paths.
inline void PrintTo (const File& file, std::ostream* out)
{
    *out << file.getFullPathName();
}
} // namespace juce
