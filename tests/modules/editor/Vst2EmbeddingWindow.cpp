/*
 * Builds an X11 window pair for a hosted VST2 editor: a grey top-level window and, offset down by
 * the toolbar height, a black child that the editor opens into. The constructor opens the editor
 * while the child is 1x1, runs one editor idle, and then sizes both windows from the editor's
 * reported size or from a stored size. Later size requests from the editor and changes to the
 * module's own window both go through sizeForEditor. That keeps the top-level 40 pixels taller
 * than the editor and the child 34 pixels shorter than the top-level.
 */
#include "Vst2EmbeddingWindow.h"

#include <X11/Xlib.h>

namespace
{
constexpr unsigned long toolbarGrey = 0x3c3c3c;

Vst2EmbeddingWindow::Size geometry (Display* display, Window window)
{
    Window root = 0;
    int x = 0, y = 0;
    unsigned int width = 0, height = 0, border = 0, depth = 0;

    // XGetGeometry returns zero on failure, and the caller then gets a 0x0 Size.
    if (XGetGeometry (display, window, &root, &x, &y, &width, &height, &border, &depth) == 0)
        return {};

    return { static_cast<int> (width), static_cast<int> (height) };
}

void resize (Display* display, Window window, Vst2EmbeddingWindow::Size size)
{
    XResizeWindow (display, window, static_cast<unsigned int> (size.width), static_cast<unsigned int> (size.height));
}
} // namespace

Vst2EmbeddingWindow::Vst2EmbeddingWindow (DirectVst2Host& owner, std::optional<Size> storedSize)
    : host (owner), display (XOpenDisplay (nullptr))
{
    if (display == nullptr)
        return;

    const auto root = DefaultRootWindow (display);
    // Both windows start at 1x1, so the editor opens into a window of one pixel.
    topLevel = XCreateSimpleWindow (display, root, 0, 0, 1, 1, 0, 0, toolbarGrey);
    editorParent = XCreateSimpleWindow (display, topLevel, 0, toolbarHeight, 1, 1, 0, 0,
                                        BlackPixel (display, DefaultScreen (display)));
    // The windows must exist on the server before the editor, which may use its own connection,
    // looks at them.
    XSync (display, False);

    // This is set before openEditor so that a size request made while opening already records
    // asked and resizes.
    host.onSizeWindow = [this] (int width, int height)
    {
        asked = { width, height };
        sizeForEditor (asked);
    };

    open = host.openEditor (editorParent);
    // The editor may look at the window before the host's sizing of it has
    // reached the X server (it does in Ardour, on another connection).
    host.editorIdle();
    const auto size = host.editorSize();

    // On failure nothing is mapped, but the destructor still destroys topLevel.
    if (!open || !size.has_value())
        return;

    asked = { size->first, size->second };
    lastEditorWindowSize = asked;
    resize (display, editorParent, asked);

    if (storedSize.has_value())
        sizeTopLevel (*storedSize);
    else
        sizeForEditor (asked);

    XMapWindow (display, editorParent);
    XMapWindow (display, topLevel);
    XSync (display, False);
}

Vst2EmbeddingWindow::~Vst2EmbeddingWindow()
{
    // Cleared first, so that a size request during closeEditor cannot reach an object that is
    // being destroyed.
    host.onSizeWindow = nullptr;

    if (open)
        host.closeEditor();

    if (display == nullptr)
        return;

    // Destroying topLevel also destroys its subwindows, editorParent among them.
    XDestroyWindow (display, topLevel);
    XCloseDisplay (display);
}

// Ardour follows the size of the editor's window as it follows the editor's
// requests.
void Vst2EmbeddingWindow::idle()
{
    host.editorIdle();

    // Resizes only when the module's window has changed since the last idle, not on every idle.
    if (const auto editor = editorWindowSize(); editor.has_value() && editor != lastEditorWindowSize)
    {
        lastEditorWindowSize = editor;
        sizeForEditor (*editor);
    }
}

void Vst2EmbeddingWindow::sizeForEditor (Size editor)
{
    // Example: an editor 500 high gives a top-level of 540, and sizeTopLevel then gives the child
    // 540 - 34 = 506.
    sizeTopLevel ({ editor.width, editor.height + toolbarAllowance });
}

void Vst2EmbeddingWindow::sizeTopLevel (Size inside)
{
    resize (display, topLevel, inside);
    resize (display, editorParent, { inside.width, inside.height - toolbarHeight });
    XSync (display, False);
}

Vst2EmbeddingWindow::Size Vst2EmbeddingWindow::windowSize() const
{
    return display != nullptr ? geometry (display, editorParent) : Size {};
}

std::optional<Vst2EmbeddingWindow::Size> Vst2EmbeddingWindow::editorWindowSize() const
{
    if (display == nullptr)
        return std::nullopt;

    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int numChildren = 0;

    if (XQueryTree (display, editorParent, &root, &parent, &children, &numChildren) == 0)
        return std::nullopt;

    std::optional<Size> size;

    // The last entry in XQueryTree's list is the topmost child in stacking order.
    if (numChildren > 0)
        size = geometry (display, children[numChildren - 1]);

    // XQueryTree allocates the list, so it is freed here whether or not a child was found.
    if (children != nullptr)
        XFree (children);

    return size;
}
