#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QObject>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "support/frame_pacer_probe.h"
#include "support/wait.h"
#include "toolkit/frame_pacer.h"

// What a Wayland compositor shows of the widget's area, in device pixels. A Wayland
// client cannot read the screen (QScreen::grabWindow gives nothing), so this asks
// Weston, started with --debug as tests/drivers/wayland-window-test does: its "scene-graph"
// debug stream tells where the window is, weston-screenshooter takes the screen.
// First it waits until the window's last commit is on the screen: nothing waits for
// the compositor's next frame any more, and one more frame has come since. On
// failure the image is empty and `error` says why.
struct CompositorGrab {
  QImage image;
  QString error;
  QRect window{};  // where the compositor shows the window, frame and all
};

// The process the compositor sees as the window's client: this one, unless a proxy
// runs between them (tests/support/late_compositor_client.h).
inline qint64 compositorClientPid = 0;

inline CompositorGrab CompositorScreenPixels(QWidget* widget) {
  QWidget* window = widget->window();
  if (!window->isVisible()) {
    return {{}, QStringLiteral("the window is hidden: the compositor shows nothing of it")};
  }
  bool shown = false;
  if (!WaitUntil([window] { return !WaitingForFrame(window); })) {
    return {{}, QStringLiteral("the compositor sent no frame within %1 s").arg(kWaitMs / 1000)};
  }
  if (FramePacer* pacer = FramePacer::For(window)) {
    const QObject waiting;  // the run goes with it when no frame comes
    FramePacerProbe::AtNextFrame(pacer, &waiting, [&shown] { shown = true; });
    if (!WaitUntil([&shown] { return shown; })) {
      return {{}, QStringLiteral("the compositor sent no frame within %1 s").arg(kWaitMs / 1000)};
    }
  }

  // "View 3 (role xdg_toplevel, PID 123, ...):" then "position: (x, y) -> (x2, y2)",
  // in the compositor's pixels: the window's device pixels where Qt scales it itself.
  QProcess sceneGraph;
  sceneGraph.start(QStringLiteral("weston-debug"), {QStringLiteral("scene-graph")});
  if (!sceneGraph.waitForFinished(kWaitMs) || sceneGraph.exitCode() != 0) {
    return {{},
            QStringLiteral("weston-debug scene-graph failed: ") +
                QString::fromUtf8(sceneGraph.readAllStandardError())};
  }
  const QString views = QString::fromUtf8(sceneGraph.readAllStandardOutput());
  const qreal ratio = window->windowHandle()->devicePixelRatio();
  const auto scaled = [ratio](int v) { return qRound(v * ratio); };
  const QSize inner(scaled(window->width()), scaled(window->height()));
  // Qt's decorations round the window: a border alike on the left, the right and the
  // bottom, and the title bar at the top. They keep their own size under
  // QT_SCALE_FACTOR, so they are measured here, not scaled from frameMargins().
  const QMargins frame = window->windowHandle()->frameMargins();
  const int slack = scaled(frame.left() + frame.right() + frame.top() + frame.bottom()) + 8;
  static const QRegularExpression view(QStringLiteral(
      R"(role xdg_toplevel, PID (\d+),[^\n]*\n\s*position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\))"));
  QPoint origin;
  QRect placedWindow;
  bool found = false;
  for (auto match = view.globalMatch(views); match.hasNext();) {
    const auto m = match.next();
    const QRect placed(QPoint(m.captured(2).toInt(), m.captured(3).toInt()),
                       QPoint(m.captured(4).toInt() - 1, m.captured(5).toInt() - 1));
    const int sides = placed.width() - inner.width();
    const int ends = placed.height() - inner.height();
    const qint64 client =
        compositorClientPid != 0 ? compositorClientPid : QCoreApplication::applicationPid();
    if (m.captured(1).toLongLong() == client && sides >= 0 && sides % 2 == 0 && ends >= sides / 2 &&
        sides + ends <= slack) {
      origin = placed.topLeft() + QPoint(sides / 2, ends - sides / 2);
      placedWindow = placed;
      found = true;
    }
  }
  if (!found) {
    return {{},
            QStringLiteral("no window of %1 x %2 of this process in Weston's scene graph:\n%3")
                .arg(inner.width())
                .arg(inner.height())
                .arg(views)};
  }

  // It writes wayland-screenshot-<date>_<time>.png into its working directory.
  QTemporaryDir directory;
  QProcess shooter;
  shooter.setWorkingDirectory(directory.path());
  shooter.start(QStringLiteral("weston-screenshooter"), {});
  const QStringList shots = shooter.waitForFinished(kWaitMs) && shooter.exitCode() == 0
                                ? QDir(directory.path()).entryList({QStringLiteral("*.png")})
                                : QStringList();
  if (shots.size() != 1) {
    return {{},
            QStringLiteral("weston-screenshooter made no screenshot: ") +
                QString::fromUtf8(shooter.readAllStandardError())};
  }
  const QImage screen(directory.filePath(shots.front()));
  const QPoint inside = widget->mapTo(window, QPoint(0, 0));
  const QRect area(origin + QPoint(scaled(inside.x()), scaled(inside.y())),
                   QSize(scaled(widget->width()), scaled(widget->height())));
  return {screen.copy(area).convertToFormat(QImage::Format_RGB32), {}, placedWindow};
}
