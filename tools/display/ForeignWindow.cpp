#include "ForeignWindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

ForeignWindow::ForeignWindow (int x, int y, int width, int height) : display (XOpenDisplay (nullptr))
{
    if (display == nullptr)
        return;

    // The atoms of a close request exist before a window of the framework's
    // is made, which looks them up then.
    protocols = XInternAtom (display, "WM_PROTOCOLS", False);
    deleteWindow = XInternAtom (display, "WM_DELETE_WINDOW", False);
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
    XConfigureWindow (display, window, CWSibling | CWStackMode, &changes);
    XSync (display, False);
}

void ForeignWindow::moveBy (int dx, int dy)
{
    XWindowAttributes attributes {};
    XGetWindowAttributes (display, window, &attributes);
    XMoveWindow (display, window, attributes.x + dx, attributes.y + dy);
    XSync (display, False);
}

void ForeignWindow::askToClose (unsigned long client)
{
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = client;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long> (deleteWindow);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent (display, client, False, NoEventMask, &event);
    XSync (display, False);
}
