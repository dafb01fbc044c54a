/*
 * Draws fills, lines, text, bitmaps and copies straight into a QImage of 15 or 32 bits per pixel.
 * Fills, bitmap draws and copies first cut their rectangle to the surface and then loop over rows
 * without further checks; lines check each pixel, and text leaves clipping to QPainter. The row
 * helpers hide the pixel format, and CopyRow converts when source and target differ. Once its
 * pixels are written, a drawing method passes the touched rectangle to Changed, which tells the
 * surface's owner.
 */
#include "toolkit/canvas.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include <QFontMetrics>
#include <QPainter>

#include "toolkit/bitmap.h"

namespace {

// Whatever is not RGB555 is treated as 32-bit, so an image of a third format would be walked with
// the wrong pixel size.
bool Is555(const QImage& image) {
  return image.format() == QImage::Format_RGB555;
}

// For writing: scanLine detaches an image whose data is shared, so a QImage copied earlier from
// Image() keeps its old pixels.
std::uint16_t* Row555(QImage& image, int y) {
  return reinterpret_cast<std::uint16_t*>(image.scanLine(y));
}
const std::uint16_t* Row555(const QImage& image, int y) {
  return reinterpret_cast<const std::uint16_t*>(image.constScanLine(y));
}
QRgb* Row32(QImage& image, int y) {
  return reinterpret_cast<QRgb*>(image.scanLine(y));
}
const QRgb* Row32(const QImage& image, int y) {
  return reinterpret_cast<const QRgb*>(image.constScanLine(y));
}

// Copies `width` pixels of one row between any two of the two surface formats.
void CopyRow(const QImage& src, int sx, int sy, QImage& dst, int dx, int dy, int width) {
  // Nothing is checked here: Draw and CopyRect pass spans already clipped to both surfaces. memcpy
  // also needs spans that do not overlap, which CopyRect ensures with its snapshot.
  const bool from555 = Is555(src);
  const bool to555 = Is555(dst);
  if (from555 && to555) {
    std::memcpy(Row555(dst, dy) + dx, Row555(src, sy) + sx, std::size_t(width) * 2);
  } else if (!from555 && !to555) {
    std::memcpy(Row32(dst, dy) + dx, Row32(src, sy) + sx, std::size_t(width) * 4);
  } else if (from555) {
    const std::uint16_t* in = Row555(src, sy) + sx;
    QRgb* out = Row32(dst, dy) + dx;
    for (int i = 0; i < width; ++i) {
      out[i] = TColor::FromRgb555(in[i]).ToRgb32();
    }
  } else {
    const QRgb* in = Row32(src, sy) + sx;
    std::uint16_t* out = Row555(dst, dy) + dx;
    for (int i = 0; i < width; ++i) {
      out[i] = TColor::FromRgb32(in[i]).ToRgb555();
    }
  }
}

}  // namespace

// The handler is optional, and it is not called for drawing that was clipped away entirely.
void TCanvas::Changed(const TRect& rect) {
  if (changed_ && !rect.IsEmpty()) {
    changed_(rect);
  }
}

void TCanvas::FillRect(const TRect& rect) {
  const TRect area = rect.Intersected(ClipRect());
  if (area.IsEmpty()) {
    return;
  }
  if (Is555(*image_)) {
    const std::uint16_t value = brush.color.ToRgb555();
    for (int y = area.top; y < area.bottom; ++y) {
      std::fill_n(Row555(*image_, y) + area.left, area.Width(), value);
    }
  } else {
    const QRgb value = brush.color.ToRgb32();
    for (int y = area.top; y < area.bottom; ++y) {
      std::fill_n(Row32(*image_, y) + area.left, area.Width(), value);
    }
  }
  Changed(area);
}

// Does not call Changed; LineTo reports once for the whole line instead of once per pixel.
void TCanvas::SetPixel(int x, int y, TColor color) {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) {
    return;
  }
  if (Is555(*image_)) {
    Row555(*image_, y)[x] = color.ToRgb555();
  } else {
    Row32(*image_, y)[x] = color.ToRgb32();
  }
}

void TCanvas::MoveTo(int x, int y) {
  penX_ = x;
  penY_ = y;
}

void TCanvas::LineTo(int x, int y) {
  // The start is saved before the pen moves, so the next LineTo continues from this end point even
  // when the line lies outside the surface.
  const int x0 = penX_;
  const int y0 = penY_;
  penX_ = x;
  penY_ = y;
  // Bresenham from the start up to the pixel before the end point.
  const int dx = std::abs(x - x0);
  const int dy = -std::abs(y - y0);
  const int sx = x0 < x ? 1 : -1;
  const int sy = y0 < y ? 1 : -1;
  int err = dx + dy;
  int cx = x0;
  int cy = y0;
  // Starts empty, so a line of length zero draws nothing and reports nothing.
  TRect touched{x0, y0, x0, y0};
  while (cx != x || cy != y) {
    SetPixel(cx, cy, pen.color);
    touched = {std::min(touched.left, cx), std::min(touched.top, cy),
               std::max(touched.right, cx + 1), std::max(touched.bottom, cy + 1)};
    // From (0,0) to (3,1), dx is 3, dy is -1 and err starts at 2. The doubled errors 4, 2 and 6
    // step right, right and down, then right, so (0,0), (1,0) and (2,1) are drawn and the touched
    // rectangle ends as 0, 0, 3, 2.
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      cx += sx;
    }
    if (e2 <= dx) {
      err += dx;
      cy += sy;
    }
  }
  Changed(touched.Intersected(ClipRect()));
}

void TCanvas::TextOut(int x, int y, const QString& text) {
  const QFont qfont = FontForCellHeight(font.name, font.height, font.bold);
  const QFontMetrics metrics(qfont);
  const TRect cell{x, y, x + metrics.horizontalAdvance(text),
                   y + metrics.ascent() + metrics.descent()};
  if (!brush.clear) {
    FillRect(cell);
  }
  {
    // The painter's block ends before Changed is called, so a handler finds the text finished and
    // no painter active on the image.
    QPainter painter(image_);
    painter.setFont(qfont);
    painter.setPen(font.color.ToQColor());
    // drawText takes the baseline, not the top: with y = 10 and an ascent of 12 it is at 22.
    painter.drawText(QPoint(x, y + metrics.ascent()), text);
  }
  const QRect ink = metrics.boundingRect(text).translated(x, y + metrics.ascent());
  // Glyphs may reach outside their cell, so the report covers cell and ink together. QRect's right
  // and bottom are inclusive, hence the + 1.
  const TRect drawn{std::min(cell.left, ink.left()), std::min(cell.top, ink.top()),
                    std::max(cell.right, ink.right() + 1), std::max(cell.bottom, ink.bottom() + 1)};
  Changed(drawn.Intersected(ClipRect()));
}

void TCanvas::Draw(int x, int y, const TBitmap& bitmap) {
  const QImage& src = bitmap.Image();
  const TRect area = Bounds(x, y, src.width(), src.height()).Intersected(ClipRect());
  if (area.IsEmpty()) {
    return;
  }
  if (!bitmap.transparent) {
    for (int dy = area.top; dy < area.bottom; ++dy) {
      // Clipping on the left skips source columns: with x = -3, area.left is 0 and reading starts
      // at column 3.
      CopyRow(src, area.left - x, dy - y, *image_, area.left, dy, area.Width());
    }
    Changed(area);
    return;
  }
  // Compared in the bitmap's own 15-bit form, so the test is made on the stored pixels before any
  // conversion to the target's format.
  const std::uint16_t clear = bitmap.transparentColor.ToRgb555();
  const bool to555 = Is555(*image_);
  for (int dy = area.top; dy < area.bottom; ++dy) {
    const std::uint16_t* in = Row555(src, dy - y) + (area.left - x);
    if (to555) {
      std::uint16_t* out = Row555(*image_, dy) + area.left;
      for (int i = 0; i < area.Width(); ++i) {
        if (in[i] != clear) {
          out[i] = in[i];
        }
      }
    } else {
      QRgb* out = Row32(*image_, dy) + area.left;
      for (int i = 0; i < area.Width(); ++i) {
        if (in[i] != clear) {
          out[i] = TColor::FromRgb555(in[i]).ToRgb32();
        }
      }
    }
  }
  Changed(area);
}

void TCanvas::CopyRect(const TRect& dest, const TCanvas& source, const TRect& sourceRect) {
  if (dest.Width() != sourceRect.Width() || dest.Height() != sourceRect.Height()) {
    throw std::invalid_argument("CopyRect: the rectangles differ in size");
  }
  // Moves source coordinates onto the target so that both limits apply at once. Copying columns 20
  // to 40 of a 30-wide source to 100 gives an offset of 80; the source then spans 80 to 110, and
  // only columns 100 to 110 are written.
  const int offsetX = dest.left - sourceRect.left;
  const int offsetY = dest.top - sourceRect.top;
  const TRect area =
      dest.Intersected(ClipRect()).Intersected(source.ClipRect().Translated(offsetX, offsetY));
  if (area.IsEmpty()) {
    return;
  }
  // A copy within one surface reads from a snapshot, so overlapping rectangles work.
  const QImage snapshot = &source == this ? source.Image().copy() : QImage();
  const QImage& src = &source == this ? snapshot : source.Image();
  for (int y = area.top; y < area.bottom; ++y) {
    CopyRow(src, area.left - offsetX, y - offsetY, *image_, area.left, y, area.Width());
  }
  Changed(area);
}

TColor TCanvas::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) {
    throw std::out_of_range("Pixel outside the surface");
  }
  // image_ points to a non-const image even in this const method; the const reference selects the
  // row helpers that read without detaching.
  const QImage& image = *image_;
  return Is555(image) ? TColor::FromRgb555(Row555(image, y)[x])
                      : TColor::FromRgb32(Row32(image, y)[x]);
}
