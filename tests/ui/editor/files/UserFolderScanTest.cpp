// Scanning a user's folder: the order of the menus, what is left out, and
// bounds that hold on any folder tree.
#include "UserFolderScan.h"
#include "UserFileSandbox.h"

#include <gtest/gtest.h>

namespace
{
// The files relative to the scanned folder, in scan order.
juce::StringArray relativePaths (const ScannedFolder& scan)
{
    juce::StringArray paths;

    // filesDepthFirst gives files in scan order. Each is made relative to the scanned folder.
    for (const auto& file : scan.filesDepthFirst())
        paths.add (file.getRelativePathFrom (scan.folder));

    return paths;
}
} // namespace

TEST (UserFolderScan, SubFoldersComeFirstAndEverythingIsSortedIgnoringCase)
{
    UserFileSandbox sandbox;
    const auto folder = sandbox.root().getChildFile ("My #1, @best; scales");

    // Excluded: the wrong extension, a hidden file, a file in a hidden folder, and ".fraxilscl"
    // alone, which starts with a dot. "d.FRAXILSCL" is kept because the extension is compared
    // ignoring case.
    for (const auto* name : { "b.fraxilscl", "A.fraxilscl", "sub/c.fraxilscl", "Zeta/z.fraxilscl",
                              "alpha/beta/deep.fraxilscl", "alpha/Second.fraxilscl", "alpha/first.fraxilscl",
                              "d.FRAXILSCL", "notes.txt", ".hidden.fraxilscl", ".git/x.fraxilscl", ".fraxilscl" })
        UserFileSandbox::write (folder.getChildFile (name), "<Preset/>");

    // A folder whose name ends in the extension counts as a sub-folder, not a file. An empty
    // folder is kept as a sub-folder.
    ASSERT_TRUE (folder.getChildFile ("dir.fraxilscl").createDirectory());
    ASSERT_TRUE (folder.getChildFile ("empty folder").createDirectory());
    // A named pipe and a dangling link are left out. A link to a regular file is listed under the
    // link's name.
    ASSERT_TRUE (UserFileSandbox::makeFifo (folder.getChildFile ("pipe.fraxilscl")));
    ASSERT_TRUE (UserFileSandbox::makeLink ("gone.fraxilscl", folder.getChildFile ("dangling.fraxilscl")));
    ASSERT_TRUE (UserFileSandbox::makeLink ("b.fraxilscl", folder.getChildFile ("linked.fraxilscl")));

    const auto scan = scanUserFolder (folder, ".fraxilscl");

    // Each sub-folder's files come before its parent's own files, recursively, so alpha/beta/deep
    // comes first. Case is ignored when sorting: "first" before "Second", "sub" before "Zeta".
    EXPECT_EQ (relativePaths (scan),
               (juce::StringArray { "alpha/beta/deep.fraxilscl", "alpha/first.fraxilscl", "alpha/Second.fraxilscl",
                                    "sub/c.fraxilscl", "Zeta/z.fraxilscl", "A.fraxilscl", "b.fraxilscl", "d.FRAXILSCL",
                                    "linked.fraxilscl" }));

    juce::StringArray subFolders;

    for (const auto& subFolder : scan.subFolders)
        subFolders.add (subFolder.folder.getFileName());

    // ".git" is not among the sub-folders, while the empty folder and "dir.fraxilscl" are.
    EXPECT_EQ (subFolders, (juce::StringArray { "alpha", "dir.fraxilscl", "empty folder", "sub", "Zeta" }));
}

TEST (UserFolderScan, LinkedFoldersAreNeverEntered)
{
    UserFileSandbox sandbox;
    const auto folder = sandbox.root().getChildFile ("presets");
    const auto outside = sandbox.root().getChildFile ("outside");
    UserFileSandbox::write (folder.getChildFile ("sub/a.qdx"), "a");
    UserFileSandbox::write (outside.getChildFile ("o.qdx"), "o");
    // The links point up to the parent, to the folder itself, to a folder outside, and round in a
    // loop of two. None may be entered, or a.qdx would be found more than once or o.qdx would
    // appear.
    ASSERT_TRUE (UserFileSandbox::makeLink ("..", folder.getChildFile ("sub/up")));
    ASSERT_TRUE (UserFileSandbox::makeLink (folder.getFullPathName(), folder.getChildFile ("self")));
    ASSERT_TRUE (UserFileSandbox::makeLink (outside.getFullPathName(), folder.getChildFile ("elsewhere")));
    ASSERT_TRUE (UserFileSandbox::makeLink ("loop2", folder.getChildFile ("loop1")));
    ASSERT_TRUE (UserFileSandbox::makeLink ("loop1", folder.getChildFile ("loop2")));

    const auto scan = scanUserFolder (folder, ".qdx");

    EXPECT_EQ (relativePaths (scan), juce::StringArray { "sub/a.qdx" });
    ASSERT_EQ (scan.subFolders.size(), 1u);
    // The "up" link inside sub is not made a sub-folder.
    EXPECT_TRUE (scan.subFolders.front().subFolders.empty());
}

TEST (UserFolderScan, DepthAndEntriesAreBounded)
{
    UserFileSandbox sandbox;
    const auto folder = sandbox.root().getChildFile ("presets");
    auto level = folder;

    // p0 lies in the folder itself, and each later file lies one "d" deeper, down to p12 twelve
    // levels down.
    for (int depth = 0; depth <= 12; ++depth)
    {
        UserFileSandbox::write (level.getChildFile ("p" + juce::String (depth) + ".qdx"), "x");
        level = level.getChildFile ("d");
    }

    // With a first bound of 3, p0 to p3 are found: the folder plus three levels. The defaults find
    // nine, p0 to p8.
    EXPECT_EQ (scanUserFolder (folder, ".qdx", { 3, 20000 }).filesDepthFirst().size(), 4u);
    EXPECT_EQ (scanUserFolder (folder, ".qdx").filesDepthFirst().size(), 9u);

    const auto wide = sandbox.root().getChildFile ("wide");

    for (int i = 0; i < 50; ++i)
        UserFileSandbox::write (wide.getChildFile ("f" + juce::String (i) + ".qdx"), "x");

    // A second bound of 10 caps a folder of 50 files at 10. The defaults keep all 50.
    EXPECT_EQ (scanUserFolder (wide, ".qdx", { 8, 10 }).filesDepthFirst().size(), 10u);
    EXPECT_EQ (scanUserFolder (wide, ".qdx").filesDepthFirst().size(), 50u);
}

TEST (UserFolderScan, AMissingFolderOrAFileGivesNothing)
{
    UserFileSandbox sandbox;
    const auto file = UserFileSandbox::write (sandbox.root().getChildFile ("a.qdx"), "x");

    // A missing path, a regular file and a default File each give an empty scan.
    for (const auto& folder : { sandbox.root().getChildFile ("missing"), file, juce::File() })
    {
        const auto scan = scanUserFolder (folder, ".qdx");
        EXPECT_TRUE (scan.files.empty() && scan.subFolders.empty()) << folder.getFullPathName();
    }
}
