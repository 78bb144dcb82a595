// Xlib's macros (None, Status, Bool...) clash with the framework's names, so
// this file includes no framework header.
#include "XErrorTrap.h"

#include <X11/Xlib.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <set>
#include <utility>

namespace
{
std::atomic<int> errorCount { 0 };
std::mutex reportedLock;
std::set<std::pair<int, int>> reported; // error code, request code

int reportAndIgnore (Display* display, XErrorEvent* event)
{
    ++errorCount;
    const std::lock_guard<std::mutex> guard (reportedLock);

    if (reported.insert ({ event->error_code, event->request_code }).second)
    {
        char description[128] = {};
        XGetErrorText (display, event->error_code, description, sizeof (description));
        std::fprintf (stderr, "X error ignored: %s (request %d)\n", description, event->request_code);
    }

    return 0;
}
} // namespace

namespace XErrorTrap
{
void install()
{
    static std::once_flag installed;
    std::call_once (installed,
                    []
                    {
                        XInitThreads();
                        XSetErrorHandler (reportAndIgnore);
                    });
}

int numErrors()
{
    return errorCount.load();
}
} // namespace XErrorTrap
