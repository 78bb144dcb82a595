#pragma once

#include "CloseRequest.h"

#include <optional>

// A top-level window of another X client than the framework's: a plain window
// on a connection of its own to the display in DISPLAY, which draws nothing.
// Under a window manager it stands for another application's window; on a bare
// X server it can stand for a host's window that holds a window of the
// framework's. Windows are X window ids.
class ForeignWindow
{
public:
    // Makes the window at the given place and size and shows it.
    ForeignWindow (int x, int y, int width, int height);
    ~ForeignWindow();

    ForeignWindow (const ForeignWindow&) = delete;
    ForeignWindow& operator= (const ForeignWindow&) = delete;

    unsigned long id() const noexcept { return window; }

    // Changes the window's place in the stacking order, right above or below a
    // window of the same parent, without moving it.
    void restackAbove (unsigned long sibling);
    void restackBelow (unsigned long sibling);

    void moveBy (int dx, int dy);

    // A close request, as a window manager sends it.
    void askToClose (unsigned long client) const { closeRequest->sendTo (client); }

private:
    void restack (unsigned long sibling, int mode);

    struct _XDisplay* display = nullptr;
    std::optional<CloseRequest> closeRequest;
    unsigned long window = 0;
};
