#pragma once

#include <QObject>
#include <QString>
#include <QWidget>
#include <QWindow>

#include <utility>

#include "toolkit/frame_pacer.h"
#include "toolkit/running_platform.h"

// What the tests and the benchmarks ask of a window's frame pacer that the game never
// does: whether something waits for the compositor's next frame, and a run at that
// frame.
class FramePacerProbe {
 public:
  // The widget's window's pacer if it has one; none is made.
  static FramePacer* Existing(QWidget* widget) {
    QWindow* window = widget->window()->windowHandle();
    if (window == nullptr || !OnWayland()) {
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

  // Has `run` run at the compositor's next frame, and not sooner, unless `context`
  // goes first.
  template <typename Run>
  static void AtNextFrame(FramePacer* pacer, const QObject* context, Run run) {
    QObject::connect(
        pacer, &FramePacer::FrameCame, context, [run = std::move(run)](bool /*shown*/) { run(); },
        Qt::SingleShotConnection);
    pacer->NoticeNextFrame();
  }
};

// For the tests that read the screen.
inline bool WaitingForFrame(QWidget* widget) {
  return FramePacerProbe::WaitingForFrame(widget);
}
