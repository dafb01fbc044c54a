#include "toolkit/frame_pacer.h"

#include <algorithm>

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace {

bool OnWayland() {
  // "wayland", "wayland-egl", ...; fixed once the application exists.
  static const bool wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
  return wayland;
}

}  // namespace

TFramePacer::TFramePacer(QWindow* window) : QObject(window), window_(window) {
  window->installEventFilter(this);
}

TFramePacer* TFramePacer::For(QWidget* widget) {
  if (!OnWayland()) {
    return nullptr;
  }
  QWindow* window = widget->window()->windowHandle();
  if (window == nullptr) {
    return nullptr;
  }
  if (auto* pacer = window->findChild<TFramePacer*>(QString(), Qt::FindDirectChildrenOnly)) {
    return pacer;
  }
  return new TFramePacer(window);
}

void TFramePacer::Request(const void* key, std::function<void()> show) {
  const auto found = std::find_if(waiting_.begin(), waiting_.end(),
                                  [key](const auto& request) { return request.first == key; });
  if (found != waiting_.end()) {
    found->second = std::move(show);
  } else {
    waiting_.emplace_back(key, std::move(show));
  }
  // Qt's Wayland window delivers the update request when the frame callback of its
  // last commit comes, or at once (posted) when it awaits none. Asking again before
  // it is delivered does nothing.
  window_->requestUpdate();
}

void TFramePacer::Cancel(const void* key) {
  std::erase_if(waiting_, [key](const auto& request) { return request.first == key; });
}

bool TFramePacer::eventFilter(QObject* watched, QEvent* event) {
  // An update request that we did not ask for is Qt's own: the widget window answers
  // it with a repaint of the whole window.
  if (watched != window_ || event->type() != QEvent::UpdateRequest || waiting_.empty()) {
    return false;
  }
  for (auto& request : std::exchange(waiting_, {})) {
    request.second();  // may ask for the next frame again
  }
  return true;
}

bool WaitingForFrame(QWidget* widget) {
  if (!OnWayland() || widget->window()->windowHandle() == nullptr) {
    return false;
  }
  const auto* pacer = widget->window()->windowHandle()->findChild<TFramePacer*>(
      QString(), Qt::FindDirectChildrenOnly);
  return pacer != nullptr && pacer->Waiting();
}
