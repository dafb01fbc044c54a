#include "drawing/canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <utility>

#include <QFontMetrics>
#include <QPainter>

#include "drawing/bitmap.h"

namespace {

bool Is555(const QImage& image) {
  return image.format() == QImage::Format_RGB555;
}

// Row access from the image's base pointer and stride, taken when the accessor is
// made: QImage::scanLine checks for sharing on every call.
template <typename Pixel>
class Rows {
 public:
  explicit Rows(QImage& image) : base_(image.bits()), stride_(image.bytesPerLine()) {}
  Pixel* operator[](int y) const { return reinterpret_cast<Pixel*>(base_ + y * stride_); }

 private:
  uchar* base_;
  qsizetype stride_;
};

template <typename Pixel>
class ConstRows {
 public:
  explicit ConstRows(const QImage& image)
      : base_(image.constBits()), stride_(image.bytesPerLine()) {}
  const Pixel* operator[](int y) const {
    return reinterpret_cast<const Pixel*>(base_ + y * stride_);
  }

 private:
  const uchar* base_;
  qsizetype stride_;
};

// Every RGB555 value as Qt reads it back in 32 bits: one load per pixel where the
// widening per channel costs some twenty instructions, in the copies of the board
// onto the screen's surfaces.
const std::array<QRgb, 0x8000> kRgb555To32 = [] {
  std::array<QRgb, 0x8000> table{};
  for (std::size_t value = 0; value < table.size(); ++value) {
    table[value] = TColor::FromRgb555(static_cast<std::uint16_t>(value)).ToRgb32();
  }
  return table;
}();

// Copies a rectangle of pixels, `area` of the destination from the source with its
// origin moved by (dx, dy), between any two of the surface formats.
void CopyArea(const QImage& src, int dx, int dy, QImage& dst, const TRect& area) {
  const int width = area.Width();
  const bool from555 = Is555(src);
  const bool to555 = Is555(dst);
  for (int y = area.top; y < area.bottom; ++y) {
    const int sx = area.left - dx;
    const int sy = y - dy;
    if (from555 && to555) {
      std::memcpy(Rows<std::uint16_t>(dst)[y] + area.left, ConstRows<std::uint16_t>(src)[sy] + sx,
                  std::size_t(width) * 2);
    } else if (!from555 && !to555) {
      std::memcpy(Rows<QRgb>(dst)[y] + area.left, ConstRows<QRgb>(src)[sy] + sx,
                  std::size_t(width) * 4);
    } else if (from555) {
      const std::uint16_t* in = ConstRows<std::uint16_t>(src)[sy] + sx;
      QRgb* out = Rows<QRgb>(dst)[y] + area.left;
      for (int i = 0; i < width; ++i) {
        out[i] = kRgb555To32[in[i] & 0x7fff];
      }
    } else {
      const QRgb* in = ConstRows<QRgb>(src)[sy] + sx;
      std::uint16_t* out = Rows<std::uint16_t>(dst)[y] + area.left;
      for (int i = 0; i < width; ++i) {
        out[i] = TColor::FromRgb32(in[i]).ToRgb555();
      }
    }
  }
}

template <typename Pixel>
void FillArea(QImage& image, const TRect& area, Pixel value) {
  const Rows<Pixel> rows(image);
  for (int y = area.top; y < area.bottom; ++y) {
    std::fill_n(rows[y] + area.left, area.Width(), value);
  }
}

void Fill(QImage& image, const TRect& area, TColor colour) {
  if (Is555(image)) {
    FillArea(image, area, colour.ToRgb555());
  } else {
    FillArea(image, area, colour.ToRgb32());
  }
}

// Draws the bitmap's pixels over `area`, skipping those equal to `clear`.
template <typename Pixel, typename Convert>
void DrawMasked(const QImage& src, int x, int y, QImage& dst, const TRect& area,
                std::uint16_t clear, Convert convert) {
  const ConstRows<std::uint16_t> in(src);
  const Rows<Pixel> out(dst);
  for (int dy = area.top; dy < area.bottom; ++dy) {
    const std::uint16_t* from = in[dy - y] + (area.left - x);
    Pixel* to = out[dy] + area.left;
    for (int i = 0; i < area.Width(); ++i) {
      if (from[i] != clear) {
        to[i] = convert(from[i]);
      }
    }
  }
}

// DrawMasked between two RGB555 images, the step of a slide: four pixels at a time
// in a 64-bit word, the mask made by arithmetic, so that the letters' edges cost no
// mispredicted branches.
void DrawMasked555(const QImage& src, int x, int y, QImage& dst, const TRect& area,
                   std::uint16_t clear) {
  constexpr std::uint64_t kLow15 = 0x7fff7fff7fff7fffull;
  constexpr std::uint64_t kHigh = 0x8000800080008000ull;
  const std::uint64_t clear4 = clear * 0x0001000100010001ull;
  const ConstRows<std::uint16_t> in(src);
  const Rows<std::uint16_t> out(dst);
  const int width = area.Width();
  for (int dy = area.top; dy < area.bottom; ++dy) {
    const std::uint16_t* from = in[dy - y] + (area.left - x);
    std::uint16_t* to = out[dy] + area.left;
    int i = 0;
    for (; i + 4 <= width; i += 4) {
      std::uint64_t pixels;
      std::uint64_t under;
      std::memcpy(&pixels, from + i, sizeof pixels);
      std::memcpy(&under, to + i, sizeof under);
      // Per 16-bit lane: the top bit set where the pixel differs from `clear`.
      const std::uint64_t differs = pixels ^ clear4;
      const std::uint64_t drawn = (differs | ((differs & kLow15) + kLow15)) & kHigh;
      const std::uint64_t mask = (drawn >> 15) * 0xffff;
      const std::uint64_t result = (under & ~mask) | (pixels & mask);
      std::memcpy(to + i, &result, sizeof result);
    }
    for (; i < width; ++i) {
      if (from[i] != clear) {
        to[i] = from[i];
      }
    }
  }
}

TColor ReadPixel(const QImage& image, int x, int y) {
  return Is555(image) ? TColor::FromRgb555(ConstRows<std::uint16_t>(image)[y][x])
                      : TColor::FromRgb32(ConstRows<QRgb>(image)[y][x]);
}

// The logical pixel whose device pixels D(v) .. D(v + 1) - 1 hold device pixel p.
int LogicalOf(int p, qreal ratio) {
  return static_cast<int>(std::ceil((p + 0.5) / ratio)) - 1;
}

// Between images of different device pixel ratios, as after the window moved to a
// screen of another scale: each pixel of `area` of the destination takes the colour
// of the source's logical pixel that it lies in (that pixel's first device pixel),
// the source's origin lying at logical (x, y); never smoothed. With `clear`, source
// pixels of that RGB555 value are left undrawn.
void Resample(const QImage& src, int x, int y, QImage& dst, const TRect& area,
              const std::uint16_t* clear) {
  const qreal from = src.devicePixelRatio();
  const qreal to = dst.devicePixelRatio();
  for (int dy = area.top; dy < area.bottom; ++dy) {
    const int sy = qRound((LogicalOf(dy, to) - y) * from);
    if (sy < 0 || sy >= src.height()) {
      continue;
    }
    for (int dx = area.left; dx < area.right; ++dx) {
      const int sx = qRound((LogicalOf(dx, to) - x) * from);
      if (sx < 0 || sx >= src.width()) {
        continue;
      }
      if (clear != nullptr && ConstRows<std::uint16_t>(src)[sy][sx] == *clear) {
        continue;
      }
      Fill(dst, {dx, dy, dx + 1, dy + 1}, ReadPixel(src, sx, sy));
    }
  }
}

}  // namespace

int TCanvas::Width() const {
  return image_->size() == sizedFor_ ? width_
                                     : qRound(image_->width() / image_->devicePixelRatio());
}

int TCanvas::Height() const {
  return image_->size() == sizedFor_ ? height_
                                     : qRound(image_->height() / image_->devicePixelRatio());
}

void TCanvas::ImageReplaced(int width, int height) {
  width_ = width;
  height_ = height;
  sizedFor_ = image_->size();
}

int TCanvas::ToDevice(int v) const {
  const qreal ratio = image_->devicePixelRatio();
  return ratio == 1 ? v : qRound(v * ratio);
}

TRect TCanvas::ToDevice(const TRect& rect) const {
  return {ToDevice(rect.left), ToDevice(rect.top), ToDevice(rect.right), ToDevice(rect.bottom)};
}

TRect TCanvas::ToLogical(const TRect& device) const {
  const qreal ratio = image_->devicePixelRatio();
  if (ratio == 1) {
    return device;
  }
  auto down = [ratio](int v) { return static_cast<int>(std::floor(v / ratio)); };
  auto up = [ratio](int v) { return static_cast<int>(std::ceil(v / ratio)); };
  return {down(device.left), down(device.top), up(device.right), up(device.bottom)};
}

int TCanvas::LineWidth() const {
  return std::max(1, qRound(image_->devicePixelRatio()));
}

void TCanvas::Changed(const TRect& device) {
  if (changed_ && !device.IsEmpty()) {
    changed_(ToLogical(device).Intersected(ClipRect()));
  }
}

void TCanvas::FillDevice(const TRect& device, TColor color) {
  const TRect area = device.Intersected(DeviceBounds());
  if (area.IsEmpty()) {
    return;
  }
  Fill(*image_, area, color);
  Changed(area);
}

void TCanvas::FillRect(const TRect& rect) {
  FillDevice(ToDevice(rect.Intersected(ClipRect())), brush.color);
}

// One pixel of a slanted line: a square of the line's width.
void TCanvas::SetPixel(int x, int y, TColor color) {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) {
    return;
  }
  const TRect area =
      Bounds(ToDevice(x), ToDevice(y), LineWidth(), LineWidth()).Intersected(DeviceBounds());
  if (!area.IsEmpty()) {
    Fill(*image_, area, color);
  }
}

void TCanvas::MoveTo(int x, int y) {
  penX_ = x;
  penY_ = y;
}

void TCanvas::LineTo(int x, int y) {
  const int x0 = penX_;
  const int y0 = penY_;
  penX_ = x;
  penY_ = y;
  if (x0 == x || y0 == y) {
    // Straight lines, which are all the game draws, are thin rectangles that stop
    // one pixel short of the end point.
    // From the start towards the end, the end excluded: [from, to) or (to, from].
    auto span = [](int from, int to) {
      return to > from ? std::pair{from, to} : std::pair{to + 1, from + 1};
    };
    // On a scaled surface the line runs along D of its span and is LineWidth()
    // device pixels thick from D of its own pixel.
    const auto [top, bottom] = span(y0, y);
    const auto [left, right] = span(x0, x);
    const TRect line = x0 == x ? TRect{x, top, x + 1, bottom} : TRect{left, y, right, y + 1};
    const TRect area = line.Intersected(ClipRect());
    if (area.IsEmpty()) {
      return;
    }
    TRect device = ToDevice(area);
    if (x0 == x) {
      device.right = device.left + LineWidth();
    } else {
      device.bottom = device.top + LineWidth();
    }
    FillDevice(device, pen.color);
    return;
  }
  // Bresenham from the start up to the pixel before the end point.
  const int dx = std::abs(x - x0);
  const int dy = -std::abs(y - y0);
  const int sx = x0 < x ? 1 : -1;
  const int sy = y0 < y ? 1 : -1;
  int err = dx + dy;
  int cx = x0;
  int cy = y0;
  const TRect touched{std::min(x0, x), std::min(y0, y), std::max(x0, x) + 1, std::max(y0, y) + 1};
  while (cx != x || cy != y) {
    SetPixel(cx, cy, pen.color);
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
  TRect device = ToDevice(touched.Intersected(ClipRect()));
  if (DevicePixelRatio() != 1) {
    device.right += LineWidth();  // the squares of the last pixels
    device.bottom += LineWidth();
  }
  Changed(device.Intersected(DeviceBounds()));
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
    QPainter painter(image_);
    painter.setFont(qfont);
    painter.setPen(font.color.ToQColor());
    painter.drawText(QPoint(x, y + metrics.ascent()), text);
  }
  const QRect ink = metrics.boundingRect(text).translated(x, y + metrics.ascent());
  // At a device resolution of its own the outline may reach a device pixel further.
  const int margin = DevicePixelRatio() == 1 ? 0 : 1;
  const TRect drawn{std::min(cell.left, ink.left()) - margin,
                    std::min(cell.top, ink.top()) - margin,
                    std::max(cell.right, ink.right() + 1) + margin,
                    std::max(cell.bottom, ink.bottom() + 1) + margin};
  Changed(ToDevice(drawn.Intersected(ClipRect())));
}

void TCanvas::Draw(int x, int y, const TBitmap& bitmap) {
  const QImage& src = bitmap.Image();
  if (src.devicePixelRatio() != DevicePixelRatio()) {
    const TRect area =
        ToDevice(Bounds(x, y, bitmap.Width(), bitmap.Height())).Intersected(DeviceBounds());
    if (!area.IsEmpty()) {
      const std::uint16_t clear = bitmap.transparentColor.ToRgb555();
      Resample(src, x, y, *image_, area, bitmap.transparent ? &clear : nullptr);
      Changed(area);
    }
    return;
  }
  // The bitmap's own pixels, one to one, from D(x), D(y) on.
  x = ToDevice(x);
  y = ToDevice(y);
  const TRect area = Bounds(x, y, src.width(), src.height()).Intersected(DeviceBounds());
  if (area.IsEmpty()) {
    return;
  }
  if (!bitmap.transparent) {
    CopyArea(src, x, y, *image_, area);
  } else if (Is555(*image_)) {
    DrawMasked555(src, x, y, *image_, area, bitmap.transparentColor.ToRgb555());
  } else {
    DrawMasked<QRgb>(src, x, y, *image_, area, bitmap.transparentColor.ToRgb555(),
                     [](std::uint16_t pixel) { return TColor::FromRgb555(pixel).ToRgb32(); });
  }
  Changed(area);
}

void TCanvas::CopyRect(const TRect& dest, const TCanvas& source, const TRect& sourceRect) {
  if (dest.Width() != sourceRect.Width() || dest.Height() != sourceRect.Height()) {
    throw std::invalid_argument("CopyRect: the rectangles differ in size");
  }
  const int offsetX = dest.left - sourceRect.left;
  const int offsetY = dest.top - sourceRect.top;
  const TRect logical =
      dest.Intersected(ClipRect()).Intersected(source.ClipRect().Translated(offsetX, offsetY));
  if (logical.IsEmpty()) {
    return;
  }
  if (source.DevicePixelRatio() != DevicePixelRatio()) {
    const TRect area = ToDevice(logical).Intersected(DeviceBounds());
    Resample(&source == this ? source.Image().copy() : source.Image(), offsetX, offsetY, *image_,
             area, nullptr);
    Changed(area);
    return;
  }
  // Device pixels one to one, the source's D(left), D(top) on the destination's.
  const int deviceX = ToDevice(dest.left) - source.ToDevice(sourceRect.left);
  const int deviceY = ToDevice(dest.top) - source.ToDevice(sourceRect.top);
  const TRect area = ToDevice(logical)
                         .Intersected(DeviceBounds())
                         .Intersected(source.DeviceBounds().Translated(deviceX, deviceY));
  if (area.IsEmpty()) {
    return;
  }
  // A copy within one surface reads from a snapshot, so overlapping rectangles work.
  if (&source == this) {
    CopyArea(source.Image().copy(), deviceX, deviceY, *image_, area);
  } else {
    CopyArea(source.Image(), deviceX, deviceY, *image_, area);
  }
  Changed(area);
}

void TCanvas::FrameAround(const TRect& inner, int width) {
  const qreal ratio = DevicePixelRatio();
  const int thick = ratio == 1 ? width : std::max(1, static_cast<int>(std::floor(width * ratio)));
  const TRect in = ToDevice(inner);
  const TRect out{in.left - thick, in.top - thick, in.right + thick, in.bottom + thick};
  FillDevice({out.left, out.top, out.right, in.top}, pen.color);
  FillDevice({out.left, in.bottom, out.right, out.bottom}, pen.color);
  FillDevice({out.left, in.top, in.left, in.bottom}, pen.color);
  FillDevice({in.right, in.top, out.right, in.bottom}, pen.color);
}

TColor TCanvas::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) {
    throw std::out_of_range("Pixel outside the surface");
  }
  const int deviceX = std::min(ToDevice(x), image_->width() - 1);
  const int deviceY = std::min(ToDevice(y), image_->height() - 1);
  return ReadPixel(*image_, deviceX, deviceY);
}
