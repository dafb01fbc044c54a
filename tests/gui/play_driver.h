#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

#include "Unit1.h"
#include "clock/clock_unit.h"
#include "flow/flow.h"
#include "game/board.h"
#include "game/position_fixture.h"
#include "gui/test_window.h"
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

// The window with the step clock and the game's generator seeded alike on every run:
// what a test does from inside the pauses happens at the same pass every time.
class StepClockWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    UseStepClock();
    SetRandomSeedSource([] { return 7; });
    DrainEvents();
  }
  void TearDown() override {
    SetRandomSeedSource({});
    WindowTest::TearDown();
  }
};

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

// The row-count buttons "2" to "5", in that order.
inline std::array<TSpeedButton*, 4> RowButtons() {
  return {Form1->SpeedButton1, Form1->SpeedButton2, Form1->SpeedButton3, Form1->SpeedButton4};
}

inline TSpeedButton* RowButton(std::uint8_t rows) {
  return RowButtons().at(rows - 2);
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
// computer's slide, each with busy set. The computer's pause is told from its slide
// by boardbmp, which nothing draws on while the computer thinks: the watch looks at
// every pass of the computer's turn from its first, busy or not.
class MomentWatch {
 public:
  explicit MomentWatch(Moment moment) : moment_(moment) {}

  bool Now() {
    if (done_) {
      return false;
    }
    const bool reaching = Reaching();
    if (!busy || !reaching) {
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
        return gamestate == gsComputer && !ComputerSlideBegun();
      case Moment::computerSlide:
        return gamestate == gsComputer && (passes_ > 0 || ComputerSlideBegun());
    }
    return false;
  }

  bool ComputerSlideBegun() {
    if (!beforeSlide_) {
      beforeSlide_ = boardbmp->Image().copy();
      return false;
    }
    return boardbmp->Image() != *beforeSlide_;
  }

  Moment moment_;
  int passes_ = 0;
  bool done_ = false;
  std::optional<QImage> beforeSlide_;
};

// What the window shows in every pass of the pauses' message processing, merged into
// spans of passes that show the same: the paint box on the screen, the status line,
// gamestate and busy. Under the step clock every pass is one millisecond of a pause,
// so a span's length is how long the player saw it: one step of a slide, or the
// computer's thinking.
struct Sight {
  GameState state;
  bool busy;
  QString message;
  bool moved;  // the paint box shows something else than in the span before
  int ms;
};

class MoveTimeline {
 public:
  MoveTimeline() : lastScreen_(ScreenPixels(Form1->PaintBox1)), hook_([this] { Record(); }) {}

  const std::vector<Sight>& Spans() const { return spans_; }

 private:
  void Record() {
    QImage screen = ScreenPixels(Form1->PaintBox1);
    const bool moved = screen != lastScreen_;
    const QString message = Form1->msglabel->text();
    if (!moved && !spans_.empty()) {
      Sight& last = spans_.back();
      if (last.state == gamestate && last.busy == busy && last.message == message) {
        ++last.ms;
        return;
      }
    }
    spans_.push_back({gamestate, busy, message, moved, 1});
    lastScreen_ = std::move(screen);
  }

  std::vector<Sight> spans_;
  QImage lastScreen_;
  PumpHook hook_;  // last, so that it is gone before what it records into
};

// A run of `count` spans alike: busy set, the state and status line given, each
// shown for `ms` milliseconds, each a new picture (a step) or not (a wait).
struct ExpectedSpans {
  int count;
  GameState state;
  const char* message;
  bool moved;
  int ms;
};

inline void ExpectTimeline(const std::vector<Sight>& spans,
                           const std::vector<ExpectedSpans>& expected) {
  std::size_t index = 0;
  for (const ExpectedSpans& run : expected) {
    for (int i = 0; i < run.count; ++i, ++index) {
      ASSERT_LT(index, spans.size()) << "the move ends early";
      const Sight& sight = spans[index];
      SCOPED_TRACE(testing::Message() << "span " << index << ": \"" << sight.message.toStdString()
                                      << "\" for " << sight.ms << " ms");
      ASSERT_TRUE(sight.busy);
      ASSERT_EQ(sight.state, run.state);
      ASSERT_EQ(sight.message.toStdString(), run.message);
      ASSERT_EQ(sight.moved, run.moved);
      ASSERT_EQ(sight.ms, run.ms);
    }
  }
  ASSERT_EQ(spans.size(), index) << "the move goes on longer";
}
