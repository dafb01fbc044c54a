#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "toolkit/frame_pacer.h"

// What a Wayland compositor shows of the widget's area. A Wayland client cannot read
// the screen (QScreen::grabWindow gives nothing), so this asks Weston, started with
// --debug as scripts/wayland-window-test does: its "scene-graph" debug stream tells
// where the window is, weston-screenshooter takes the screen. First it waits until
// the window's last commit is on the screen: nothing waits for the compositor's
// next frame any more, and one more frame has come since. An empty image on failure.
inline QImage WaylandScreenPixels(QWidget* widget) {
  QWidget* window = widget->window();
  if (!window->isVisible()) {
    ADD_FAILURE() << "the window is hidden: the compositor shows nothing of it";
    return {};
  }
  bool shown = false;
  if (!QTest::qWaitFor([window] { return !WaitingForFrame(window); }, 5000)) {
    ADD_FAILURE() << "the compositor sent no frame within 5 s";
    return {};
  }
  if (FramePacer* pacer = FramePacer::For(window)) {
    pacer->AtNextFrame(&shown, [&shown] { shown = true; });
    if (!QTest::qWaitFor([&shown] { return shown; }, 5000)) {
      pacer->Cancel(&shown);
      ADD_FAILURE() << "the compositor sent no frame within 5 s";
      return {};
    }
  }

  // "View 3 (role xdg_toplevel, PID 123, ...):" then "position: (x, y) -> (x2, y2)".
  QProcess sceneGraph;
  sceneGraph.start(QStringLiteral("weston-debug"), {QStringLiteral("scene-graph")});
  if (!sceneGraph.waitForFinished(10000) || sceneGraph.exitCode() != 0) {
    ADD_FAILURE() << "weston-debug scene-graph failed: "
                  << sceneGraph.readAllStandardError().toStdString();
    return {};
  }
  const QString views = QString::fromUtf8(sceneGraph.readAllStandardOutput());
  const QMargins frame = window->windowHandle()->frameMargins();
  const QSize outer = window->size().grownBy(frame);
  static const QRegularExpression view(QStringLiteral(
      R"(role xdg_toplevel, PID (\d+),[^\n]*\n\s*position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\))"));
  QPoint origin;
  bool found = false;
  for (auto match = view.globalMatch(views); match.hasNext();) {
    const auto m = match.next();
    const QRect placed(QPoint(m.captured(2).toInt(), m.captured(3).toInt()),
                       QPoint(m.captured(4).toInt() - 1, m.captured(5).toInt() - 1));
    if (m.captured(1).toLongLong() == QCoreApplication::applicationPid() &&
        placed.size() == outer) {
      origin = placed.topLeft() + QPoint(frame.left(), frame.top());
      found = true;
    }
  }
  if (!found) {
    ADD_FAILURE() << "no window of " << outer.width() << " x " << outer.height()
                  << " of this process in Weston's scene graph:\n"
                  << views.toStdString();
    return {};
  }

  // It writes wayland-screenshot-<date>_<time>.png into its working directory.
  QTemporaryDir directory;
  QProcess shooter;
  shooter.setWorkingDirectory(directory.path());
  shooter.start(QStringLiteral("weston-screenshooter"), {});
  const QStringList shots = shooter.waitForFinished(10000) && shooter.exitCode() == 0
                                ? QDir(directory.path()).entryList({QStringLiteral("*.png")})
                                : QStringList();
  if (shots.size() != 1) {
    ADD_FAILURE() << "weston-screenshooter made no screenshot: "
                  << shooter.readAllStandardError().toStdString();
    return {};
  }
  const QImage screen(directory.filePath(shots.front()));
  const QPoint inside = widget->mapTo(window, QPoint(0, 0));
  return screen.copy(QRect(origin + inside, widget->size())).convertToFormat(QImage::Format_RGB32);
}
