/*
 * Acts as a test-driven X11 window manager. The constructor redirects the root window's
 * substructure, so map and configure requests from other clients come to this connection instead
 * of taking effect. handleRequests drains them, passing unframed configures through and noting the
 * window that asks to be shown; the test then calls frame with that window and later placeAndShow.
 * The constructor and destructor do nothing without a display; the other members assume one.
 */
#include "SteppedWindowManager.h"

#include <X11/Xlib.h>

SteppedWindowManager::SteppedWindowManager() : display (XOpenDisplay (nullptr))
{
    if (display == nullptr)
        return;

    closeRequest.emplace (display);
    root = DefaultRootWindow (display);
    XSelectInput (display, root, SubstructureRedirectMask | SubstructureNotifyMask);
    // XSync makes the redirect take effect before the constructor returns.
    XSync (display, False);
}

SteppedWindowManager::~SteppedWindowManager()
{
    if (display == nullptr)
        return;

    if (frameWindow != 0)
        XDestroyWindow (display, frameWindow);

    XCloseDisplay (display);
}

void SteppedWindowManager::handleRequests()
{
    // A round trip first, so events the server already queued are counted by XPending.
    XSync (display, False);

    while (XPending (display) > 0)
    {
        XEvent event {};
        XNextEvent (display, &event);

        if (event.type == ConfigureRequest)
            configure (event);
        else if (event.type == MapRequest)
            askingToShow = event.xmaprequest.window;
    }
}

void SteppedWindowManager::frame (unsigned long client)
{
    XWindowAttributes attributes {};
    XGetWindowAttributes (display, client, &attributes);
    // The geometry is read before reparenting; placeAndShow later moves the frame there.
    asked = juce::Rectangle<int> (attributes.x, attributes.y, attributes.width, attributes.height);

    frameWindow = XCreateSimpleWindow (display, root, 0, 0, 1, 1, 0, 0, 0);
    // A configure request from the framed client then has frameWindow as its parent and comes
    // here.
    XSelectInput (display, frameWindow, SubstructureRedirectMask);
    XResizeWindow (display, frameWindow, static_cast<unsigned> (attributes.width),
                   static_cast<unsigned> (attributes.height));
    XReparentWindow (display, client, frameWindow, 0, 0);
    XMapWindow (display, client);
    XSync (display, False);
}

void SteppedWindowManager::placeAndShow()
{
    XMoveWindow (display, frameWindow, asked.getX(), asked.getY());
    XMapWindow (display, frameWindow);
    XSync (display, False);
}

juce::Point<int> SteppedWindowManager::framePosition() const
{
    XWindowAttributes attributes {};
    XGetWindowAttributes (display, frameWindow, &attributes);
    return { attributes.x, attributes.y };
}

void SteppedWindowManager::configure (const XEvent& event)
{
    const auto& request = event.xconfigurerequest;
    XWindowChanges changes {};
    changes.x = request.x;
    changes.y = request.y;
    changes.width = request.width;
    changes.height = request.height;
    changes.border_width = request.border_width;
    changes.sibling = request.above;
    changes.stack_mode = request.detail;

    if (frameWindow == 0 || request.parent != frameWindow)
    {
        XConfigureWindow (display, request.window, static_cast<unsigned> (request.value_mask), &changes);
        return;
    }

    // A request to 40,60 at 300x200 moves the frame to 40,60 and sizes both to 300x200; the client
    // stays at 0,0 inside its frame.
    XConfigureWindow (display, frameWindow,
                      static_cast<unsigned> (request.value_mask & (CWX | CWY | CWWidth | CWHeight)), &changes);
    XConfigureWindow (display, request.window, static_cast<unsigned> (request.value_mask & (CWWidth | CWHeight)),
                      &changes);
}
