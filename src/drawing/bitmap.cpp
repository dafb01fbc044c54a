/*
 * Changes a bitmap's size or pixel ratio by putting a new image into the same member, so that the
 * canvas pointing at it stays valid.
 */
#include "drawing/bitmap.h"

#include "drawing/image_resize.h"

namespace {

QImage MakeImage(int width, int height, qreal ratio) {
  QImage image(qRound(width * ratio), qRound(height * ratio), QImage::Format_RGB555);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::white);
  return image;
}

}  // namespace

void TBitmap::SetSize(int width, int height) {
  if (width == Width() && height == Height()) {
    return;
  }
  image_ = WithSharedPixels(image_, MakeImage(width, height, DevicePixelRatio()));
  canvas_.ImageReplaced(width, height);
}

void TBitmap::SetDevicePixelRatio(qreal ratio) {
  if (ratio == ratio_) {
    return;
  }
  ratio_ = ratio;
  const int width = Width();
  const int height = Height();
  QImage resampled = MakeImage(width, height, ratio);
  // The copy needs the old image still behind canvas_; as the ratios differ, CopyRect resamples.
  // Only then may the new image take its place.
  TCanvas copy(&resampled);
  copy.ImageReplaced(width, height);
  copy.CopyRect(canvas_.ClipRect(), canvas_, canvas_.ClipRect());
  image_ = std::move(resampled);
  canvas_.ImageReplaced(width, height);
}
