/*
 * Sends a WM_PROTOCOLS client message that carries the WM_DELETE_WINDOW atom, on the connection
 * passed in, using atoms interned once in the constructor.
 */
#include "CloseRequest.h"

#include <X11/Xlib.h>

CloseRequest::CloseRequest (Display* displayToUse)
    : display (displayToUse), protocols (XInternAtom (display, "WM_PROTOCOLS", False)),
      deleteWindow (XInternAtom (display, "WM_DELETE_WINDOW", False))
{
}

void CloseRequest::sendTo (unsigned long client) const
{
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = client;
    event.xclient.message_type = protocols;
    // Format 32 makes data.l hold longs: the protocol atom first, then the timestamp.
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long> (deleteWindow);
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask, the event goes to the client that created the destination window.
    XSendEvent (display, client, False, NoEventMask, &event);
    // Waits until the server has the event before returning.
    XSync (display, False);
}
