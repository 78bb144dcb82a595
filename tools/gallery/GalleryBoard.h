#pragma once

#include "SharedLooks.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

// One sheet of the gallery: a titled grid whose columns are variants of a look
// and whose rows are the states it is shown in. It owns its widgets and keeps
// the shared looks they use alive.
class GalleryBoard : public juce::Component
{
public:
    GalleryBoard (juce::String title, juce::StringArray columnTitles, juce::StringArray rowTitles, int cellWidth,
                  int cellHeight);
    ~GalleryBoard() override;

    // Sets the columns, sizing the board for them; before any widget is placed.
    void setColumnTitles (juce::StringArray columnTitles);

    // Places a widget in a cell, centred at the given size, and keeps it.
    template <typename Widget>
    Widget& place (int column, int row, std::unique_ptr<Widget> widget, int width, int height)
    {
        auto& placed = *widget;
        addAndMakeVisible (placed);
        placed.setBounds (cellBounds (column, row).withSizeKeepingCentre (width, height));
        widgets.push_back (std::move (widget));
        return placed;
    }

    // Keeps a shared look (or any object) alive as long as the board.
    void keep (std::shared_ptr<void> object) { keptAlive.push_back (std::move (object)); }

    juce::Rectangle<int> cellBounds (int column, int row) const;
    void setCellColour (juce::Colour colour) { cellColour = colour; }
    const juce::String& getTitle() const noexcept { return title; }

    void paint (juce::Graphics& g) override;

    static constexpr int titleHeight = 34;
    static constexpr int rowTitleWidth = 96;
    static constexpr int columnTitleHeight = 22;

private:
    juce::String title;
    juce::StringArray columns, rows;
    int cellWidth, cellHeight;
    juce::Colour cellColour { 0xff27282c };
    std::vector<std::shared_ptr<void>> keptAlive; // declared before the widgets: outlives them
    std::vector<std::unique_ptr<juce::Component>> widgets;
};

// A look held for a board: the shared instance of the look.
template <typename Look>
Look& sharedLook (GalleryBoard& board)
{
    auto holder = std::make_shared<Shared<Look>>();
    auto& look = holder->get();
    board.keep (holder);
    return look;
}

// A mouse event at a component, for driving hover fades as the mouse would.
juce::MouseEvent syntheticMouseEvent (juce::Component& component);

// Runs a fade the way the fade clock would: enter, then the given number of
// ticks, and stops the fade.
template <typename FadeWidget>
void hoverFor (FadeWidget& widget, int ticks)
{
    widget.mouseEnter (syntheticMouseEvent (widget));

    for (int tick = 0; tick < ticks; ++tick)
        widget.fade.advance();

    widget.fade.stop();
}
