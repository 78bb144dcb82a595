/*
 * Lays out and paints one gallery sheet: a title strip, a strip of column captions, a column of
 * row captions and a grid of filled cells, each cellWidth by cellHeight. cellBounds is the only
 * source of cell geometry, and both paint and the header's place use it, so captions, cell fills
 * and placed widgets line up. setColumnTitles resizes the board from the column and row counts, so
 * it has to run before widgets are placed. The destructor frees the widgets before the kept looks
 * go. syntheticMouseEvent builds a pointer event at a component's centre so hover fades can be
 * driven without a mouse.
 */
#include "GalleryBoard.h"

namespace
{
const juce::Colour boardBackground (0xff1b1c1f);
const juce::Colour titleInk (0xffd9d9d9);
const juce::Colour captionInk (0x99ffffff);
} // namespace

GalleryBoard::GalleryBoard (juce::String boardTitle, juce::StringArray columnTitles, juce::StringArray rowTitles,
                            int width, int height)
    : title (std::move (boardTitle)), rows (std::move (rowTitles)), cellWidth (width), cellHeight (height)
{
    setColumnTitles (std::move (columnTitles));
}

void GalleryBoard::setColumnTitles (juce::StringArray columnTitles)
{
    columns = std::move (columnTitles);
    // Width is the row-caption strip, plus one cellWidth per column, plus an 8-pixel margin.
    // Height is built the same way from the title, the column captions and the rows. Example: 3
    // columns of 300 give 96 + 900 + 8 = 1004 wide.
    setSize (rowTitleWidth + columns.size() * cellWidth + 8,
             titleHeight + columnTitleHeight + rows.size() * cellHeight + 8);
}

GalleryBoard::~GalleryBoard()
{
    // Widgets first, while the looks they use are still alive.
    widgets.clear();
}

juce::Rectangle<int> GalleryBoard::cellBounds (int column, int row) const
{
    // Cells start right of the row-caption strip and below the title and column captions. Example:
    // column 2, row 1 with 66 by 60 cells gives x = 96 + 132 = 228 and y = 34 + 22 + 60 = 116.
    return { rowTitleWidth + column * cellWidth, titleHeight + columnTitleHeight + row * cellHeight, cellWidth,
             cellHeight };
}

void GalleryBoard::paint (juce::Graphics& g)
{
    g.fillAll (boardBackground);

    // This reference cast throws std::bad_cast if the default look is not a ZoCLAF_Base.
    const auto& look = dynamic_cast<const ZoCLAF_Base&> (juce::LookAndFeel::getDefaultLookAndFeel());
    look.drawStyledText (g, title, "SemiBold", { 12.0f, 6.0f, static_cast<float> (getWidth() - 24), 22.0f }, titleInk,
                         juce::Justification::centredLeft, 16.0f);

    for (int column = 0; column < columns.size(); ++column)
    {
        // Only the x extent of row 0 is used here; the captions are drawn in the strip between the
        // title and the first row.
        const auto cell = cellBounds (column, 0).toFloat();
        look.drawStyledText (g, columns[column], "Regular",
                             { cell.getX() + 2.0f, static_cast<float> (titleHeight), cell.getWidth() - 4.0f,
                               static_cast<float> (columnTitleHeight) },
                             captionInk, juce::Justification::centred, 11.0f);
    }

    for (int row = 0; row < rows.size(); ++row)
    {
        const auto cell = cellBounds (0, row).toFloat();
        look.drawStyledText (g, rows[row], "Regular",
                             { 12.0f, cell.getY(), static_cast<float> (rowTitleWidth - 16), cell.getHeight() },
                             captionInk, juce::Justification::centredLeft, 11.0f);

        for (int column = 0; column < columns.size(); ++column)
        {
            g.setColour (cellColour);
            // Reducing by one pixel on each side leaves a 2-pixel seam of background between
            // neighbouring cells.
            g.fillRect (cellBounds (column, row).reduced (1));
        }
    }
}

juce::MouseEvent syntheticMouseEvent (juce::Component& component)
{
    const auto now = juce::Time::getCurrentTime();
    // Both the event position and the mouse-down position are the local centre, the event and
    // originator component are both the given component, there are no modifiers, and the click
    // count is zero.
    return { juce::Desktop::getInstance().getMainMouseSource(),
             component.getLocalBounds().getCentre().toFloat(),
             juce::ModifierKeys(),
             juce::MouseInputSource::defaultPressure,
             juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation,
             juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY,
             &component,
             &component,
             now,
             component.getLocalBounds().getCentre().toFloat(),
             now,
             0,
             false };
}
