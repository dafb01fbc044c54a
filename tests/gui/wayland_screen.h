#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "support/compositor_screen.h"

// What a Wayland compositor shows of the widget's area (CompositorScreenPixels); a
// failure of the test when it cannot be read.
inline QImage WaylandScreenPixels(QWidget* widget) {
  CompositorGrab grab = CompositorScreenPixels(widget);
  if (!grab.error.isEmpty()) {
    ADD_FAILURE() << grab.error.toStdString();
  }
  return grab.image;
}
