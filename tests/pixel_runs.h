#pragma once

#include <QImage>
#include <QTransform>

#include <utility>
#include <vector>

#include "drawing/color.h"

// Runs of one colour along a row of device pixels, for tests that measure the width
// of lines and frames on scaled surfaces.

// A run: [begin, end) of device pixels.
using Span = std::pair<int, int>;

// The runs of `colour` in row y, between x = from and x = to (exclusive).
inline std::vector<Span> RunsInRow(const QImage& image, int y, TColor colour, int from = 0,
                                   int to = -1) {
  std::vector<Span> runs;
  for (int x = from; x < (to < 0 ? image.width() : to); ++x) {
    if (TColor::FromRgb32(image.pixel(x, y)) != colour) {
      continue;
    }
    if (runs.empty() || runs.back().second != x) {
      runs.push_back({x, x + 1});
    } else {
      ++runs.back().second;
    }
  }
  return runs;
}

// The image turned so that its columns are rows.
inline QImage Transposed(const QImage& image) {
  return image.transformed(QTransform(0, 1, 1, 0, 0, 0));
}
