#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QMessageBox>
#include <QScreen>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <utility>

#include "Unit1.h"
#include "clock/clock_unit.h"
#include "drawing/color.h"
#include "flow/flow.h"
#include "game/board.h"
#include "game/position_fixture.h"
#include "gui/wayland_screen.h"
#include "support/wait.h"
#include "toolkit/error_box.h"
#include "toolkit/frame_callback_race.h"
#include "toolkit/running_platform.h"
#include "view/board_image.h"

// What the window system shows of the widget's area, read from the window's
// backing store (the offscreen platform's screen), or on Wayland from the compositor.
inline QImage ScreenPixels(QWidget* widget) {
  if (OnWayland()) {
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

// The message box on the screen, if one is: on Wayland the error box is no modal box
// of Qt's, so it is looked for among the windows.
inline QMessageBox* OpenMessageBox() {
  const QWidgetList windows = QApplication::topLevelWidgets();
  for (QWidget* window : windows) {
    if (auto* box = qobject_cast<QMessageBox*>(window); box != nullptr && box->isVisible()) {
      return box;
    }
  }
  return nullptr;
}

// What the next message box showed: read, then closed, by a timer that fires inside
// the box's own message loop. Call before the action that opens it.
struct ShownBox {
  QWidget* parent = nullptr;
  QString title;
  QString text;
  bool shownAfterAnswer = false;  // still on the screen right after the answer
};

inline void ReadNextBox(ShownBox& shown) {
  QTimer::singleShot(0, qApp, [&shown] {
    if (QMessageBox* box = OpenMessageBox()) {
      // Answered as a player would, once it is on the screen.
      EXPECT_TRUE(WaitExposed(box));
      shown = {box->parentWidget(), box->windowTitle(), box->text()};
      box->accept();
      shown.shownAfterAnswer = box->isVisible();
    }
  });
}

// Hides a shown window before its fixture destroys it: on Wayland at a quiet frame
// of the compositor, as the program's own windows close, since destroying a window
// whose frame callback is on its way can abort the test run in libwayland.
inline void HideBeforeDestroying(QWidget* window) {
  bool hidden = false;
  if (!HideAtQuietFrame(window, [window, &hidden] {
        window->hide();
        hidden = true;
      })) {
    window->hide();
    return;
  }
  EXPECT_TRUE(WaitUntil([&hidden] { return hidden; }));
}

// The board colour as it reads back from the 15-bit images: (255, 255, 247).
inline const TColor kBoardReadBack = TColor::FromRgb555(BoardColor.ToRgb555());

// boardbmp is the bare grid by its rule: black one-pixel lines at every multiple of 40
// inside the image (none along its edges), the board colour everywhere else.
inline void ExpectEmptyGrid() {
  const TCanvas& canvas = boardbmp->Canvas();
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      const bool onGrid = (x > 0 && x % 40 == 0) || (y > 0 && y % 40 == 0);
      ASSERT_EQ(canvas.Pixel(x, y), onGrid ? clBlack : kBoardReadBack) << x << "," << y;
    }
  }
}

// The paint box is as large as boardbmp, and its surface and the screen both show
// boardbmp there, pixel for pixel, as they stand now, without letting the window
// system paint first: what the game draws must be on the screen at once.
inline void ExpectScreenShowsBoard() {
  ASSERT_TRUE(boardbmp);
  const QImage image = boardbmp->Image().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(Form1->PaintBox1->size(), image.size());
  const QImage surface = Form1->PaintBox1->Canvas().Image().convertToFormat(QImage::Format_RGB32);
  const QImage screen = ScreenPixels(Form1->PaintBox1);
  ASSERT_EQ(screen.size(), image.size());
  // The whole image at once; the loops only name the first pixel that differs.
  for (const auto& [what, shown] : {std::pair{"surface", &surface}, std::pair{"screen", &screen}}) {
    if (*shown == image) {
      continue;
    }
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        ASSERT_EQ(shown->pixel(x, y), image.pixel(x, y)) << what << " at " << x << "," << y;
      }
    }
  }
}

// The same once the window system has painted what it had pending (a resize is
// shown by a later paint).
inline void ExpectPaintBoxShowsBoard() {
  DrainEvents();
  ExpectScreenShowsBoard();
}

// boardbmp is what a full redraw of the position gives. The redraw also shows it, so
// check the screen before this.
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
    ResetGame();
    clock_seams::SetTimeScale(1000);
    SetErrorReporter([this](const QString& text) { errors.push_back(text); });
    form = std::make_unique<TForm1>();
    form->show();
    ASSERT_TRUE(WaitExposed(form.get()));
  }

  void TearDown() override {
    if (form) {
      HideBeforeDestroying(form.get());
    }
    form.reset();
    SetErrorReporter({});
    clock_seams::Reset();
    ResetGame();
  }

  // The game's globals as at program start.
  static void ResetGame() {
    ResetPosition();
    busy = false;
    gamestate = gsIdle;
  }

  std::unique_ptr<TForm1> form;
  QStringList errors;
};
