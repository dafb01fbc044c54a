#pragma once

#include <QImage>

#include "drawing/canvas.h"
#include "drawing/color.h"

// An off-screen image with 15 bits per pixel (5 per channel) and an optional
// transparent colour that drawing it onto another surface leaves undrawn.
//
// Its size is in logical pixels. At a device pixel ratio r above 1 it holds
// qRound(size * r) pixels, so that what is drawn on it has a scaled screen's full
// resolution; its canvas takes logical coordinates all the same (see TCanvas).
class TBitmap {
 public:
  TBitmap() = default;
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  int Width() const { return canvas_.Width(); }
  int Height() const { return canvas_.Height(); }
  // Keeps the object and its canvas; the pixels that both sizes share are kept.
  void SetSize(int width, int height);
  qreal DevicePixelRatio() const { return ratio_; }
  // Keeps the size and the picture, resampled to the new pixels without smoothing.
  void SetDevicePixelRatio(qreal ratio);

  bool transparent = false;
  TColor transparentColor = clWhite;

  TCanvas& Canvas() { return canvas_; }
  const TCanvas& Canvas() const { return canvas_; }
  // Its pixels, device pixel ratio included.
  const QImage& Image() const { return image_; }

 private:
  QImage image_{0, 0, QImage::Format_RGB555};
  TCanvas canvas_{&image_};
  qreal ratio_ = 1;  // kept here too: an empty image has none
};
