/*
 * Carries the overlapping top-left pixels of an old image into a resized one.
 */
#include "drawing/image_resize.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

QImage WithSharedPixels(const QImage& old, QImage resized) {
  const int rows = std::min(resized.height(), old.height());
  const auto bytes = static_cast<std::size_t>(std::min(resized.width(), old.width())) *
                     static_cast<std::size_t>(resized.depth() / 8);
  // Copied row by row because images of different widths can have different scan line lengths.
  for (int y = 0; y < rows; ++y) {
    std::memcpy(resized.scanLine(y), old.constScanLine(y), bytes);
  }
  return resized;
}
