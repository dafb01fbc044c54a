/*
 * Half-open integer rectangles: with right and bottom exclusive, sizes are plain differences and
 * neighbours can share an edge value without overlapping.
 */
#pragma once

#include <algorithm>

#include <QRect>

// A rectangle of pixels: left <= x < right, top <= y < bottom.
struct TRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  friend constexpr bool operator==(const TRect&, const TRect&) = default;

  constexpr int Width() const { return right - left; }
  constexpr int Height() const { return bottom - top; }
  constexpr bool IsEmpty() const { return right <= left || bottom <= top; }

  // Disjoint input gives inverted edges that IsEmpty() reports: 0..2 with 5..8 yields left 5,
  // right 2 and a Width() of -3.
  constexpr TRect Intersected(const TRect& other) const {
    return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom)};
  }
  constexpr TRect Translated(int dx, int dy) const {
    return {left + dx, top + dy, right + dx, bottom + dy};
  }
  QRect ToQRect() const { return QRect(left, top, Width(), Height()); }
};

inline constexpr TRect Bounds(int left, int top, int width, int height) {
  return {left, top, left + width, top + height};
}
