#pragma once

#include <QGuiApplication>
#include <QString>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <utility>

#include "toolkit/frame_pacer.h"

// What the tests and the benchmarks ask of a window's frame pacer that the game never
// does: whether something waits for the compositor's next frame, and a run at that
// frame.
class FramePacerProbe {
 public:
  // The widget's window's pacer if it has one; none is made.
  static FramePacer* Existing(QWidget* widget) {
    QWindow* window = widget->window()->windowHandle();
    if (window == nullptr ||
        !QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
      return nullptr;
    }
    return window->findChild<FramePacer*>(QString(), Qt::FindDirectChildrenOnly);
  }

  // True while something drawn on the widget's window waits for the compositor's next
  // frame; always false off Wayland.
  static bool WaitingForFrame(QWidget* widget) {
    const FramePacer* pacer = Existing(widget);
    return pacer != nullptr &&
           std::any_of(pacer->waiting_.begin(), pacer->waiting_.end(),
                       [](const auto& waiting) { return waiting.kind == FramePacer::Kind::show; });
  }

  // Has `run` run at the compositor's next frame, and not sooner.
  static void AtNextFrame(FramePacer* pacer, const void* key, std::function<void()> run) {
    pacer->AtNextFrame(key, [run = std::move(run)](bool /*shown*/) { run(); });
  }
};

// For the tests that read the screen.
inline bool WaitingForFrame(QWidget* widget) {
  return FramePacerProbe::WaitingForFrame(widget);
}
