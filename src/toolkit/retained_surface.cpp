#include "toolkit/retained_surface.h"

#include <cstddef>
#include <cstring>
#include <utility>

#include <QBackingStore>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "drawing/image_resize.h"
#include "toolkit/frame_pacer.h"
#include "toolkit/handler_guard.h"
#include "toolkit/paint_scope.h"
#include "toolkit/show_way.h"

namespace {

// Our synchronous repaints in progress. Qt paints all that is pending in the window
// with them, system requests included; the game's paint handlers must not run then,
// in the middle of whatever drawing asked for the repaint, so those requests are
// handed back to the message loop.
int repaintsUnderWay = 0;

// Whether a widget stacked above the widget, or above one of its parents, covers part
// of the region (the widget's coordinates); only Qt's repaint draws those again on top.
bool CoveredFromAbove(const QWidget* widget, const QRegion& region) {
  for (const QWidget* child = widget; !child->isWindow(); child = child->parentWidget()) {
    const QObjectList& siblings = child->parentWidget()->children();
    for (qsizetype i = siblings.indexOf(child) + 1; i < siblings.size(); ++i) {
      const auto* sibling = qobject_cast<const QWidget*>(siblings[i]);
      if (sibling != nullptr && sibling->isVisible() && !sibling->isWindow()) {
        const QRect above(widget->mapFrom(child->parentWidget(), sibling->pos()), sibling->size());
        if (region.intersects(above)) {
          return true;
        }
      }
    }
  }
  return false;
}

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

ShowConditions RetainedSurface::ConditionsFor(const QRegion& region) const {
  ShowConditions conditions;
  conditions.shown = widget_->isVisible();
  conditions.insidePaint = InsidePaint();
  QWidget* window = widget_->window();
  QWindow* handle = window->windowHandle();
  conditions.wayland = handle != nullptr && FramePacer::For(widget_) != nullptr;
  conditions.exposed =
      handle != nullptr && handle->isExposed() && window->backingStore() != nullptr;
  conditions.updatesEnabled = widget_->updatesEnabled();
  conditions.windowRatio = widget_->devicePixelRatioF();
  conditions.surfaceRatio = ratio_;
  // The copy is written for opaque windows of 32-bit pixels, the layout of the
  // surface's image, as every 24-bit X screen and the headless platform have them.
  const QScreen* screen = handle != nullptr ? handle->screen() : nullptr;
  conditions.storeLikeSurface = screen != nullptr &&
                                (screen->depth() == 24 || screen->depth() == 32) &&
                                handle->format().alphaBufferSize() <= 0;
  for (const QRect& rect : region) {
    conditions.regionPixels += static_cast<long long>(rect.width()) * rect.height();
  }
  conditions.hasChildWidgets =
      widget_->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly) != nullptr;
  conditions.coveredFromAbove = CoveredFromAbove(widget_, region);
  return conditions;
}

void RetainedSurface::ShowChange(const TRect& rect) {
  QRegion region(rect.ToQRect());
  switch (ChooseShowWay(ConditionsFor(region))) {
    case ShowWay::notShown:
      return;
    case ShowWay::afterThisPaint:
      // A paint of this widget shows its own region after the handler; the rest
      // comes later.
      region -= painting_;
      if (!region.isEmpty()) {
        requested_ += region;
        widget_->update(region);
      }
      return;
    case ShowWay::atNextFrame:
      GatherForNextFrame(region);
      return;
    case ShowWay::copyToWindow:
      CopyToWindow(region);
      return;
    case ShowWay::repaint:
      Repaint(region);
      return;
  }
}

void RetainedSurface::GatherForNextFrame(const QRegion& region) {
  // Shown at the compositor's next frame, with whatever else is drawn until then, or
  // with a paint of Qt's own before it. A system paint meanwhile is still one, and
  // runs the handler.
  FramePacer* pacer = FramePacer::For(widget_);
  deferred_ += region;
  pacer_ = pacer;
  pacer->Request(
      this, [this] { Repaint(std::exchange(deferred_, QRegion())); },
      // Into a paint of Qt's, which may be a system paint of the same pixels: it counts
      // as one and runs the handler, which draws them alike.
      [this] { widget_->update(std::exchange(deferred_, QRegion())); });
}

void RetainedSurface::CopyToWindow(const QRegion& region) {
  // Straight into the window's backing store, which then sends the region to the
  // window system: no paint event, no painting of anything else that is pending.
  const QRegion visible = region & widget_->visibleRegion();
  if (visible.isEmpty()) {
    return;
  }
  QWidget* window = widget_->window();
  QBackingStore* store = window->backingStore();
  const QPoint offset = widget_->mapTo(window, QPoint(0, 0));
  const QRegion inWindow = visible.translated(offset);
  store->beginPaint(inWindow);
  if (!CopyRows(store->paintDevice(), visible, offset)) {
    // Another layout than the one asked for: Qt's painter converts it, one to one.
    QPainter painter(store->paintDevice());
    painter.translate(offset);
    painter.setClipRegion(visible);
    DrawInto(painter, visible);
  }
  store->endPaint();
  store->flush(inWindow, window->windowHandle());
}

bool RetainedSurface::CopyRows(QPaintDevice* device, const QRegion& region, QPoint offset) const {
  // A backing store image of the surface's own format at ratio 1: rows copied as they
  // are, without a painter.
  if (device->devType() != QInternal::Image) {
    return false;
  }
  auto* target = static_cast<QImage*>(device);
  if (target->format() != image_.format() || target->devicePixelRatio() != 1 ||
      image_.devicePixelRatio() != 1) {
    return false;
  }
  const QRegion inImage = region & image_.rect();
  for (const QRect& rect : inImage) {
    const QRect to = rect.translated(offset) & target->rect();
    for (int y = to.top(); y <= to.bottom(); ++y) {
      std::memcpy(target->scanLine(y) + std::ptrdiff_t{to.left()} * 4,
                  image_.constScanLine(y - offset.y()) + std::ptrdiff_t{to.left() - offset.x()} * 4,
                  static_cast<std::size_t>(to.width()) * 4);
    }
  }
  return true;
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
