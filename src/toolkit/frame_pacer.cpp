#include "toolkit/frame_pacer.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include <QEvent>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QVersionNumber>
#include <QWidget>
#include <QWindow>

namespace {

bool OnWayland() {
  // "wayland", "wayland-egl", ...; fixed once the application exists.
  static const bool wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
  return wayland;
}

}  // namespace

FramePacer::FramePacer(QWindow* window, QWidget* topLevel)
    : QObject(window), window_(window), topLevel_(topLevel) {
  window->installEventFilter(this);
  topLevel->installEventFilter(this);
  quietLimit_.setSingleShot(true);
  // A coarse timer may fire 5 % late: the limit is the limit.
  quietLimit_.setTimerType(Qt::PreciseTimer);
  quietLimit_.setInterval(kQuietFrameLimitMs);
  connect(&quietLimit_, &QTimer::timeout, this, &FramePacer::RunQuietOnes);
}

FramePacer* FramePacer::For(QWidget* widget) {
  if (!OnWayland()) {
    return nullptr;
  }
  QWidget* topLevel = widget->window();
  QWindow* window = topLevel->windowHandle();
  if (window == nullptr) {
    return nullptr;
  }
  if (auto* pacer = window->findChild<FramePacer*>(QString(), Qt::FindDirectChildrenOnly)) {
    return pacer;
  }
  return new FramePacer(window, topLevel);
}

void FramePacer::Request(const void* key, std::function<void()> atFrame,
                         std::function<void()> intoQtPaint) {
  Add({key, std::move(atFrame), std::move(intoQtPaint), Kind::show});
}

void FramePacer::AtQuietFrame(const void* key, std::function<void()> run) {
  Add({key, std::move(run), {}, Kind::atQuietFrame});
  if (!quietLimit_.isActive()) {
    quietLimit_.start();
  }
}

void FramePacer::Add(Entry entry) {
  const auto found = std::find_if(waiting_.begin(), waiting_.end(), [&entry](const Entry& waiting) {
    return waiting.key == entry.key;
  });
  if (found != waiting_.end()) {
    *found = std::move(entry);
  } else {
    waiting_.push_back(std::move(entry));
  }
  // Qt's Wayland window delivers the update request when the frame callback of its
  // last commit comes, or at once (posted) when it awaits none. Asking again before
  // it is delivered does nothing.
  asked_ = true;
  window_->requestUpdate();
}

void FramePacer::Cancel(const void* key) {
  std::erase_if(waiting_, [key](const Entry& waiting) { return waiting.key == key; });
}

std::vector<FramePacer::Entry> FramePacer::Take(Kind kind) {
  std::vector<Entry> taken;
  const auto kept =
      std::stable_partition(waiting_.begin(), waiting_.end(),
                            [kind](const Entry& waiting) { return waiting.kind != kind; });
  std::move(kept, waiting_.end(), std::back_inserter(taken));
  waiting_.erase(kept, waiting_.end());
  return taken;
}

void FramePacer::JoinPaint() {
  for (const Entry& waiting : Take(Kind::show)) {
    waiting.intoQtPaint();
  }
}

bool FramePacer::eventFilter(QObject* watched, QEvent* event) {
  if (watched == topLevel_ && event->type() == QEvent::UpdateRequest) {
    // Qt's repaint manager is about to paint what is dirty in the window and commit
    // it (a posted update, or a synchronous repaint): what waits is painted with it.
    JoinPaint();
    return false;
  }
  if (watched != window_) {
    return false;
  }
  if (event->type() == QEvent::Expose) {
    // Shown again: Qt paints what is dirty and commits the window at once.
    JoinPaint();
    if (asked_ && window_->isExposed()) {
      // Qt 6.4 counts a window whose frame callback is late (100 ms) as not exposed,
      // and when the callback comes it exposes it again without delivering the update
      // request asked for meanwhile; the window then takes no other request until
      // that one is delivered, at the frame after its next commit. A paint of its
      // own makes that commit, or nothing drawn from now on would be shown.
      topLevel_->update();
    }
    return false;
  }
  if (event->type() != QEvent::UpdateRequest) {
    return false;
  }
  const bool ours = std::exchange(asked_, false);
  if (waiting_.empty()) {
    // Ours, with what waited already gone out with a paint of Qt's: nothing to do. A
    // request of Qt's own: the widget window answers it with a repaint of the whole
    // window.
    return ours;
  }
  Frame();
  return true;
}

void FramePacer::Frame() {
  std::vector<Entry> quiet;
  bool shown = false;
  for (Entry& waiting : std::exchange(waiting_, {})) {
    if (waiting.kind == Kind::atQuietFrame) {
      quiet.push_back(std::move(waiting));
    } else {
      shown = shown || waiting.kind == Kind::show;
      waiting.atFrame();  // may ask for the next frame again
    }
  }
  if (quiet.empty()) {
    return;
  }
  if (shown) {
    // What was just shown awaits a frame of its own: the next one, then. Frames come,
    // so the limit counts from this one.
    for (Entry& waiting : quiet) {
      Add(std::move(waiting));
    }
    quietLimit_.start();
    return;
  }
  quietLimit_.stop();
  RunQuiet(quiet);
}

void FramePacer::RunQuietOnes() {
  RunQuiet(Take(Kind::atQuietFrame));
}

void FramePacer::RunQuiet(const std::vector<Entry>& quiet) {
  if (quiet.empty()) {
    return;
  }
  // A frame's update request reaches us while Qt's Wayland event thread may still be
  // inside the frame callback, holding the window's frame lock; a hide that then closes
  // the window destroys the lock under it, and the thread goes on in freed memory
  // (Qt 6.4 to at least 6.8). The window's update request takes that lock on this
  // thread: once it returns, the callback is done with the window. Its delivery is ours.
  asked_ = true;
  window_->requestUpdate();
  for (const Entry& waiting : quiet) {
    const void* outer = std::exchange(runningQuiet_, waiting.key);
    waiting.atFrame();
    runningQuiet_ = outer;
  }
}

bool HideNeedsQuietFrame() {
  // The Qt that runs, not the one built against: the race is in its Wayland platform,
  // of the same version. From 6.4.3 on, that platform guards the frame callback with
  // a lock of its own.
  static const bool needed = QLibraryInfo::version() < QVersionNumber(6, 4, 3);
  return needed;
}

bool HideAtQuietFrame(QWidget* widget, std::function<void()> hide) {
  if (!HideNeedsQuietFrame()) {
    return false;
  }
  QWidget* window = widget->window();
  FramePacer* pacer = window->isVisible() ? FramePacer::For(window) : nullptr;
  if (pacer == nullptr || pacer->RunningAtQuietFrame(window)) {
    return false;
  }
  pacer->AtQuietFrame(window, std::move(hide));
  return true;
}
