#pragma once

#include "CloseRequest.h"

#include <juce_graphics/juce_graphics.h>

#include <optional>

// A window manager of the test's own on the display in DISPLAY that does what
// openbox does with a new desktop window, one step at a time, when the test
// says so: it holds the root window's requests, takes a window into a frame
// made at the screen's top left corner, then places the frame where the
// window asked to be and shows it. Windows are X window ids.
class SteppedWindowManager
{
public:
    SteppedWindowManager();
    ~SteppedWindowManager();

    SteppedWindowManager (const SteppedWindowManager&) = delete;
    SteppedWindowManager& operator= (const SteppedWindowManager&) = delete;

    // Handles the requests that have come: a window not yet framed is
    // configured as it asks, a framed one has its frame moved to the place it
    // asks for; a window asking to be shown is noted.
    void handleRequests();
    std::optional<unsigned long> windowAskingToShow() const { return askingToShow; }

    // Takes the window into a frame made at the screen's top left corner and
    // shows the window in it; the frame stays hidden where it was made.
    void frame (unsigned long client);

    // Places the frame where the window asked to be, and shows it.
    void placeAndShow();

    // A close request, as a window manager sends it.
    void askToClose (unsigned long client) const { closeRequest->sendTo (client); }

    juce::Point<int> framePosition() const;

private:
    void configure (const union _XEvent& request);

    struct _XDisplay* display = nullptr;
    std::optional<CloseRequest> closeRequest;
    unsigned long root = 0, frameWindow = 0;
    std::optional<unsigned long> askingToShow;
    juce::Rectangle<int> asked;
};
