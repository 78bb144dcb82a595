// Names typed or chosen by the user, made file names.
#include "UserFileNames.h"
#include "UserFileSandbox.h"

#include <gtest/gtest.h>

// Path separators, control characters and the listed punctuation are removed rather than replaced.
// Leading dots, trailing dots and outer blanks go, and inner blanks stay. Input that reduces to
// nothing gives an empty name.
TEST (UserFileNames, TypedTextBecomesANameInsideOneFolder)
{
    const struct
    {
        const char* typed;
        const char* name;
    } cases[] = {
        { "Bass", "Bass" },
        { "  Deep Bass  ", "Deep Bass" },
        { "../../escape", "escape" },
        { "a/b", "ab" },
        { "a\\b", "ab" },
        { "/etc/passwd", "etcpasswd" },
        { ".hidden", "hidden" },
        { "Bass.", "Bass" },
        { "x:y*z?<>|\"", "xyz" },
        { "my, song; #1 @home", "my song 1 home" },
        { "tab\there\nnew", "tabherenew" },
        { "Bass.qdx", "Bass.qdx" },
        { "..", "" },
        { ".", "" },
        { " . ", "" },
        { "///", "" },
        { "", "" },
    };

    // The typed text is printed with any failure, so the failing case can be found.
    for (const auto& c : cases)
        EXPECT_EQ (UserFileNames::legalName (c.typed), juce::String (c.name)) << c.typed;
}

TEST (UserFileNames, CharacterRulesLeaveTheFoldersAlone)
{
    // The folder holds characters that legalName removes. Only the last part of the path is
    // cleaned.
    const juce::File folder ("/tmp/My #1, @best; sets");
    const auto chosen = UserFileNames::withLegalName (folder.getChildFile ("Bass, take #2"));

    EXPECT_EQ (chosen.getParentDirectory(), folder);
    EXPECT_EQ (chosen.getFileName(), "Bass take 2");
    // A name that cleans to nothing gives a default File, and so does a default File as input.
    EXPECT_EQ (UserFileNames::withLegalName (folder.getChildFile ("###")), juce::File());
    EXPECT_EQ (UserFileNames::withLegalName (juce::File()), juce::File());
}

// A folder whose name holds ".qdx" does not count. A name ending in ".qdxtemp" does not end in the
// extension, so ".qdx" is added.
TEST (UserFileNames, ExtensionIsAppendedUnlessTheNameEndsInItIgnoringCase)
{
    const juce::File folder ("/tmp/sets.qdx folder");
    const struct
    {
        const char* chosen;
        const char* written;
    } cases[] = {
        { "Bass", "Bass.qdx" },
        { "Bass.qdx", "Bass.qdx" },
        { "Bass.txt", "Bass.txt.qdx" },
        { "Bass.QDX", "Bass.QDX" },
        { "Bass.qdxtemp", "Bass.qdxtemp.qdx" },
    };

    for (const auto& c : cases)
    {
        const auto written = UserFileNames::withExtension (folder.getChildFile (c.chosen), ".qdx");
        EXPECT_EQ (written, folder.getChildFile (c.written)) << c.chosen;
    }
}

TEST (UserFileNames, SameFileUnderTwoNames)
{
    UserFileSandbox sandbox;
    const auto folder = sandbox.root().getChildFile ("same");
    const auto file = UserFileSandbox::write (folder.getChildFile ("a.qdx"), "a");
    const auto other = UserFileSandbox::write (folder.getChildFile ("b.qdx"), "b");
    const auto link = folder.getChildFile ("link.qdx");
    // The link's target is relative, so it resolves against the link's own folder to a.qdx.
    ASSERT_TRUE (UserFileSandbox::makeLink ("a.qdx", link));

    EXPECT_TRUE (UserFileNames::sameFile (file, file));
    EXPECT_TRUE (UserFileNames::sameFile (file, link));
    EXPECT_FALSE (UserFileNames::sameFile (file, other));
    // A missing file is never the same as an existing one.
    EXPECT_FALSE (UserFileNames::sameFile (file, folder.getChildFile ("missing.qdx")));
    // Two missing files are not the same file either, even though neither path can be checked.
    EXPECT_FALSE (UserFileNames::sameFile (folder.getChildFile ("x.qdx"), folder.getChildFile ("y.qdx")));
}
