#pragma once

#include <cstdint>
#include <functional>

#include <QImage>
#include <QString>

#include "drawing/color.h"
#include "drawing/font.h"
#include "drawing/rect.h"

class TBitmap;

struct TBrush {
  TColor color = clWhite;
  bool clear = false;  // text output leaves the background as it is
};

struct TPen {
  TColor color = clBlack;
};

// Drawing on one surface (a bitmap, the paint box, the form). Everything is clipped
// to the surface. Fills, lines, bitmap draws and copies write the pixels directly,
// so their geometry is exact: rectangles exclude their right column and bottom row,
// lines exclude their end point. Only text goes through QPainter.
//
// Coordinates are logical pixels. The image may hold more pixels than that: its
// device pixel ratio r says how many per logical pixel, as on a scaled screen. The
// logical edge v lies on device pixel edge D(v) = qRound(v * r), the rounding by
// which Qt places a widget, so rectangles tile without gaps and match the widgets'
// edges. A one-pixel line is qRound(r) device pixels wide (at least 1) wherever it
// lies, starting at D of its logical pixel. Nothing is ever smoothed: each device
// pixel is written whole. Text is drawn by QPainter at the device resolution.
//
// The surface's owner may ask to hear of every changed rectangle, which is how the
// screen surfaces show what is drawn on them at once. The rectangle is logical and
// covers every device pixel that changed.
class TCanvas {
 public:
  // The image must be Format_RGB555 or Format_RGB32 and outlive the canvas. Its
  // logical size is its pixel size over its device pixel ratio, rounded, unless its
  // owner said otherwise (ImageReplaced).
  explicit TCanvas(QImage* image) : image_(image) {}
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  TBrush brush;
  TPen pen;
  TFont font;

  int Width() const;
  int Height() const;
  TRect ClipRect() const { return {0, 0, Width(), Height()}; }
  qreal DevicePixelRatio() const { return image_->devicePixelRatio(); }

  void FillRect(const TRect& rect);
  void MoveTo(int x, int y);
  // A one-pixel line from the pen position up to, not including, (x, y); the pen
  // position becomes (x, y).
  void LineTo(int x, int y);
  // The top-left corner of the text cell at (x, y).
  void TextOut(int x, int y, const QString& text);
  // Leaves the bitmap's transparent pixels undrawn.
  void Draw(int x, int y, const TBitmap& bitmap);
  // Copies pixels one to one; both rectangles must have the same size.
  void CopyRect(const TRect& dest, const TCanvas& source, const TRect& sourceRect);
  // A frame `width` pixels wide in the pen colour right round `inner`, touching it:
  // the rectangle grown by `width` on every side, less `inner`. On a scaled surface
  // each of its four sides is the same whole number of device pixels, floor(width *
  // r) (at least 1), measured from inner's device edges, so it lies inside the
  // logical frame on every side whatever the fraction of r.
  void FrameAround(const TRect& inner, int width);

  // The colour at the logical pixel (its top-left device pixel).
  TColor Pixel(int x, int y) const;

  const QImage& Image() const { return *image_; }
  // For the image's owner after it put another image in its place: the logical size
  // that the new image stands for, exact where the rounding would not be (ratios
  // below 1).
  void ImageReplaced(int width, int height);
  void SetChangeHandler(std::function<void(const TRect&)> handler) {
    changed_ = std::move(handler);
  }

 private:
  // Logical to device pixels, and the logical rectangle that covers a device one.
  int ToDevice(int v) const;
  TRect ToDevice(const TRect& rect) const;
  TRect ToLogical(const TRect& device) const;
  int LineWidth() const;
  TRect DeviceBounds() const { return {0, 0, image_->width(), image_->height()}; }
  // Fills a rectangle of device pixels, clipped to the image, and reports it.
  void FillDevice(const TRect& device, TColor color);
  void SetPixel(int x, int y, TColor color);
  void Changed(const TRect& device);

  QImage* image_;
  // The owner's logical size, for as long as the image has the pixel size it had then.
  int width_ = -1;
  int height_ = -1;
  QSize sizedFor_;
  int penX_ = 0;
  int penY_ = 0;
  std::function<void(const TRect&)> changed_;
};
