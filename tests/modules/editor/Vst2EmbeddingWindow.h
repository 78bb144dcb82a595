#pragma once

#include "DirectVst2Host.h"

#include <optional>
#include <ostream>

// Windows of the test's own that embed the VST2 module's editor as Ardour 7
// embeds a Linux VST2 editor at a GUI scale of 100 %. A top-level window holds
// a toolbar 34 pixels high and, below it, the window the editor is put into.
// The editor opens while that window has one pixel, and may look at it then;
// the host then asks the editor's size and sizes its window to it, then shows the top-level
// window either 40 pixels taller than the editor (Ardour's allowance for its
// toolbar) or at the size stored with the project when a session reopens. The
// editor's window then gets what the toolbar leaves. The host sizes the
// top-level window the same way whenever the editor asks for a size and
// whenever the editor's window changes size. The host's event loop calls the
// editor's idle function, which is where the module handles its events.
class Vst2EmbeddingWindow
{
public:
    static constexpr int toolbarHeight = 34;
    static constexpr int toolbarAllowance = 40;

    struct Size
    {
        int width = 0, height = 0;

        bool operator== (const Size& other) const { return width == other.width && height == other.height; }
        bool operator!= (const Size& other) const { return !operator== (other); }
    };

    // storedSize is the top-level window's inside below its title.
    explicit Vst2EmbeddingWindow (DirectVst2Host& host, std::optional<Size> storedSize = std::nullopt);
    ~Vst2EmbeddingWindow();

    Vst2EmbeddingWindow (const Vst2EmbeddingWindow&) = delete;
    Vst2EmbeddingWindow& operator= (const Vst2EmbeddingWindow&) = delete;

    bool isOpen() const noexcept { return open; }
    void idle();

    // The host's window that the editor was put into.
    unsigned long window() const noexcept { return editorParent; }
    Size windowSize() const;
    // The window the module put into the host's window, if there is one.
    std::optional<Size> editorWindowSize() const;
    // The size the editor last asked the host for (effEditGetRect or
    // audioMasterSizeWindow).
    Size askedSize() const noexcept { return asked; }

private:
    void sizeForEditor (Size editor);
    void sizeTopLevel (Size inside);

    DirectVst2Host& host;
    struct _XDisplay* display = nullptr;
    unsigned long topLevel = 0, editorParent = 0;
    bool open = false;
    Size asked;
    std::optional<Size> lastEditorWindowSize;
};

inline void PrintTo (const Vst2EmbeddingWindow::Size& size, std::ostream* out)
{
    *out << size.width << "x" << size.height;
}
