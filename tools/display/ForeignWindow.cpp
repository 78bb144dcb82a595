/*
 * The object owns one connection for its whole life: the constructor opens it, creates and maps a
 * plain root child, and the destructor destroys that window and closes the connection. When no
 * display opens, both do nothing more.
 */
#include "ForeignWindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

ForeignWindow::ForeignWindow (int x, int y, int width, int height) : display (XOpenDisplay (nullptr))
{
    if (display == nullptr)
        return;

    // The atoms are made on this connection before the window exists.
    closeRequest.emplace (display);
    window = XCreateSimpleWindow (display, DefaultRootWindow (display), x, y, static_cast<unsigned> (width),
                                  static_cast<unsigned> (height), 0, BlackPixel (display, DefaultScreen (display)),
                                  WhitePixel (display, DefaultScreen (display)));

    // It takes the keyboard focus when a window manager gives it.
    XWMHints hints {};
    hints.flags = InputHint;
    hints.input = True;
    XSetWMHints (display, window, &hints);
    XStoreName (display, window, "Foreign window");
    XMapWindow (display, window);
    // Waits until the server has handled the map request before the constructor returns.
    XSync (display, False);
}

ForeignWindow::~ForeignWindow()
{
    if (display == nullptr)
        return;

    XDestroyWindow (display, window);
    XCloseDisplay (display);
}

void ForeignWindow::restackAbove (unsigned long sibling)
{
    restack (sibling, Above);
}

void ForeignWindow::restackBelow (unsigned long sibling)
{
    restack (sibling, Below);
}

void ForeignWindow::restack (unsigned long sibling, int mode)
{
    XWindowChanges changes {};
    changes.sibling = sibling;
    changes.stack_mode = mode;
    // Only the sibling and stack mode are changed, so the position and size stay as they are.
    XConfigureWindow (display, window, CWSibling | CWStackMode, &changes);
    XSync (display, False);
}

void ForeignWindow::moveBy (int dx, int dy)
{
    XWindowAttributes attributes {};
    XGetWindowAttributes (display, window, &attributes);
    // Both the attributes' x and y and XMoveWindow use the parent's coordinates, so the offset is
    // simply added.
    XMoveWindow (display, window, attributes.x + dx, attributes.y + dy);
    XSync (display, False);
}
