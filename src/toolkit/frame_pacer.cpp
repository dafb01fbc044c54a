#include "toolkit/frame_pacer.h"

#include <algorithm>
#include <utility>

#include <QEvent>
#include <QWidget>
#include <QWindow>

#include "toolkit/late_frame_lost_request.h"
#include "toolkit/running_platform.h"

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

void FramePacer::Request(PacedSurface* surface) {
  if (std::find(waiting_.begin(), waiting_.end(), surface) == waiting_.end()) {
    waiting_.push_back(surface);
  }
  Ask();
}

void FramePacer::NoticeNextFrame() {
  noticeAsked_ = true;
  Ask();
}

void FramePacer::Ask() {
  // Qt's Wayland window delivers the update request when the frame callback of its
  // last commit comes, or at once (posted) when it awaits none. Asking again before
  // it is delivered does nothing.
  asked_ = true;
  window_->requestUpdate();
}

void FramePacer::Cancel(PacedSurface* surface) {
  std::erase(waiting_, surface);
}

void FramePacer::JoinPaint() {
  for (PacedSurface* surface : std::exchange(waiting_, {})) {
    surface->JoinQtPaint();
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
    PaintWhereALateFrameLostTheRequest(*window_, *topLevel_, asked_);
    return false;
  }
  if (event->type() != QEvent::UpdateRequest) {
    return false;
  }
  const bool ours = std::exchange(asked_, false);
  if (waiting_.empty() && !noticeAsked_) {
    // Ours, with what waited already gone out with a paint of Qt's: nothing to do. A
    // request of Qt's own: the widget window answers it with a repaint of the whole
    // window.
    return ours;
  }
  Frame();
  return true;
}

void FramePacer::Frame() {
  // What is shown first, then the notice, which tells whether this frame showed it.
  const std::vector<PacedSurface*> due = std::exchange(waiting_, {});
  const bool notice = std::exchange(noticeAsked_, false);
  for (PacedSurface* surface : due) {
    surface->ShowAtFrame();
  }
  if (notice) {
    Q_EMIT FrameCame(!due.empty());
  }
}
