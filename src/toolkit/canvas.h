#pragma once

#include <cstdint>
#include <functional>

#include <QImage>
#include <QString>

#include "toolkit/color.h"
#include "toolkit/font.h"
#include "toolkit/rect.h"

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
// The surface's owner may ask to hear of every changed rectangle, which is how the
// screen surfaces show what is drawn on them at once.
class TCanvas {
 public:
  // The image must be Format_RGB555 or Format_RGB32 and outlive the canvas.
  explicit TCanvas(QImage* image) : image_(image) {}
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  TBrush brush;
  TPen pen;
  TFont font;

  int Width() const { return image_->width(); }
  int Height() const { return image_->height(); }
  TRect ClipRect() const { return {0, 0, Width(), Height()}; }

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

  TColor Pixel(int x, int y) const;

  const QImage& Image() const { return *image_; }
  void SetChangeHandler(std::function<void(const TRect&)> handler) {
    changed_ = std::move(handler);
  }

 private:
  void Changed(const TRect& rect);
  void SetPixel(int x, int y, TColor color);

  QImage* image_;
  int penX_ = 0;
  int penY_ = 0;
  std::function<void(const TRect&)> changed_;
};
