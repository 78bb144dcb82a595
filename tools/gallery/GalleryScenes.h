#pragma once

#include "GalleryBoard.h"

#include <memory>
#include <vector>

// Every look of the widget kit in every state it distinguishes, one board per
// family. Build them with the shared base look installed as the default look
// (DefaultLookScope), since fonts find their typefaces through it.
std::vector<std::unique_ptr<GalleryBoard>> buildGalleryBoards();

// Renders a board with the software renderer at a scale.
juce::Image renderBoard (GalleryBoard& board, float scale);
