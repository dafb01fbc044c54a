#pragma once

#include <QImage>

#include "toolkit/canvas.h"
#include "toolkit/color.h"

// An off-screen image with 15 bits per pixel (5 per channel) and an optional
// transparent colour that drawing it onto another surface leaves undrawn.
class TBitmap {
 public:
  TBitmap() = default;
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }
  // Keeps the object and its canvas; the pixels that both sizes share are kept.
  void SetSize(int width, int height);

  bool transparent = false;
  TColor transparentColor = clWhite;

  TCanvas& Canvas() { return canvas_; }
  const TCanvas& Canvas() const { return canvas_; }
  const QImage& Image() const { return image_; }

 private:
  QImage image_{0, 0, QImage::Format_RGB555};
  TCanvas canvas_{&image_};
};
