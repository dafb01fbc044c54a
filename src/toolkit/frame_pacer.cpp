#include "toolkit/frame_pacer.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include <QEvent>
#include <QGuiApplication>
#include <QRect>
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
  Add({key, [atFrame = std::move(atFrame)](bool /*shown*/) { atFrame(); }, std::move(intoQtPaint),
       Kind::show});
}

void FramePacer::AtNextFrame(const void* key, std::function<void(bool shown)> run) {
  Add({key, std::move(run), {}, Kind::atFrame});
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

void FramePacer::JoinPaint() {
  const auto shows =
      std::stable_partition(waiting_.begin(), waiting_.end(),
                            [](const Entry& waiting) { return waiting.kind != Kind::show; });
  std::vector<Entry> joined;
  std::move(shows, waiting_.end(), std::back_inserter(joined));
  waiting_.erase(shows, waiting_.end());
  for (const Entry& waiting : joined) {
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
    PaintWhereALateFrameLostTheRequest();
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

void FramePacer::PaintWhereALateFrameLostTheRequest() {
  // Qt 6.4 counts a window whose frame callback is late (100 ms) as not exposed, and
  // when the callback comes it exposes it again without delivering the update request
  // asked for meanwhile; the window then takes no other request until that one is
  // delivered, at the frame after its next commit. A paint of its own makes that
  // commit, or nothing drawn from now on would be shown. One pixel is enough for a
  // commit; what waits for the frame has been joined to Qt's paint already, and a
  // paint of the whole window would hide it if it had not. Not gated: no release is
  // known to deliver the request, and the paint costs one frame where none was lost.
  if (asked_ && window_->isExposed()) {
    topLevel_->update(QRect(0, 0, 1, 1));
  }
}

void FramePacer::Frame() {
  // What is shown first, then what waited to be told whether this frame showed it.
  std::vector<Entry> due = std::exchange(waiting_, {});
  bool shown = false;
  for (const Entry& waiting : due) {
    if (waiting.kind == Kind::show) {
      shown = true;
      waiting.atFrame(true);  // may ask for the next frame again
    }
  }
  for (const Entry& waiting : due) {
    if (waiting.kind == Kind::atFrame) {
      waiting.atFrame(shown);
    }
  }
}
