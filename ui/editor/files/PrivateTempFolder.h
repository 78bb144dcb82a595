#pragma once

#include <juce_core/juce_core.h>

// A folder of this user's own inside a folder that other users share (the
// system's temporary folder on Linux and macOS): made with access for its
// owner only, and refused when what stands at its name is anything else — a
// symbolic link, another user's folder, a file — so a file written into it can
// be neither read, replaced nor redirected by anyone else.
namespace PrivateTempFolder
{
// The folder `name` inside `parent`, made when missing; an own folder that
// others can reach is closed to them. Returns an empty File when the folder
// cannot be made safe.
juce::File obtain (const juce::File& parent, const juce::String& name);

// This user's folder for exported files inside the system's temporary folder.
juce::File forExports();
} // namespace PrivateTempFolder
