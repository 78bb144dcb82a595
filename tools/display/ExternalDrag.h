#pragma once

// Drag and drop between X clients (the XDND protocol), as a test sees it from
// outside. Uses a connection of its own to the display in DISPLAY.
namespace ExternalDrag
{
// Whether some window owns the drag-and-drop selection: a client has started
// an external drag and holds the pointer for it, so that pointer moves from
// now on carry the drag.
bool isUnderWay();

// Whether the drag's source has written the dragged data into the property
// of the window that asked for it. A source answers the status a target sends
// for a position before the target's request for the data, so by then it has
// taken that status, and its next position reaches a target that has the data.
bool hasDeliveredTo (unsigned long window, const char* property);
} // namespace ExternalDrag
