#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QHashFunctions>
#include <QImage>
#include <QPoint>
#include <QScreen>
#include <QSize>
#include <QStringList>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "gui/play_driver.h"
#include "gui/test_window.h"
#include "support/board_geometry.h"
#include "support/wait.h"
#include "toolkit/error_box.h"
#include "toolkit/form.h"
#include "toolkit/paint_box.h"
#include "view/board_image.h"

// The window moved between two screens of different device pixel ratio. These run in
// processes of their own that tests/screen_change.cmake starts on the offscreen
// platform with a configuration of two screens side by side; with one screen they
// are skipped.

namespace {

// What a window started at the present ratio has: the images that start-up makes,
// boardbmp with the grid or the position drawn on it.
struct StartedImages {
  QImage board;
  std::array<QImage, 3> tiles;
};

StartedImages StartedHere(bool position) {
  // Swapped out rather than moved: MakeTiles and MakeBoardBitmap fill the globals again.
  std::unique_ptr<TBitmap> board;
  board.swap(boardbmp);
  std::array<std::unique_ptr<TBitmap>, 3> pieces;
  pieces.swap(tiles);
  MakeTiles();
  MakeBoardBitmap();
  if (position) {
    DrawPieces();
  }
  StartedImages started{boardbmp->Image().copy(), {}};
  for (std::size_t code = 0; code < tiles.size(); ++code) {
    started.tiles.at(code) = tiles.at(code)->Image().copy();
  }
  boardbmp.swap(board);
  tiles.swap(pieces);
  return started;
}

// Names the first pixel where two images of one size differ.
void ExpectSameImage(const QImage& shown, const QImage& expected, const char* what) {
  ASSERT_EQ(shown.size(), expected.size()) << what;
  if (shown == expected) {
    return;
  }
  for (int y = 0; y < expected.height(); ++y) {
    for (int x = 0; x < expected.width(); ++x) {
      ASSERT_EQ(shown.pixel(x, y), expected.pixel(x, y)) << what << " at " << x << "," << y;
    }
  }
}

// As the user drags a window there: Qt moves it to the screen under its new place.
// Qt 6.4 and 6.8 change the window's screen inside the move; Qt 6.11 leaves it to the
// platform, which reports it with its next events, as a window system does. A window
// system keeps the window's logical size on a screen of another ratio; Qt 6.8's
// offscreen platform keeps its device pixels, so the size is put back as a window
// system would.
void DragTo(QWidget& window, QScreen* screen) {
  const QSize size = window.size();
  window.move(screen->geometry().topLeft() + QPoint(100, 100));
  EXPECT_TRUE(WaitUntil([&] { return window.screen() == screen; }))
      << "the window did not reach the screen " << screen->name().toStdString();
  if (window.size() != size) {
    window.resize(size);
  }
}

std::size_t Fingerprint(const QImage& image) {
  return qHashBits(image.constBits(), static_cast<std::size_t>(image.sizeInBytes()));
}

class ScreenChange : public StepClockWindowTest {
 protected:
  void SetUp() override {
    if (QGuiApplication::screens().size() < 2) {
      GTEST_SKIP() << "needs two screens (ctest: window_between_screens_*)";
    }
    StepClockWindowTest::SetUp();
    ASSERT_EQ(form->screen(), Home());
  }
  void TearDown() override {
    if (form) {
      EXPECT_TRUE(errors.isEmpty()) << errors.join(QStringLiteral("; ")).toStdString();
    }
    StepClockWindowTest::TearDown();
  }

  static QScreen* Home() { return QGuiApplication::screens().at(0); }
  static QScreen* Other() { return QGuiApplication::screens().at(1); }

  // Dragged there, the window takes that screen's ratio, which differs from the one
  // before.
  void MoveTo(QScreen* screen) {
    const qreal before = form->devicePixelRatioF();
    DragTo(*form, screen);
    ASSERT_EQ(form->screen(), screen);
    ASSERT_NE(screen->devicePixelRatio(), before);
    ASSERT_EQ(form->windowHandle()->devicePixelRatio(), screen->devicePixelRatio());
    ASSERT_EQ(form->devicePixelRatioF(), screen->devicePixelRatio());
  }

  // After a move: the images have the window's ratio and are what a window started
  // at that ratio has for the same state; the paint box shows boardbmp, on its
  // surface and on the screen, pixel for pixel.
  void ExpectImagesFollowTheScreen(bool position) {
    const qreal ratio = form->devicePixelRatioF();
    ASSERT_EQ(form->PaintBox1->Canvas().DevicePixelRatio(), ratio);
    ASSERT_EQ(boardbmp->Image().devicePixelRatio(), ratio);
    for (const auto& tile : tiles) {
      ASSERT_EQ(tile->Image().devicePixelRatio(), ratio);
    }
    const QImage board = boardbmp->Image().convertToFormat(QImage::Format_RGB32);
    ExpectSameImage(form->PaintBox1->Canvas().Image().convertToFormat(QImage::Format_RGB32), board,
                    "paint box surface");
    const StartedImages started = StartedHere(position);
    for (std::size_t code = 0; code < tiles.size(); ++code) {
      ExpectSameImage(tiles.at(code)->Image(), started.tiles.at(code), "tile");
    }
    ExpectSameImage(boardbmp->Image(), started.board, "boardbmp");
    // What Qt paints, in device pixels from the box's first one.
    const QImage screen = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint box(qRound(kBoardLeft * ratio), qRound(kBoardTop * ratio));
    ExpectSameImage(screen.copy({box, board.size()}), board, "screen");
  }

  // There and back, checked on each screen.
  void MoveAwayAndBack(bool position) {
    for (QScreen* screen : {Other(), Home()}) {
      SCOPED_TRACE(testing::Message() << "on the screen at ratio " << screen->devicePixelRatio());
      MoveTo(screen);
      ExpectImagesFollowTheScreen(position);
    }
  }
};

// Made while the window had no screen yet, the images follow it to the screen where
// it is first shown.
TEST_F(ScreenChange, AWindowFirstShownOnTheOtherScreenHasImagesAtItsRatio) {
  form.reset();
  ResetGame();
  form = std::make_unique<TForm1>();
  DragTo(*form, Other());
  form->show();
  ASSERT_TRUE(WaitExposed(form.get()));
  ASSERT_EQ(form->screen(), Other());
  ASSERT_NE(form->devicePixelRatioF(), Home()->devicePixelRatio());
  ASSERT_EQ(form->devicePixelRatioF(), Other()->devicePixelRatio());
  ExpectImagesFollowTheScreen(false);
}

// The toolkit alone: a bare window with a paint box.
TEST(ScreenChangeOfABox, TheRatioHandlerRunsGuardedOnTheNewSurfaceBeforeThePaint) {
  if (QGuiApplication::screens().size() < 2) {
    GTEST_SKIP() << "needs two screens (ctest: window_between_screens_*)";
  }
  QStringList errors;
  SetErrorReporter([&errors](const QString& text) { errors.push_back(text); });
  struct ReporterReset {
    ~ReporterReset() { SetErrorReporter({}); }
  } reporterReset;
  TForm form{200, 100};
  auto* box = new TPaintBox(&form);
  box->SetBounds(10, 20, 60, 40);
  form.show();
  ASSERT_TRUE(WaitExposed(&form));
  std::vector<std::pair<const char*, qreal>> calls;
  box->onRatioChanged = [&] {
    calls.emplace_back("ratio", box->Canvas().DevicePixelRatio());
    throw std::range_error("in the ratio handler");
  };
  box->onPaint = [&] { calls.emplace_back("paint", box->Canvas().DevicePixelRatio()); };
  const qreal home = form.devicePixelRatioF();
  const qreal other = QGuiApplication::screens().at(1)->devicePixelRatio();
  ASSERT_NE(home, other);
  DragTo(form, QGuiApplication::screens().at(1));
  ASSERT_EQ(form.devicePixelRatioF(), other);
  // Qt 6.8 paints the moved window once more before it takes the new ratio, still at the
  // old one; the size put back paints it again at the new one.
  using Call = std::pair<const char*, qreal>;
  const auto atOldRatio = [&](const Call& call) { return call == Call{"paint", home}; };
  const auto atNewRatio = std::find_if_not(calls.begin(), calls.end(), atOldRatio);
  std::vector<Call> expected{{"ratio", other}, {"paint", other}};
  expected.resize(std::max<std::size_t>(2, static_cast<std::size_t>(calls.end() - atNewRatio)),
                  Call{"paint", other});
  EXPECT_EQ(std::vector<Call>(atNewRatio, calls.end()), expected);
  // Like any error inside a paint, reported after it.
  EXPECT_TRUE(errors.isEmpty());
  DrainEvents();
  EXPECT_EQ(errors, QStringList{"in the ratio handler"});
}

// Drives the window into a state and calls `there` in it, from inside a pause where
// the state is one.
using Drive = void (*)(const std::function<void()>& there);

struct StateCase {
  const char* name;
  Drive drive;
  bool position;  // the board shows the position, not only the grid
};

void PrintTo(const StateCase& state, std::ostream* out) {
  *out << state.name;
}

const StateCase kStates[] = {
    {"AtStartUp", [](const std::function<void()>& there) { there(); }, false},
    {"InTheSetup",
     [](const std::function<void()>& there) {
       Click(Form1->newgameBtn);
       PressCell(1, 5);
       PressCell(2, 4, Qt::RightButton);
       there();
     },
     true},
    // The position is still there, but the board shows the grid of the new row count.
    {"AfterTheRowCount",
     [](const std::function<void()>& there) {
       Click(Form1->newgameBtn);
       PressCell(1, 5);
       Click(RowButton(3));
       there();
     },
     false},
    {"AfterTheGame",
     [](const std::function<void()>& there) {
       Click(Form1->newgameBtn);
       PressCell(1, 3);
       PressCell(2, 2);
       Click(Form1->playerstartBtn);
       Click(Form1->startBtn);
       PressCell(1, 2);  // the computer is stuck
       ASSERT_EQ(Form1->msglabel->text().toStdString(), "You have won !");
       there();
     },
     true},
    {"WhileTheComputerThinks",
     [](const std::function<void()>& there) {
       Click(Form1->newgameBtn);
       MomentWatch watch(Moment::computerPause);
       const PumpHook hook([&] {
         if (watch.Now()) {
           there();
         }
       });
       Click(Form1->startBtn);
       ASSERT_TRUE(watch.Reached());
     },
     true},
    // The abandoned slide still waits in its pause, but the board shows the new game.
    {"NewGameDuringASlide",
     [](const std::function<void()>& there) {
       Click(Form1->newgameBtn);
       Click(Form1->playerstartBtn);
       Click(Form1->startBtn);
       MomentWatch watch(Moment::playerSlide);
       const PumpHook hook([&] {
         if (watch.Now()) {
           Click(Form1->newgameBtn);
           there();
         }
       });
       PressCell(1, 6);
       ASSERT_TRUE(watch.Reached());
     },
     true},
};

class ScreenChangeIn : public ScreenChange, public testing::WithParamInterface<StateCase> {};

TEST_P(ScreenChangeIn, TheImagesAreMadeAgainAtTheNewRatioWithWhatTheBoardShowed) {
  bool checked = false;
  GetParam().drive([&] {
    MoveAwayAndBack(GetParam().position);
    checked = true;
  });
  EXPECT_TRUE(checked);
}

INSTANTIATE_TEST_SUITE_P(States, ScreenChangeIn, testing::ValuesIn(kStates),
                         [](const auto& info) { return std::string(info.param.name); });

// A move of the player, the computer's pause and its reply, with the window moved to
// the other screen at a moment of it or before it all: from the moment of the move on,
// every pass of the pauses shows the same boardbmp and paint box as on a window that
// had been started on that screen. So no step is resampled.
class ScreenChangeDuring : public ScreenChange, public testing::WithParamInterface<Moment> {
 protected:
  // Fingerprints of boardbmp and of the paint box's surface in every pass of the
  // pauses, from the first pass on or after `moveAt`.
  std::vector<std::pair<std::size_t, std::size_t>> PlayMove(std::optional<Moment> moveAt) {
    Click(form->newgameBtn);
    Click(form->playerstartBtn);
    Click(form->startBtn);
    std::vector<std::pair<std::size_t, std::size_t>> passes;
    std::optional<MomentWatch> watch;
    if (moveAt) {
      watch.emplace(*moveAt);
    }
    bool moved = !moveAt;
    {
      const PumpHook hook([&] {
        if (watch && watch->Now()) {
          MoveTo(Other());
          moved = true;
        }
        if (moved) {
          passes.emplace_back(Fingerprint(boardbmp->Image()),
                              Fingerprint(form->PaintBox1->Canvas().Image()));
        }
      });
      PressCell(1, 6);
    }
    EXPECT_EQ(form->msglabel->text().toStdString(), "Your move...");
    EXPECT_TRUE(moved);
    return passes;
  }
};

TEST_P(ScreenChangeDuring, EveryStepAfterTheMoveIsAsOnAWindowStartedThere) {
  const auto moved = PlayMove(GetParam());
  ExpectImagesFollowTheScreen(true);

  // The same window started on the other screen: there at rest, with start-up's images.
  form.reset();
  ResetGame();
  form = std::make_unique<TForm1>();
  form->show();
  ASSERT_TRUE(WaitExposed(form.get()));
  MoveTo(Other());
  FreeBoardImages();
  MakeTiles();
  MakeBoardBitmap();
  const auto started = PlayMove(std::nullopt);

  ASSERT_GE(started.size(), moved.size());
  ASSERT_GT(moved.size(), 40u);
  const std::size_t offset = started.size() - moved.size();
  for (std::size_t pass = 0; pass < moved.size(); ++pass) {
    ASSERT_EQ(moved[pass].first, started[pass + offset].first)
        << "boardbmp differs " << pass << " passes after the move";
    ASSERT_EQ(moved[pass].second, started[pass + offset].second)
        << "the paint box differs " << pass << " passes after the move";
  }
}

INSTANTIATE_TEST_SUITE_P(Moments, ScreenChangeDuring,
                         testing::Values(Moment::playerSlide, Moment::computerPause,
                                         Moment::computerSlide),
                         [](const auto& info) { return std::string(MomentName(info.param)); });

}  // namespace
