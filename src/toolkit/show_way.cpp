#include "toolkit/show_way.h"

ShowWay ChooseShowWay(const ShowConditions& c) {
  if (!c.shown) {
    return ShowWay::notShown;
  }
  if (c.insidePaint) {
    return ShowWay::afterThisPaint;
  }
  if (c.wayland) {
    return ShowWay::atNextFrame;
  }
  // The copy writes the surface's pixels into the backing store as they are: only at
  // ratio 1 does one surface pixel stand for one window pixel. On a scaled screen
  // Qt's own painter places them exactly, and a surface of a ratio the window no
  // longer has waits for the paint that makes it anew.
  const bool oneToOne = c.windowRatio == 1 && c.surfaceRatio == 1;
  const bool copyable = c.exposed && c.updatesEnabled && oneToOne && c.storeLikeSurface &&
                        c.regionPixels <= kMaxCopiedPixels && !c.hasChildWidgets &&
                        !c.coveredFromAbove;
  return copyable ? ShowWay::copyToWindow : ShowWay::repaint;
}
