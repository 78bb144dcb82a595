// Renders every look of the widget kit in every state into PNG files, headless
// with the software renderer:
//   quendril_gallery <output folder> [--sheet <contact sheet folder>]
// writes <board>@0.55x.png, <board>@1x.png and <board>@2x.png per board, and
// with --sheet a few small scale-1 sheets for the documentation.
#include "GalleryScenes.h"

#include "DefaultLookScope.h"

#include <iostream>

namespace
{
// Every board is written once for each of these scales. 1.0 has to stay in the list, because the
// contact sheets and the final count use only the scale-1 images.
const float scales[] { 0.55f, 1.0f, 2.0f };

juce::String fileNameOf (const juce::String& title)
{
    // Keeps only the text before any colon, lower-cased and trimmed, with spaces turned into
    // hyphens and anything outside a-z, 0-9 and hyphen removed. Example: "Step sliders:
    // ZoCLAF_MSlider" becomes "step-sliders".
    return title.upToFirstOccurrenceOf (":", false, false)
        .toLowerCase()
        .trim()
        .replaceCharacter (' ', '-')
        .retainCharacters ("abcdefghijklmnopqrstuvwxyz0123456789-");
}

bool writePng (const juce::Image& image, const juce::File& file)
{
    // A FileOutputStream appends to an existing file. Deleting it first stops a shorter new PNG
    // from leaving old bytes behind it.
    file.deleteFile();
    juce::FileOutputStream stream (file);
    return stream.openedOk() && juce::PNGImageFormat().writeImageToStream (image, stream);
}

// Stacks images vertically on the board background.
juce::Image stacked (const std::vector<juce::Image>& images)
{
    // The sheet is as wide as the widest image and as tall as all of them together. Narrower
    // images leave the background fill showing to their right.
    int width = 0, height = 0;

    for (const auto& image : images)
    {
        width = juce::jmax (width, image.getWidth());
        height += image.getHeight();
    }

    juce::Image sheet (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (0xff1b1c1f));
    int y = 0;

    for (const auto& image : images)
    {
        g.drawImageAt (image, 0, y);
        y += image.getHeight();
    }

    return sheet;
}

int run (const juce::StringArray& args)
{
    if (args.isEmpty())
    {
        std::cerr << "usage: quendril_gallery <output folder> [--sheet <contact sheet folder>]\n";
        return 2;
    }

    const juce::File output (juce::File::getCurrentWorkingDirectory().getChildFile (args[0]));
    const int sheetArg = args.indexOf ("--sheet");
    // The flag counts only after the output folder argument (index above 0) and only when a folder
    // name follows it. Otherwise no contact sheets are written.
    const auto sheetFolder = sheetArg > 0 && sheetArg + 1 < args.size()
                                 ? juce::File::getCurrentWorkingDirectory().getChildFile (args[sheetArg + 1])
                                 : juce::File();

    // createDirectory also reports success when the folder already exists, so rerunning into the
    // same folders works.
    if (!output.createDirectory() || (sheetFolder != juce::File() && !sheetFolder.createDirectory()))
    {
        std::cerr << "cannot create the output folders\n";
        return 1;
    }

    // The scope lasts until run returns, so the default look stays in place while boards are
    // built, painted and destroyed.
    const DefaultLookScope defaultLook;
    auto boards = buildGalleryBoards();
    std::vector<juce::Image> atScaleOne;

    for (auto& board : boards)
    {
        for (const float scale : scales)
        {
            const auto image = renderBoard (*board, scale);
            const auto file =
                output.getChildFile (fileNameOf (board->getTitle()) + "@" + juce::String (scale) + "x.png");

            if (!writePng (image, file))
            {
                std::cerr << "cannot write " << file.getFullPathName() << "\n";
                return 1;
            }

            // The comparison is exact, because scale is copied from the 1.0f literal in scales.
            if (scale == 1.0f)
                atScaleOne.push_back (image);
        }
    }

    if (sheetFolder != juce::File())
    {
        // The lane rows alone, then the cells, then buttons, then boxes and menus.
        const std::vector<std::vector<size_t>> sheets { { 0 }, { 1, 2 }, { 3, 4, 5, 6, 7 }, { 8, 9, 10, 11 } };

        for (size_t i = 0; i < sheets.size(); ++i)
        {
            std::vector<juce::Image> parts;

            // Indices refer to the order of buildGalleryBoards. Any index past the rendered boards
            // is skipped, so a sheet can come out shorter than listed.
            for (const auto index : sheets[i])
                if (index < atScaleOne.size())
                    parts.push_back (atScaleOne[index]);

            // Sheets are numbered from 1, giving widgets-1.png to widgets-4.png.
            if (!writePng (stacked (parts), sheetFolder.getChildFile ("widgets-" + juce::String (i + 1) + ".png")))
                return 1;
        }
    }

    // The boards, and with them their widgets and kept looks, are destroyed here, while
    // defaultLook is still in scope.
    boards.clear();
    std::cout << "wrote " << atScaleOne.size() << " boards at 3 scales into " << output.getFullPathName() << "\n";
    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    juce::StringArray args;

    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    // The GUI initialiser stays alive for the whole of run, because creating components and
    // painting need JUCE's GUI subsystem.
    const juce::ScopedJuceInitialiser_GUI juceSystem;
    return run (args);
}
