/*
 * Resizes an off-screen bitmap by copying the shared pixels into a fresh image, white elsewhere.
 */
#include "toolkit/bitmap.h"

#include <algorithm>
#include <cstring>

void TBitmap::SetSize(int width, int height) {
  if (width == Width() && height == Height()) {
    return;
  }
  QImage resized(width, height, QImage::Format_RGB555);
  resized.fill(Qt::white);
  const int rows = std::min(height, Height());
  const auto bytes = static_cast<std::size_t>(std::min(width, Width())) * 2;
  for (int y = 0; y < rows; ++y) {
    std::memcpy(resized.scanLine(y), image_.constScanLine(y), bytes);
  }
  // Assigns into the same QImage object, because canvas_ holds its address.
  image_ = std::move(resized);
}
