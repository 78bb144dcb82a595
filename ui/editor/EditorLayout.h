#pragma once

#include <juce_data_structures/juce_data_structures.h>
#include <juce_graphics/juce_graphics.h>

#include <optional>

// The editor's logical size and the rules that read the layout properties of
// the main tree. Every panel is laid out at the logical width and the editor
// scales the whole content with one transform; the window's height follows
// which section is expanded and whether the bottom panel is shown.
namespace EditorLayout
{
constexpr int baseWidth = 1142;
constexpr int baseHeight = 921; // every collapsible section collapsed, bottom panel shown

constexpr int sliderSectionExtra = 276; // LENGTH or VELOCITY expanded: 308 instead of 32
constexpr int holdSectionExtra = 212; // HOLD expanded: 244 instead of 32
constexpr int bottomPanelExtra = 161; // the bottom panel (153) and the gap above it (8)

constexpr float minimumScale = 0.4f; // the smallest stored scale the layout reads
constexpr float smallestResizeScale = 0.55f;
constexpr float largestResizeScale = 4.0f;
constexpr int workAreaMargin = 32; // kept free below the window on the display

// "A_h": 0 none, 1 LENGTH, 2 HOLD, 3 VELOCITY.
enum ExpandedSection
{
    noneExpanded = 0,
    lengthExpanded = 1,
    holdExpanded = 2,
    velocityExpanded = 3
};

// A layout property as the editor reads it: its text as an integer; missing or
// non-numeric text reads as 0.
int readFlag (const juce::var& value);

// The one rule for "A_g", used by the window height, the main panel's layout and
// the tooltip bar's toggle alike: hidden exactly when it reads as an integer
// other than 0. The toggle writes 0 or 1.
bool bottomPanelHidden (const juce::var& value);
bool bottomPanelHidden (const juce::ValueTree& mainTree);

// "A_h" as read; values other than 1..3 expand nothing.
int expandedSection (const juce::ValueTree& mainTree);

// The logical height for an expanded section and the bottom panel's state:
// 921, 1197, 1133, 760, 1036 or 972.
int logicalHeight (int expanded, bool bottomHidden);
int logicalHeight (const juce::ValueTree& mainTree);

// The scale the layout reads from the stored scale: at least minimumScale.
float openingScale (float storedScale);

// The window's height for its width: the logical height at the scale
// width / baseWidth (the scale the settings keep), truncated.
int heightForWidth (int width, int logicalHeight);

// The size a window opens at for a layout: the width of the stored scale kept
// to the scales the resize limits allow, and its height for the layout.
juce::Point<int> openingSize (float storedScale, int logicalHeight = baseHeight);

struct SizeLimits
{
    int minimumWidth, minimumHeight, maximumWidth, maximumHeight;
};

// 0.55 to 4 times the logical size, truncated.
SizeLimits resizeLimits (int logicalHeight);

// The tallest a window may be, in its own units, on a display whose work
// area has the given height when the host shows it at the given scale: the
// margin below it stays free. Nothing when the work area has no room.
std::optional<int> tallestFitting (int workAreaHeight, float hostScale);

// The tallest a window may grow to, in its own units, whose top lies so many
// pixels above the bottom of its display's work area when the host shows it
// at the given scale: its bottom, with the resize corner, stays on the
// display. A window already taller (its host put it low) keeps its height.
int tallestReachable (int roomBelowTop, float hostScale, int currentHeight);

// The width of a window whose height for the layout is at most maximumHeight:
// the given width when it fits, else the widest narrower one that does
// (the window keeps its shape). Nothing when no width fits.
std::optional<int> widthFitting (int width, int logicalHeight, int maximumHeight);

// The fixed aspect ratio that keeps a window of this size at exactly this size.
// Hosts work the height out of the width in single precision and round it up
// (JUCE's VST3 wrapper does): width / height in float can put that a hair
// above the height and give the window one row more than its content, so the
// ratio is taken up to the next float while it does.
double aspectRatioFor (int width, int height);

// The logical height of the content for a fixed aspect ratio of the window.
int contentHeightForAspect (double aspect);
} // namespace EditorLayout
