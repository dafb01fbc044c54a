#pragma once

#include <QImage>

// A surface resized keeps what both sizes share: `resized`, a new image of the same
// format as `old`, with the pixels of its top-left part that `old` also has copied
// over from it; the rest stays as `resized` came.
QImage WithSharedPixels(const QImage& old, QImage resized);
