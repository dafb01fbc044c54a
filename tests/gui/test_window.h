#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <memory>

#include "Unit1.h"
#include "clock_unit.h"
#include "game/board.h"
#include "game/flow.h"
#include "gui/wayland_screen.h"
#include "toolkit/color.h"
#include "toolkit/handler_guard.h"
#include "view/board_image.h"

// What the window system shows of the widget's area, read from the window's
// backing store (the offscreen platform's screen), or on Wayland from the compositor.
inline QImage ScreenPixels(QWidget* widget) {
  if (QGuiApplication::platformName() == QLatin1String("wayland")) {
    return WaylandScreenPixels(widget);
  }
  QWidget* window = widget->window();
  const QPoint origin = widget->mapTo(window, QPoint(0, 0));
  return window->screen()
      ->grabWindow(window->winId(), origin.x(), origin.y(), widget->width(), widget->height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

inline TColor ScreenPixel(const QImage& screen, int x, int y) {
  return TColor::FromRgb32(screen.pixel(x, y));
}

// Lets Qt finish what it has posted: an update asked for inside a paint takes a
// few rounds of the queue to be painted.
inline void DrainEvents() {
  for (int round = 0; round < 8; ++round) {
    QCoreApplication::processEvents();
  }
}

// boardbmp is what a full redraw of the position gives. The redraw also shows it,
// so check the screen first.
inline void ExpectBoardAsDrawn() {
  const QImage shown = boardbmp->Image().copy();
  DrawBoard();
  ASSERT_TRUE(shown == boardbmp->Image()) << "boardbmp differs from a redraw of the position";
}

// The real window, shown, with the game's globals as at program start. Pauses run
// a thousand times faster than real time, and errors from handlers are collected
// instead of being shown in a modal box.
class WindowTest : public testing::Test {
 protected:
  void SetUp() override {
    ClearBoard();
    rowcount = 2;
    busy = false;
    gamestate = gsIdle;
    clock_seams::SetTimeScale(1000);
    SetErrorReporter([this](const QString& text) { errors.push_back(text); });
    form = std::make_unique<TForm1>();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }

  void TearDown() override {
    form.reset();
    SetErrorReporter({});
    clock_seams::Reset();
    ClearBoard();
    rowcount = 2;
    busy = false;
    gamestate = gsIdle;
  }

  std::unique_ptr<TForm1> form;
  QStringList errors;
};
