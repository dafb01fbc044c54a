#include "toolkit/retained_surface.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include "toolkit/frame_pacer.h"
#include "toolkit/handler_guard.h"

namespace {

// Surfaces painting right now; Qt refuses a synchronous repaint while any widget of
// the window is being painted.
int surfacesPainting = 0;
// Our synchronous repaints in progress. Qt paints all that is pending in the window
// with them, system requests included; the game's paint handlers must not run then,
// in the middle of whatever drawing asked for the flush, so those requests are
// handed back to the message loop.
int flushing = 0;

}  // namespace

TRetainedSurface::TRetainedSurface(QWidget* widget, int width, int height, TColor background)
    : widget_(widget), background_(background), image_(width, height, QImage::Format_RGB32) {
  image_.fill(background.ToQColor());
  canvas_.SetChangeHandler([this](const TRect& rect) { Flush(rect); });
}

TRetainedSurface::~TRetainedSurface() {
  if (pacer_ != nullptr) {
    pacer_->Cancel(this);
  }
}

void TRetainedSurface::Resize(int width, int height) {
  if (width == image_.width() && height == image_.height()) {
    return;
  }
  QImage resized(width, height, QImage::Format_RGB32);
  resized.fill(background_.ToQColor());
  const int rows = std::min(height, image_.height());
  const auto bytes = static_cast<std::size_t>(std::min(width, image_.width())) * 4;
  for (int y = 0; y < rows; ++y) {
    std::memcpy(resized.scanLine(y), image_.constScanLine(y), bytes);
  }
  image_ = std::move(resized);
}

void TRetainedSurface::Flush(const TRect& rect) {
  if (!widget_->isVisible()) {
    return;  // the first show paints all of it
  }
  QRegion region(rect.ToQRect());
  if (surfacesPainting > 0) {
    // A paint of this widget shows its own region after the handler; the rest comes
    // later.
    if (painting_ != nullptr) {
      region -= *painting_;
    }
    if (!region.isEmpty()) {
      requested_ += region;
      widget_->update(region);
    }
    return;
  }
  if (TFramePacer* pacer = TFramePacer::For(widget_)) {
    // Wayland: shown at the compositor's next frame, with whatever else is drawn
    // until then. A system paint meanwhile is still one, and runs the handler.
    deferred_ += region;
    pacer_ = pacer;
    pacer->Request(this, [this] { Repaint(std::exchange(deferred_, QRegion())); });
    return;
  }
  Repaint(region);
}

void TRetainedSurface::ShowDeferred() {
  if (deferred_.isEmpty() || surfacesPainting > 0) {
    return;
  }
  if (pacer_ != nullptr) {
    pacer_->Cancel(this);
  }
  Repaint(std::exchange(deferred_, QRegion()));
}

void TRetainedSurface::Repaint(const QRegion& region) {
  requested_ += region;
  ++flushing;
  widget_->repaint(region);
  --flushing;
  requested_ -= region;
}

void TRetainedSurface::Paint(QPaintEvent* event, const std::function<void()>& handler) {
  const QRegion region = event->region();
  const QRegion system = region - requested_;
  requested_ -= region;
  if (!system.isEmpty() && handler && flushing > 0) {
    widget_->update(system);  // inside a paint Qt posts it for later
  } else if (!system.isEmpty() && handler) {
    const TPaintScope scope;
    painting_ = &region;
    ++surfacesPainting;
    RunHandler(handler);
    --surfacesPainting;
    painting_ = nullptr;
  }
  QPainter painter(widget_);
  for (const QRect& rect : region) {
    painter.drawImage(rect, image_, rect);
  }
}
