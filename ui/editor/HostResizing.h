#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Whether the editor lets a host resize its window. Two hosts mishandle a
// resizable plug-in window. FL Studio is one. Ardour is the other: it never
// lets such a window become smaller than the size it opened at, and it hands
// every size of its window back to the editor unchecked, so the window cannot
// follow the editor's own changes of size (a section expanded, the bottom
// panel hidden, the resize corner). Told that the window is not resizable,
// Ardour sizes it to whatever the editor asks for. The editor's resize corner
// is there in any host.
namespace HostResizing
{
bool hostMayResize (juce::PluginHostType::HostType host);
bool currentHostMayResize();
} // namespace HostResizing
