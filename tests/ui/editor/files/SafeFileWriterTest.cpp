// Writing a user's file: the old content survives every failure, and nothing
// is left behind.
#include "SafeFileWriter.h"
#include "UserFileSandbox.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
juce::MemoryBlock bytesOf (const juce::String& text)
{
    // Only the text's UTF-8 bytes are copied, without a terminating null: "first" gives 5 bytes.
    return { text.toRawUTF8(), text.getNumBytesAsUTF8() };
}

// Longer than a full disk leaves room for.
juce::String longContent()
{
    // "new content " is 12 characters, so this gives 1200 bytes.
    return juce::String::repeatedString ("new content ", 100);
}
} // namespace

TEST (SafeFileWriter, WritesAndReplacesKeepingThePermissionsAndNoTemporaryFile)
{
    UserFileSandbox sandbox;
    const auto folder = sandbox.root().getChildFile ("presets");
    ASSERT_TRUE (folder.createDirectory());
    const auto target = folder.getChildFile ("Bass.qdx");

    ASSERT_TRUE (SafeFileWriter::replaceWith (target, bytesOf ("first")).wasOk());
    EXPECT_EQ (target.loadFileAsString(), "first");

    // The mode changes after the first write, so the second write has to carry 0640 over from the
    // file it replaces.
    ASSERT_EQ (::chmod (target.getFullPathName().toRawUTF8(), 0640), 0);
    ASSERT_TRUE (SafeFileWriter::replaceWith (target, bytesOf ("second")).wasOk());
    EXPECT_EQ (target.loadFileAsString(), "second");

    struct stat status = {};
    ASSERT_EQ (::stat (target.getFullPathName().toRawUTF8(), &status), 0);
    // Masking with 07777 keeps the permission, set-id and sticky bits and drops the file-type
    // bits.
    EXPECT_EQ (status.st_mode & 07777, 0640u);
    // Only the target is left in the folder, so no temporary file from either write survives.
    EXPECT_EQ (UserFileSandbox::entriesOf (folder), juce::StringArray { "Bass.qdx" });
}

TEST (SafeFileWriter, ReplacesALinkAndLeavesTheFileItLedToAlone)
{
    UserFileSandbox sandbox;
    const auto folder = sandbox.root().getChildFile ("presets");
    const auto elsewhere = UserFileSandbox::write (sandbox.root().getChildFile ("elsewhere/.profile"), "keep me");
    ASSERT_TRUE (folder.createDirectory());
    const auto link = folder.getChildFile ("Bass.qdx");
    const auto dangling = folder.getChildFile ("Lead.qdx");
    // One link points to an existing file outside the folder. The other points to a file that does
    // not exist.
    ASSERT_TRUE (UserFileSandbox::makeLink (elsewhere.getFullPathName(), link));
    ASSERT_TRUE (UserFileSandbox::makeLink (sandbox.root().getChildFile ("elsewhere/new").getFullPathName(), dangling));

    ASSERT_TRUE (SafeFileWriter::replaceWith (link, bytesOf ("preset")).wasOk());
    ASSERT_TRUE (SafeFileWriter::replaceWith (dangling, bytesOf ("preset")).wasOk());

    // The link itself is replaced by a regular file rather than written through.
    EXPECT_FALSE (link.isSymbolicLink());
    EXPECT_EQ (link.loadFileAsString(), "preset");
    EXPECT_EQ (dangling.loadFileAsString(), "preset");
    EXPECT_EQ (elsewhere.loadFileAsString(), "keep me");
    // The dangling link's target "new" was never created, and ".profile" keeps its content.
    EXPECT_EQ (UserFileSandbox::entriesOf (elsewhere.getParentDirectory()), juce::StringArray { ".profile" });
}

TEST (SafeFileWriter, AFailedWriteKeepsTheOldFileAndLeavesNothingBehind)
{
    UserFileSandbox sandbox;
    const auto folder = sandbox.root().getChildFile ("presets");

    const struct
    {
        const char* name;
        std::function<std::shared_ptr<void> (const juce::File& folder)> fault;
    } cases[] = {
        { "read-only folder", [] (const juce::File& f) { return std::make_shared<DeniedWrites> (f); } },
        { "full disk", [] (const juce::File&) { return std::make_shared<FullDisk>(); } },
    };

    for (const auto& c : cases)
    {
        // Each case writes the old content again first, so both faults start from the same file.
        const auto target = UserFileSandbox::write (folder.getChildFile ("Bass.qdx"), "old content");
        juce::Result result = juce::Result::ok();
        {
            // The fault lives only inside this block, so it is lifted before the checks below read
            // the file and list the folder.
            const auto fault = c.fault (folder);
            result = SafeFileWriter::replaceWith (target, bytesOf (longContent()));
        }

        EXPECT_TRUE (result.failed()) << c.name;
        EXPECT_TRUE (result.getErrorMessage().isNotEmpty()) << c.name;
        // The 1200-byte content cannot have been partly written over the old file.
        EXPECT_EQ (target.loadFileAsString(), "old content") << c.name;
        EXPECT_EQ (UserFileSandbox::entriesOf (folder), juce::StringArray { "Bass.qdx" }) << c.name;
    }
}

TEST (SafeFileWriter, RefusesTargetsThatAreNoRegularFileInAnExistingFolder)
{
    UserFileSandbox sandbox;
    const auto folder = sandbox.root().getChildFile ("presets");
    ASSERT_TRUE (folder.getChildFile ("folder.qdx").createDirectory());
    ASSERT_TRUE (UserFileSandbox::makeFifo (folder.getChildFile ("pipe.qdx")));

    // A folder, a named pipe, a file in a missing folder and a default File are each refused.
    for (const auto& target : { folder.getChildFile ("folder.qdx"), folder.getChildFile ("pipe.qdx"),
                                folder.getChildFile ("missing/Bass.qdx"), juce::File() })
        EXPECT_TRUE (SafeFileWriter::replaceWith (target, bytesOf ("x")).failed()) << target.getFullPathName();

    EXPECT_TRUE (folder.getChildFile ("folder.qdx").isDirectory());
    // The refusals create nothing: no "missing" folder appears, and the directory stays a
    // directory.
    EXPECT_EQ (UserFileSandbox::entriesOf (folder), (juce::StringArray { "folder.qdx", "pipe.qdx" }));
}
