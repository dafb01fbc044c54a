#include "toolkit/retained_surface.h"

#include <utility>

#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <QWindow>

#include "drawing/image_resize.h"
#include "toolkit/handler_guard.h"
#include "toolkit/paint_scope.h"

namespace {

// Our synchronous repaints in progress. Qt paints all that is pending in the window
// with them, system requests included; the game's paint handlers must not run then,
// in the middle of whatever drawing asked for the repaint, so those requests are
// handed back to the message loop.
int repaintsUnderWay = 0;

}  // namespace

RetainedSurface::RetainedSurface(QWidget* widget, int width, int height, TColor background)
    : widget_(widget),
      background_(background),
      ratio_(widget->devicePixelRatioF()),
      image_(MakeImage(width, height, ratio_)) {
  canvas_.ImageReplaced(width, height);
  canvas_.SetChangeHandler([this](const TRect& rect) { ShowChange(rect); });
}

QImage RetainedSurface::MakeImage(int width, int height, qreal ratio) const {
  QImage image(qRound(width * ratio), qRound(height * ratio), QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(background_.ToQColor());
  return image;
}

RetainedSurface::~RetainedSurface() {
  if (pacer_ != nullptr) {
    pacer_->Cancel(this);
  }
}

void RetainedSurface::Resize(int width, int height) {
  if (width == canvas_.Width() && height == canvas_.Height()) {
    return;
  }
  image_ = WithSharedPixels(image_, MakeImage(width, height, ratio_));
  canvas_.ImageReplaced(width, height);
}

void RetainedSurface::ShowChange(const TRect& rect) {
  if (!widget_->isVisible()) {
    return;  // its first show paints all of it
  }
  QRegion region(rect.ToQRect());
  if (InsidePaint()) {
    // Qt refuses a synchronous repaint inside a paint. A paint of this widget shows its
    // own region after the handler; the rest comes with an update after it.
    region -= painting_;
    if (!region.isEmpty()) {
      requested_ += region;
      widget_->update(region);
    }
    return;
  }
  if (FramePacer* pacer = Pacer()) {
    GatherForNextFrame(*pacer, region);
    return;
  }
  Repaint(region);
}

FramePacer* RetainedSurface::Pacer() {
  QWindow* window = widget_->window()->windowHandle();
  if (window != pacedWindow_) {
    if (pacer_ != nullptr) {
      pacer_->Cancel(this);  // what waits there is asked for again from the new one
    }
    pacedWindow_ = window;
    pacer_ = FramePacer::For(widget_);
  }
  return pacer_;
}

void RetainedSurface::GatherForNextFrame(FramePacer& pacer, const QRegion& region) {
  // Shown at the compositor's next frame, with whatever else is drawn until then, or
  // with a paint of Qt's own before it. A system paint meanwhile is still one, and
  // runs the handler.
  deferred_ += region;
  pacer.Request(this);
}

void RetainedSurface::ShowAtFrame() {
  Repaint(std::exchange(deferred_, QRegion()));
}

void RetainedSurface::JoinQtPaint() {
  widget_->update(std::exchange(deferred_, QRegion()));
}

void RetainedSurface::ShowWaiting() {
  if (deferred_.isEmpty() || InsidePaint()) {
    return;
  }
  if (pacer_ != nullptr) {
    pacer_->Cancel(this);
  }
  Repaint(std::exchange(deferred_, QRegion()));
}

void RetainedSurface::Repaint(const QRegion& region) {
  requested_ += region;
  ++repaintsUnderWay;
  widget_->repaint(region);
  --repaintsUnderWay;
  requested_ -= region;
}

bool RetainedSurface::FollowRatio() {
  if (widget_->devicePixelRatioF() == ratio_) {
    return false;
  }
  // Moved to a screen of another scale: a surface at the new resolution, drawn anew
  // by the paint handler, after the owner has made its images at that resolution too.
  const int width = canvas_.Width();
  const int height = canvas_.Height();
  ratio_ = widget_->devicePixelRatioF();
  image_ = MakeImage(width, height, ratio_);
  canvas_.ImageReplaced(width, height);
  if (ratioChanged_) {
    const PaintScope scope;
    RunHandler(ratioChanged_);
  }
  return true;
}

void RetainedSurface::RunPaintHandler(const QRegion& region, const QRegion& system,
                                      const std::function<void()>& handler) {
  if (repaintsUnderWay > 0) {
    widget_->update(system);  // inside a paint Qt posts it for later
    return;
  }
  const PaintScope scope;
  const QRegion outer = std::exchange(painting_, region);
  RunHandler(handler);
  painting_ = outer;
}

void RetainedSurface::Paint(QPaintEvent* event, const std::function<void()>& handler) {
  const QRegion& region = event->region();
  QRegion system = region - requested_;
  requested_ -= region;
  if (FollowRatio()) {
    system = widget_->rect();
  }
  if (!system.isEmpty() && handler) {
    RunPaintHandler(region, system, handler);
  }
  QPainter painter(widget_);
  DrawInto(painter, region);
}

void RetainedSurface::DrawInto(QPainter& painter, const QRegion& region) const {
  const QTransform device = painter.deviceTransform();
  if (device.type() <= QTransform::TxTranslate) {
    for (const QRect& rect : region) {
      painter.drawImage(rect, image_, rect);
    }
    return;
  }
  // A scaled screen: the image's pixels one to one onto the device pixels from the
  // widget's first one, where Qt's rounding puts the widget's clip.
  const QPoint origin(qRound(device.dx()), qRound(device.dy()));
  painter.setWorldTransform(QTransform::fromTranslate(origin.x(), origin.y()) * device.inverted());
  const QRect pixels = image_.rect();
  for (const QRect& rect : region) {
    // The device pixels of the rectangle and one more round it; the clip trims them.
    const QRect onScreen = device.mapRect(QRectF(rect)).toAlignedRect().adjusted(-1, -1, 1, 1);
    const QRect part = onScreen.translated(-origin) & pixels;
    painter.drawImage(QRectF(part), image_, QRectF(part));
  }
}
