#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

#include "Unit1.h"
#include "clock_unit.h"
#include "game/board.h"
#include "game/flow.h"
#include "gui/test_window.h"
#include "position_fixture.h"
#include "toolkit/application.h"
#include "view/board_image.h"

// Working the real window from a test, also from inside the game's pauses, and
// checking what it shows.

// Every reading of the clock is one millisecond after the one before, so Pause(n)
// makes exactly n passes of the message pump whatever the machine's load: a test
// that acts "at the 30th pass of a slide" does so on every run. Call after the
// fixture's SetTimeScale, which fixes the counter's rate.
inline void UseStepClock() {
  auto now = std::make_shared<std::int64_t>(0);
  const auto millisecond = static_cast<std::int64_t>(ticksPerMs);
  clock_seams::SetTimeStampCounter([now, millisecond] { return *now += millisecond; });
}

inline void Click(QWidget* control, Qt::MouseButton button = Qt::LeftButton) {
  QTest::mouseClick(control, button);
}

// A press and release at the given point of the paint box. QPoint() would mean the
// box's centre, so (0, 0) cannot be pressed here; callers never need it.
inline void PressBoardAt(int x, int y, Qt::MouseButton button = Qt::LeftButton) {
  QTest::mouseClick(Form1->PaintBox1, button, {}, QPoint(x, y));
}

inline void PressCell(std::uint8_t row, std::uint8_t col, Qt::MouseButton button = Qt::LeftButton) {
  PressBoardAt((col - 1) * CellSize + CellSize / 2, (row - 1) * CellSize + CellSize / 2, button);
}

inline TSpeedButton* RowButton(std::uint8_t rows) {
  TSpeedButton* const buttons[] = {Form1->SpeedButton1, Form1->SpeedButton2, Form1->SpeedButton3,
                                   Form1->SpeedButton4};
  return buttons[rows - 2];
}

// The paint box is as large as boardbmp and the screen shows boardbmp there, pixel
// for pixel (both read back through 32-bit colours), as it stands now: what the
// game drew is on the screen at once, but a resize is shown by a later paint.
inline void ExpectScreenShowsBoard() {
  ASSERT_TRUE(boardbmp);
  const QImage& image = boardbmp->Image();
  ASSERT_EQ(Form1->PaintBox1->size(), image.size());
  const QImage screen = ScreenPixels(Form1->PaintBox1);
  ASSERT_EQ(screen.size(), image.size());
  // The whole image at once; the loop below only names the first pixel that differs.
  if (screen == image.convertToFormat(QImage::Format_RGB32)) {
    return;
  }
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      ASSERT_EQ(screen.pixel(x, y), image.pixel(x, y)) << "screen at " << x << "," << y;
    }
  }
}

inline void ExpectPaintBoxShowsBoard() {
  DrainEvents();
  ExpectScreenShowsBoard();
}

// boardbmp is the bare grid.
inline void ExpectEmptyGrid() {
  const QImage shown = boardbmp->Image().copy();
  DrawGrid();
  ASSERT_TRUE(shown == boardbmp->Image()) << "boardbmp is not the empty grid";
}

// Exactly these rows hold pieces, in the given columns; every other cell and every
// other entry of the tables is empty.
inline void ExpectPieces(const std::vector<RowPieces>& rows) {
  for (std::uint8_t row = 1; row <= MaxRows; ++row) {
    const bool laid = row <= rows.size();
    const std::uint8_t computer = laid ? rows[row - 1].first : 0;
    const std::uint8_t player = laid ? rows[row - 1].second : 0;
    ASSERT_EQ(piecepos[pcComputer][row], computer) << "row " << int(row);
    ASSERT_EQ(piecepos[pcPlayer][row], player) << "row " << int(row);
    for (std::uint8_t col = 1; col <= ColCount; ++col) {
      const std::uint8_t expected = col == computer ? pcComputer
                                    : col == player ? pcPlayer
                                                    : pcEmpty;
      ASSERT_EQ(board[row][col], expected) << "row " << int(row) << " col " << int(col);
    }
  }
}

// The standard start laid out for `rows` rows.
inline void ExpectStandardStart(std::uint8_t rows) {
  ExpectPieces(std::vector<RowPieces>(rows, RowPieces{1, ColCount}));
}

// Runs `eachPass` in every pass of the pause's message processing, after the
// pending messages have been dispatched, until the hook is destroyed.
class PumpHook {
 public:
  explicit PumpHook(std::function<void()> eachPass) {
    clock_seams::SetMessagePump([eachPass = std::move(eachPass)] {
      ProcessMessages();
      eachPass();
    });
  }
  ~PumpHook() { clock_seams::SetMessagePump({}); }
  PumpHook(const PumpHook&) = delete;
  PumpHook& operator=(const PumpHook&) = delete;
};

// Moments of a move at which a test acts from inside a pause.
enum class Moment : std::uint8_t { playerSlide, computerPause, computerSlide };

inline const char* MomentName(Moment moment) {
  switch (moment) {
    case Moment::playerSlide:
      return "PlayerSlide";
    case Moment::computerPause:
      return "ComputerPause";
    case Moment::computerSlide:
      return "ComputerSlide";
  }
  return "?";
}

inline void PrintTo(Moment moment, std::ostream* out) {
  *out << MomentName(moment);
}

// Asked in every pass of the pump, says "now" in exactly one pass: the 30th pass of
// the player's slide (ten steps in), of the computer's half-second pause, or of the
// computer's slide. The computer's slide is told from its pause by boardbmp, which
// nothing draws on while the computer thinks.
class MomentWatch {
 public:
  explicit MomentWatch(Moment moment) : moment_(moment) {}

  bool Now() {
    if (done_ || !busy || !Reaching()) {
      return false;
    }
    if (++passes_ < kPassesInto) {
      return false;
    }
    done_ = true;
    return true;
  }
  bool Reached() const { return done_; }

 private:
  static constexpr int kPassesInto = 30;

  bool Reaching() {
    switch (moment_) {
      case Moment::playerSlide:
        return gamestate == gsPlayer;
      case Moment::computerPause:
        return gamestate == gsComputer;
      case Moment::computerSlide:
        if (gamestate != gsComputer) {
          return false;
        }
        if (!beforeSlide_) {
          beforeSlide_ = boardbmp->Image().copy();
          return false;
        }
        return passes_ > 0 || boardbmp->Image() != *beforeSlide_;
    }
    return false;
  }

  Moment moment_;
  int passes_ = 0;
  bool done_ = false;
  std::optional<QImage> beforeSlide_;
};
