#pragma once

// A window manager's request that a window close (WM_DELETE_WINDOW), sent on
// a connection of the caller's. The owner of the window handles it after every
// event the window had before it, which makes it a test's mark that those have
// been handled. Windows are X window ids.
class CloseRequest
{
public:
    // Makes the request's atoms at once: a window of the framework's looks
    // them up when it is made, and takes close requests only if they exist.
    explicit CloseRequest (struct _XDisplay* display);

    void sendTo (unsigned long client) const;

private:
    struct _XDisplay* display = nullptr;
    unsigned long protocols = 0, deleteWindow = 0;
};
