// Reading XML files that came from outside: every hostile file gives nothing,
// at once.
#include "UntrustedXmlFile.h"
#include "UserFileSandbox.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
// huge.xml holds an attribute of exactly cap characters, so that file is larger than the cap.
constexpr size_t cap = 4096;
// Cutting this text to 50 characters ends it at "<Preset sc": the declaration and CRLF take 40,
// then 10 more.
const char* const goodText =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Preset sc_presetname=\"A\" Z_e1=\"1\"/>\r\n";
} // namespace

TEST (UntrustedXmlFile, ReadsAGoodFileAndNothingElse)
{
    UserFileSandbox sandbox;
    const auto folder = sandbox.root().getChildFile ("files");
    const auto pipe = folder.getChildFile ("pipe.xml");
    // Opening a FIFO for reading waits for a writer, so pipe.xml and entity.xml, which names it,
    // check that reading does not wait.
    ASSERT_TRUE (UserFileSandbox::makeFifo (pipe));

    const auto good = UserFileSandbox::write (folder.getChildFile ("good.xml"), goodText);
    ASSERT_NE (UntrustedXmlFile::read (good, cap), nullptr);
    EXPECT_EQ (UntrustedXmlFile::read (good, cap)->getStringAttribute ("sc_presetname"), "A");

    UserFileSandbox::write (folder.getChildFile ("text.xml"), "just some words");
    UserFileSandbox::write (folder.getChildFile ("truncated.xml"), juce::String (goodText).substring (0, 50));
    UserFileSandbox::write (folder.getChildFile ("empty.xml"), "");
    UserFileSandbox::write (folder.getChildFile ("huge.xml"),
                            "<Preset a=\"" + juce::String::repeatedString ("x", static_cast<int> (cap)) + "\"/>");
    UserFileSandbox::write (folder.getChildFile ("entity.xml"),
                            "<?xml version=\"1.0\"?>\n<!DOCTYPE Preset [<!ENTITY e SYSTEM \"" + pipe.getFullPathName()
                                + "\">]>\n<Preset a=\"&e;\"/>\n");
    UserFileSandbox::write (folder.getChildFile ("parameter.xml"),
                            "<!DOCTYPE Preset [<!ENTITY % p SYSTEM \"/dev/zero\"> %p;]><Preset/>");
    UserFileSandbox::write (folder.getChildFile ("unknown.xml"), "<Preset a=\"&unknown;\"/>");
    ASSERT_TRUE (folder.getChildFile ("folder.xml").createDirectory());
    // /dev/zero never ends, and the two loop links point at each other, so neither resolves to a
    // file.
    ASSERT_TRUE (UserFileSandbox::makeLink ("/dev/zero", folder.getChildFile ("zero.xml")));
    ASSERT_TRUE (UserFileSandbox::makeLink ("loop-b.xml", folder.getChildFile ("loop-a.xml")));
    ASSERT_TRUE (UserFileSandbox::makeLink ("loop-a.xml", folder.getChildFile ("loop-b.xml")));

    // missing.xml is never written, and folder.xml is a directory.
    for (const auto* name : { "text.xml", "truncated.xml", "empty.xml", "huge.xml", "entity.xml", "parameter.xml",
                              "folder.xml", "pipe.xml", "zero.xml", "loop-a.xml", "missing.xml" })
        EXPECT_EQ (UntrustedXmlFile::read (folder.getChildFile (name), cap), nullptr) << name;

    // A default File has an empty path.
    EXPECT_EQ (UntrustedXmlFile::read (juce::File(), cap), nullptr);
}
