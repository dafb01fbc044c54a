#include "toolkit/frame_callback_race.h"

#include <utility>

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "toolkit/frame_pacer.h"
#include "toolkit/running_platform.h"

namespace {

// The hide of one window that waits for its quiet frame; a child of its QWindow.
class QuietFrameHide : public QObject {
 public:
  QuietFrameHide(QWindow* window, FramePacer* pacer)
      : QObject(window), window_(window), pacer_(pacer) {
    setObjectName(Name());
    window->installEventFilter(this);
    limit_.setSingleShot(true);
    // A coarse timer may fire 5 % late: the limit is the limit.
    limit_.setTimerType(Qt::PreciseTimer);
    limit_.setInterval(kQuietFrameLimitMs);
    connect(&limit_, &QTimer::timeout, this, &QuietFrameHide::HideNow);
    connect(pacer, &FramePacer::FrameCame, this, &QuietFrameHide::FrameCame);
  }

  static QuietFrameHide* For(QWindow* window, FramePacer* pacer) {
    // Found by its name: a class without its own meta-object cannot be asked for by type.
    if (auto* hide = window->findChild<QObject*>(Name(), Qt::FindDirectChildrenOnly)) {
      return static_cast<QuietFrameHide*>(hide);
    }
    return new QuietFrameHide(window, pacer);
  }

  // Puts `hide` off until the quiet frame; a second one before it replaces the first.
  void Wait(std::function<void()> hide) {
    const bool waiting = static_cast<bool>(hide_);
    hide_ = std::move(hide);
    if (waiting) {
      return;
    }
    limit_.start();
    AskForFrame();
  }

  // True while the hide is under way.
  bool Running() const { return running_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The compositor stopped sending frames (Qt found the last callback late): none
    // will come to wait for.
    if (watched == window_ && event->type() == QEvent::Expose && !window_->isExposed() && hide_) {
      HideNow();
    }
    return false;
  }

 private:
  static QString Name() { return QStringLiteral("nim-quiet-frame-hide"); }

  void AskForFrame() {
    if (pacer_ != nullptr) {
      pacer_->NoticeNextFrame();
    }
  }

  void FrameCame(bool shown) {
    if (!hide_) {
      return;  // the frame HideNow asked for, or one a test asked for
    }
    if (!shown) {
      HideNow();
      return;
    }
    // What was just shown awaits a frame of its own: the next one, then. Frames
    // come, so the limit counts from this one.
    limit_.start();
    AskForFrame();
  }

  void HideNow() {
    limit_.stop();
    if (pacer_ != nullptr) {
      // A frame's update request reaches us while Qt's Wayland event thread may still
      // be inside the frame callback, holding the window's frame lock; a hide that then
      // closes the window destroys the lock under it. The window's update request takes
      // that lock on this thread: once it is asked for, the callback is done with the
      // window. Its delivery is the pacer's, with nothing to do.
      pacer_->NoticeNextFrame();
    }
    if (const std::function<void()> hide = std::exchange(hide_, {})) {
      running_ = true;
      hide();
      running_ = false;
    }
  }

  QWindow* window_;
  QPointer<FramePacer> pacer_;
  std::function<void()> hide_;  // waiting for the quiet frame
  QTimer limit_;
  bool running_ = false;
};

}  // namespace

bool HideNeedsQuietFrame() {
  // The Qt that runs, not the one built against: the race is in its Wayland platform,
  // of the same version.
  static const bool needed = QtOlderThan(6, 4, 3);
  return needed;
}

bool HideAtQuietFrame(QWidget* widget, std::function<void()> hide) {
  if (!HideNeedsQuietFrame()) {
    return false;
  }
  QWidget* window = widget->window();
  QWindow* handle = window->windowHandle();
  if (!window->isVisible() || handle == nullptr || !handle->isExposed()) {
    return false;
  }
  FramePacer* pacer = FramePacer::For(window);
  if (pacer == nullptr) {
    return false;
  }
  QuietFrameHide* quiet = QuietFrameHide::For(handle, pacer);
  if (quiet->Running()) {
    return false;
  }
  quiet->Wait(std::move(hide));
  return true;
}
