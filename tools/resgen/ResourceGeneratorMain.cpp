// Generates the interface's vector resources from the icon designs and the
// light face: the icon and numeral outlines as path-stream byte arrays, the
// number-glyph tables as path strings, and the wordmark, maker's logo and
// footer line. Runs headless at build time:
//   quendril_resgen <regular.ttf> <light.ttf> <output folder>
#include "BrandDesigns.h"
#include "CppSourceWriter.h"
#include "GlyphOutlines.h"
#include "IconDesigns.h"
#include "NumberGlyphTables.h"

#include <juce_events/juce_events.h>

#include <iostream>
#include <utility>

namespace
{
// The framework's binary path format, which the generated code reads back with loadPathFromData.
juce::MemoryBlock pathStream (const juce::Path& path)
{
    juce::MemoryOutputStream stream;
    path.writePathToStream (stream);
    return stream.getMemoryBlock();
}

// Returns false at the first icon whose design is empty, before the file is written.
bool writeIconData (const juce::Font& regularFace, const EmSizedFace& lightFace, const juce::File& file)
{
    CppSourceWriter source ("Icon and numeral outlines in the framework's binary path format.");
    source.line ("#include \"IconData.h\"");
    source.line();
    source.line ("#include <algorithm>");
    source.line();
    source.line ("namespace");
    source.line ("{");

    juce::StringArray iconNames, numeralNames;

    // Icons are visited as the casts of 0..numIcons-1, so the order of the icons table matches the
    // enum values iconBytes indexes by.
    for (int index = 0; index < numIcons; ++index)
    {
        const auto icon = static_cast<Icon> (index);
        const auto outline = designIcon (icon, regularFace);

        if (outline.isEmpty())
        {
            std::cerr << "icon " << describe (icon).name << " has no outline\n";
            return false;
        }

        const auto name = juce::String (describe (icon).name) + "Outline";
        source.byteArray (name, pathStream (outline));
        iconNames.add (name);
    }

    // Numerals run from 1 to numNumerals, matching the 1-based lookup generated below.
    for (int numeral = 1; numeral <= numNumerals; ++numeral)
    {
        const auto name = "numeral" + juce::String (numeral);
        source.byteArray (name, pathStream (numeralOutline (lightFace, numeral)));
        numeralNames.add (name);
    }

    // Each table entry pairs a byte array with its sizeof, so callers get both the pointer and the
    // length.
    const auto table = [&source] (const juce::String& name, const juce::StringArray& arrays)
    {
        source.line ("const PathBytes " + name + "[] = {");

        for (const auto& array : arrays)
            source.line ("    { " + array + ", sizeof (" + array + ") },");

        source.line ("};");
    };

    table ("icons", iconNames);
    table ("numerals", numeralNames);
    source.line ("} // namespace");
    source.line();
    source.line ("PathBytes iconBytes (Icon icon) noexcept");
    source.line ("{");
    // The generated accessors clamp bad input to the first or last entry. Numerals are 1-based, so
    // numeral 0 reads numeral1, and index = numeral - 1.
    source.line ("    return icons[std::clamp (static_cast<int> (icon), 0, numIcons - 1)];");
    source.line ("}");
    source.line();
    source.line ("PathBytes numeralBytes (int numeral) noexcept");
    source.line ("{");
    source.line ("    return numerals[std::clamp (numeral, 1, numNumerals) - 1];");
    source.line ("}");
    return source.writeTo (file);
}

bool writeGlyphTables (const EmSizedFace& lightFace, const juce::File& file)
{
    CppSourceWriter source ("Number-glyph tables: labels set in the light face, as path strings.");
    source.line ("#include \"NumberGlyphTables.h\"");
    source.line();

    // Produces labels for indices 0..count-1 through the given NumberGlyphFrame text function and
    // stores each label's outline as a path string.
    const auto outlines = [&lightFace] (int count, juce::String (*textOf) (int))
    {
        juce::StringArray entries;

        for (int index = 0; index < count; ++index)
            entries.add (labelOutline (lightFace, textOf (index)).toString());

        return entries;
    };

    // The counts passed to outlines must equal the array sizes written in the declarations beside
    // them.
    source.stringTable ("const std::array<juce::String, 14> DivisionLabelPaths",
                        outlines (14, NumberGlyphFrame::divisionText));
    source.stringTable ("const std::array<juce::String, 201> SignedLabelPaths",
                        outlines (201, NumberGlyphFrame::signedText));
    source.stringTable ("const std::array<juce::String, 128> ValueLabelPaths",
                        outlines (128, NumberGlyphFrame::valueText));
    return source.writeTo (file);
}

bool writeBrandData (const EmSizedFace& regularFace, const juce::File& file)
{
    CppSourceWriter source ("The wordmark (SVG text), the maker's logo (PNG) and the footer outline.");
    source.line ("#include \"BrandData.h\"");
    source.line();
    source.line ("namespace");
    source.line ("{");

    const auto svg = BrandDesigns::wordmarkSvg (regularFace);
    // The SVG is stored as its raw UTF-8 bytes.
    source.byteArray ("wordmark", juce::MemoryBlock (svg.toRawUTF8(), svg.getNumBytesAsUTF8()));

    juce::MemoryOutputStream png;

    // A failed PNG encode returns false before anything is written.
    if (!juce::PNGImageFormat().writeImageToStream (BrandDesigns::makerLogo (regularFace), png))
        return false;

    source.byteArray ("makerLogo", png.getMemoryBlock());
    source.byteArray ("footer", pathStream (BrandDesigns::footerOutline (regularFace)));
    source.line ("} // namespace");
    source.line();
    source.line ("namespace BrandData");
    source.line ("{");

    // Each pair names a generated accessor and the array it returns.
    for (const auto& [function, array] : { std::pair<const char*, const char*> { "wordmarkSvg", "wordmark" },
                                           { "makerLogoPng", "makerLogo" },
                                           { "footerOutline", "footer" } })
    {
        source.line (juce::String ("Bytes ") + function + "() noexcept");
        source.line ("{");
        source.line (juce::String ("    return { ") + array + ", sizeof (" + array + ") };");
        source.line ("}");
        source.line();
    }

    source.line ("} // namespace BrandData");
    return source.writeTo (file);
}

// Exit codes: 2 for a wrong argument count, 1 for an unreadable face or a failed write, 0 on
// success.
int generate (const juce::StringArray& args)
{
    if (args.size() != 3)
    {
        std::cerr << "usage: quendril_resgen <regular.ttf> <light.ttf> <output folder>\n";
        return 2;
    }

    const EmSizedFace regular { juce::File (args[0]) };
    const EmSizedFace light { juce::File (args[1]) };
    const juce::File output (args[2]);

    if (!regular.isValid() || !light.isValid())
    {
        std::cerr << "cannot read the TrueType faces " << args[0] << " and " << args[1] << "\n";
        return 1;
    }

    // The icon designs get the regular face at em size 18. && stops at the first failure, so later
    // files are not written.
    const bool written = writeIconData (regular.atEmSize (18.0f), light, output.getChildFile ("IconData.cpp"))
                         && writeGlyphTables (light, output.getChildFile ("NumberGlyphTables.cpp"))
                         && writeBrandData (regular, output.getChildFile ("BrandData.cpp"));

    if (!written)
    {
        std::cerr << "cannot write the generated sources into " << output.getFullPathName() << "\n";
        return 1;
    }

    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    juce::StringArray args;

    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    // The initialiser is alive for the whole of generate, which uses the framework's fonts, images
    // and paths.
    const juce::ScopedJuceInitialiser_GUI juceSystem;
    return generate (args);
}
