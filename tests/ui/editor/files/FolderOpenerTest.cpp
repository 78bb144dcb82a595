// Showing a folder in the file manager: the folder's path reaches the program
// as one argument, whatever it holds, and no shell ever reads it; a desktop
// that cannot show it is told, one that did is not.
#include "FolderOpener.h"
#include "MessagePump.h"
#include "ProgramsOnPath.h"
#include "UserFileSandbox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace
{
// Children of this process that have finished and were not collected: their
// entries in /proc show the state "Z".
int uncollectedChildren()
{
    int count = 0;

    // Entries in /proc that are not processes have no readable stat file, and a process that ends
    // during the walk loses its file, so a failed first read skips the entry.
    for (const auto& entry : std::filesystem::directory_iterator ("/proc"))
    {
        std::ifstream stat (entry.path() / "stat");
        std::string line;

        if (!std::getline (stat, line))
            continue;

        // "pid (name) state ppid ...": the name may hold blanks, so read after it.
        const auto afterName = line.rfind (')');

        // A stat line without a closing parenthesis cannot be split into name and fields, so it is
        // skipped rather than counted.
        if (afterName == std::string::npos)
            continue;

        // The text after the last ')' starts with the state and then the parent id: "123 (my prog)
        // Z 456 ..." gives state 'Z' and parent 456.
        std::istringstream rest (line.substr (afterName + 1));
        char state = 0;
        long parent = 0;
        rest >> state >> parent;

        // A finished child of some other process is not counted, because only children of this
        // process can be collected by it.
        if (state == 'Z' && parent == static_cast<long> (::getpid()))
            ++count;
    }

    // The count is taken over the whole of /proc, so it includes finished children left by earlier
    // tests in this process.
    return count;
}
} // namespace

// If a shell had read any of these names, a touch command would have made a marker file, and the
// argument list would differ from the single full path.
TEST (FolderOpener, PassesThePathAsOneArgumentWithoutAShell)
{
    UserFileSandbox sandbox;
    RecordingOpener opener (sandbox.root());
    const auto folders = sandbox.root().getChildFile ("folders");
    FolderOpener folderOpener;

    // The names cover blanks, punctuation, both quote kinds, both forms of command substitution, a
    // command separator and a leading dash.
    for (const auto* name : { "plain", "with spaces", "#@,; marks", "quote\"s and 'apostrophes'", "$(touch pwned-a)",
                              "`touch pwned-b`", "semi;touch pwned-c", "-starts with a dash" })
    {
        const auto folder = folders.getChildFile (name);
        ASSERT_TRUE (folder.createDirectory()) << name;
        // Each opening must record its arguments before the next folder is made, so every check
        // below matches one name.
        ASSERT_TRUE (folderOpener.open (folder)) << name;

        const auto arguments = opener.waitForArguments();
        ASSERT_TRUE (arguments.has_value()) << name;
        EXPECT_EQ (*arguments, juce::StringArray { folder.getFullPathName() }) << name;
    }

    // A command run by a shell with a relative name would make its file in the working directory,
    // so that is where the markers are looked for first.
    EXPECT_FALSE (juce::File::getCurrentWorkingDirectory().getChildFile ("pwned-a").exists());
    EXPECT_FALSE (juce::File::getCurrentWorkingDirectory().getChildFile ("pwned-b").exists());
    EXPECT_FALSE (juce::File::getCurrentWorkingDirectory().getChildFile ("pwned-c").exists());
    // The folder tree is also searched recursively, in case a command ran with one of the created
    // folders as its working directory.
    EXPECT_EQ (folders.findChildFiles (juce::File::findFiles, true, "pwned*").size(), 0);
}

TEST (FolderOpener, AFolderThatIsNotThereOpensNothing)
{
    UserFileSandbox sandbox;
    RecordingOpener opener (sandbox.root());
    FolderOpener folderOpener;
    const auto file = UserFileSandbox::write (sandbox.root().getChildFile ("file.txt"), "x");

    // None of these three is an existing folder: a missing path, a regular file and a default
    // File. Each must be refused before any program starts.
    EXPECT_FALSE (folderOpener.open (sandbox.root().getChildFile ("missing")));
    EXPECT_FALSE (folderOpener.open (file));
    EXPECT_FALSE (folderOpener.open (juce::File()));
    EXPECT_FALSE (opener.hasRun());
}

TEST (FolderOpener, AFinishedProgramIsCollectedWithoutWaitingForTheNextOpening)
{
    UserFileSandbox sandbox;
    RecordingOpener opener (sandbox.root());
    FolderOpener folderOpener;
    // The count must be zero at the start, so any finished child found later comes from this
    // opening.
    ASSERT_EQ (uncollectedChildren(), 0);

    ASSERT_TRUE (folderOpener.open (sandbox.root()));
    ASSERT_TRUE (opener.waitForArguments().has_value());

    // The program is collected while the message loop runs. The next call to open never happens in
    // this test.
    EXPECT_TRUE (pumpUntil ([&] { return folderOpener.runningCount() == 0; }, 20000));
    EXPECT_EQ (uncollectedChildren(), 0);
}

TEST (FolderOpener, AFolderTheDesktopDidNotShowIsToldOnce)
{
    UserFileSandbox sandbox;
    std::vector<juce::File> told;
    const auto tell = [&] (const juce::File& folder) { told.push_back (folder); };

    {
        // Here the recording program runs and ends normally, so tell must not be called.
        RecordingOpener opener (sandbox.root());
        FolderOpener folderOpener;
        ASSERT_TRUE (folderOpener.open (sandbox.root(), tell));
        ASSERT_TRUE (opener.waitForArguments().has_value());
        ASSERT_TRUE (pumpUntil ([&] { return folderOpener.runningCount() == 0; }, 20000));
        EXPECT_TRUE (told.empty()) << "the program showed it";
    }

    {
        // In this scope the desktop program cannot run. open still returns true, and the failure
        // reaches tell only later, through the message loop.
        const ProgramsOnPath withoutOpener (sandbox.root(), {});
        FolderOpener folderOpener;
        ASSERT_TRUE (folderOpener.open (sandbox.root(), tell));
        EXPECT_TRUE (pumpUntil ([&] { return !told.empty(); }, 20000)) << "no \"xdg-open\"";
        ASSERT_TRUE (pumpUntil ([&] { return folderOpener.runningCount() == 0; }, 20000));
        // The lookup happens after the first scope, so this also proves tell was called exactly
        // once, with the folder that was asked for.
        EXPECT_EQ (told, std::vector<juce::File> { sandbox.root() });
    }
}
