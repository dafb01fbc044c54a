#pragma once

#include <QGuiApplication>
#include <QString>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <utility>

#include "toolkit/frame_pacer.h"

// What the tests and the benchmarks ask of a window's frame pacer that the game never
// does: whether something waits for the compositor's next frame, a run at that frame,
// and the quiet-frame limit read and run out.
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
    return pacer != nullptr && !pacer->waiting_.empty();
  }

  // Has `run` run at the compositor's next frame, and not sooner.
  static void AtNextFrame(FramePacer* pacer, const void* key, std::function<void()> run) {
    pacer->Add({key, std::move(run), {}, FramePacer::Kind::atFrame});
  }

  // The time left before the waiting quiet-frame runs go ahead without a frame (-1:
  // none waits).
  static int QuietLimitRemainingMs(const FramePacer* pacer) {
    return pacer->quietLimit_.isActive() ? pacer->quietLimit_.remainingTime() : -1;
  }

  // That time run out now, as if no frame had come.
  static void ExpireQuietLimit(FramePacer* pacer) {
    pacer->quietLimit_.stop();
    pacer->RunQuietOnes();
  }
};

// For the tests that read the screen.
inline bool WaitingForFrame(QWidget* widget) {
  return FramePacerProbe::WaitingForFrame(widget);
}
