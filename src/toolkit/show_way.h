#pragma once

#include <cstdint>

// How a drawing on a retained surface reaches the screen. Every way but one is Qt's
// own; the copy into the backing store is ours, and it is exact only where the
// surface's pixels and the backing store's are alike one to one, which is why it is
// chosen here, from all its conditions at once, and nowhere else.
enum class ShowWay : std::uint8_t {
  // The window is not shown: its first show paints all of it.
  notShown,
  // Inside a paint Qt refuses a synchronous repaint: an update for after it.
  afterThisPaint,
  // Wayland: gathered for the compositor's next frame (FramePacer).
  atNextFrame,
  // Copied into the window's backing store and sent to the window system, without a
  // paint event: the animation's strips, where that copy is exact.
  copyToWindow,
  // Qt's synchronous repaint of the region.
  repaint,
};

// What the choice depends on, read off the widget, its window and the region.
struct ShowConditions {
  bool shown = false;             // the widget is visible
  bool insidePaint = false;       // a paint handler is running
  bool wayland = false;           // the window's drawing is paced by the compositor
  bool exposed = false;           // the window is exposed and has its backing store
  bool updatesEnabled = false;    // the widget takes updates
  double windowRatio = 1;         // the window's device pixel ratio
  double surfaceRatio = 1;        // the ratio the surface's image was made at
  bool storeLikeSurface = false;  // the backing store is an image of the surface's layout
  long long regionPixels = 0;     // the region's area in logical pixels
  bool hasChildWidgets = false;   // the widget has children that the copy would paint over
  bool coveredFromAbove = false;  // a widget stacked above covers part of the region
};

// Regions up to this size may be copied: the strips of a slide and single cells.
// Anything larger (a whole board) is rare and takes Qt's ordinary repaint.
inline constexpr long long kMaxCopiedPixels = 16LL * 1024;

ShowWay ChooseShowWay(const ShowConditions& conditions);
