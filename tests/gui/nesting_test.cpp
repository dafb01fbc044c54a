#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "gui/play_driver.h"
#include "toolkit/handler_guard.h"

namespace {

// A person who clicks "new game" and "start" (and, with the player first, a move) in
// turn, as fast as can be, while the game waits: one input in every pass of every
// pause, tens of thousands of them. An action started inside the pause of an
// abandoned one would nest one level deeper with every round until the stack runs
// out; here exactly one pause and one handler wait at every moment, every input
// leaves a sound game that shows what it is doing, and the last input is carried
// out when the inputs stop.
enum class Round : std::uint8_t {
  newGameThenComputerStart,       // the computer thinks in its half-second pause
  newGameThenPlayerStartAndMove,  // the player's piece slides
};

void PrintTo(Round round, std::ostream* out) {
  *out << (round == Round::newGameThenComputerStart ? "new game, start (computer first)"
                                                    : "new game, start (player first), move");
}

// Divisible by both round lengths, so that the last round is a whole one.
constexpr int kInputs = 24'000;

class Nesting : public StepClockWindowTest, public testing::WithParamInterface<Round> {
 protected:
  void SetUp() override {
    StepClockWindowTest::SetUp();
    Click(computerFirst() ? Form1->compstartBtn : Form1->playerstartBtn);
  }

  bool computerFirst() const { return GetParam() == Round::newGameThenComputerStart; }
  int roundLength() const { return computerFirst() ? 2 : 3; }

  // From the message loop: a game under way, whose pauses take the inputs.
  void StartFromMessageLoop() {
    Click(Form1->newgameBtn);
    Click(Form1->startBtn);
    if (!computerFirst()) {
      PressCell(1, 6);
    }
  }

  // From inside a pause: the next input of the round, then what it must leave.
  void Inject() {
    const int step = injected_++ % roundLength();
    if (step == 0) {
      Click(Form1->newgameBtn);
      ASSERT_NO_FATAL_FAILURE(ExpectLaidOut());
    } else if (step == 1) {
      Click(Form1->startBtn);
      ASSERT_NO_FATAL_FAILURE(ExpectStarted());
    } else {
      PressCell(1, 6);
      ASSERT_NO_FATAL_FAILURE(ExpectMoveAccepted());
    }
  }

  void ExpectLaidOut() {
    ASSERT_EQ(gamestate, gsSetup);
    ASSERT_FALSE(busy);
    ASSERT_TRUE(RowButtonsEnabled(true));
    ASSERT_NO_FATAL_FAILURE(ExpectStandardStart(2));
    ASSERT_NO_FATAL_FAILURE(ExpectScreenShowsBoard());
  }

  // The computer's turn waits for the abandoned one to unwind, and says so.
  void ExpectStarted() {
    ASSERT_EQ(gamestate, computerFirst() ? gsComputer : gsPlayer);
    ASSERT_EQ(busy, computerFirst());
    ASSERT_EQ(Form1->msglabel->text(), computerFirst() ? "Computer moving" : "Your move...");
    ASSERT_TRUE(RowButtonsEnabled(false));
    ASSERT_NO_FATAL_FAILURE(ExpectStandardStart(2));
  }

  // Taken, but not yet under way: later presses are ignored, the position is as it was.
  void ExpectMoveAccepted() {
    ASSERT_EQ(gamestate, gsPlayer);
    ASSERT_TRUE(busy);
    ASSERT_EQ(Form1->msglabel->text(), "Your move...");
    ASSERT_NO_FATAL_FAILURE(ExpectStandardStart(2));
  }

  static bool RowButtonsEnabled(bool on) {
    for (std::uint8_t rows = 2; rows <= MaxRows; ++rows) {
      if (RowButton(rows)->isEnabled() != on) {
        return false;
      }
    }
    return true;
  }

  int injected_ = 0;
};

TEST_P(Nesting, OnePauseWaitsAtATimeAndTheLastInputIsCarriedOut) {
  PumpHook hook([&] {
    ASSERT_EQ(HandlerDepth(), 1);
    if (injected_ < kInputs && !HasFailure()) {
      Inject();
      ASSERT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
    }
  });
  int fromMessageLoop = 0;
  while (injected_ < kInputs && !HasFailure()) {
    StartFromMessageLoop();
    ++fromMessageLoop;
  }
  ASSERT_FALSE(HasFailure());
  // The inputs kept the game waiting all along: the message loop saw only the first.
  EXPECT_EQ(fromMessageLoop, 1);

  // The last round's start, and move, were carried out, and the computer replied.
  EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
  EXPECT_EQ(gamestate, gsPlayer);
  EXPECT_FALSE(busy);
  EXPECT_EQ(Form1->msglabel->text(), "Your move...");
  ASSERT_NO_FATAL_FAILURE(ExpectPositionInvariants());
  if (computerFirst()) {
    // From the standard start the computer has moved one O.
    const int moved = (piecepos[pcComputer][1] != 1) + (piecepos[pcComputer][2] != 1);
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(piecepos[pcPlayer][1], ColCount);
    EXPECT_EQ(piecepos[pcPlayer][2], ColCount);
  } else {
    // Row 1's X to column 6 leaves gaps 4 and 10; the computer evens them in row 2.
    ASSERT_NO_FATAL_FAILURE(ExpectPieces({{1, 6}, {7, 12}}));
  }
  ASSERT_NO_FATAL_FAILURE(ExpectPaintBoxShowsBoard());
  ASSERT_NO_FATAL_FAILURE(ExpectBoardAsDrawn());
}

INSTANTIATE_TEST_SUITE_P(, Nesting,
                         testing::Values(Round::newGameThenComputerStart,
                                         Round::newGameThenPlayerStartAndMove),
                         [](const testing::TestParamInfo<Round>& info) {
                           return std::string(info.param == Round::newGameThenComputerStart
                                                  ? "ComputerFirst"
                                                  : "PlayerFirstWithMoves");
                         });

// What happens to a start kept while the abandoned turn unwinds, when the next input
// in the same pause is a close request or another new game.
enum class Then : std::uint8_t { close, newGame };

void PrintTo(Then then, std::ostream* out) {
  *out << (then == Then::close ? "close" : "new game");
}

class KeptStart : public StepClockWindowTest, public testing::WithParamInterface<Then> {
 protected:
  void SetUp() override {
    StepClockWindowTest::SetUp();
    Click(Form1->newgameBtn);
  }
};

TEST_P(KeptStart, RunsBeforeACloseAndNotAfterANewGame) {
  MomentWatch watch(Moment::computerPause);
  bool hiddenBeforeTheEnd = false;
  PumpHook hook([&] {
    hiddenBeforeTheEnd = hiddenBeforeTheEnd || !form->isVisible();
    if (watch.Now()) {
      Click(Form1->newgameBtn);
      Click(Form1->startBtn);
      if (GetParam() == Then::close) {
        form->close();
      } else {
        Click(Form1->newgameBtn);
      }
    }
  });
  Click(Form1->startBtn);
  ASSERT_TRUE(watch.Reached());
  EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
  EXPECT_FALSE(hiddenBeforeTheEnd);
  ASSERT_NO_FATAL_FAILURE(ExpectPositionInvariants());
  if (GetParam() == Then::close) {
    // The kept turn was played in the new game, and shown, before the window closed.
    EXPECT_EQ(gamestate, gsPlayer);
    EXPECT_EQ(Form1->msglabel->text(), "Your move...");
    const int moved = (piecepos[pcComputer][1] != 1) + (piecepos[pcComputer][2] != 1);
    EXPECT_EQ(moved, 1);
    ASSERT_NO_FATAL_FAILURE(ExpectScreenShowsBoard());
    EXPECT_TRUE(form->isVisible());
    DrainEvents();
    EXPECT_FALSE(form->isVisible());
  } else {
    // The later new game dropped the kept turn: the position waits to be started.
    EXPECT_EQ(gamestate, gsSetup);
    EXPECT_FALSE(busy);
    ASSERT_NO_FATAL_FAILURE(ExpectStandardStart(2));
    ASSERT_NO_FATAL_FAILURE(ExpectPaintBoxShowsBoard());
    ASSERT_NO_FATAL_FAILURE(ExpectBoardAsDrawn());
    EXPECT_TRUE(form->isVisible());
  }
}

INSTANTIATE_TEST_SUITE_P(, KeptStart, testing::Values(Then::close, Then::newGame),
                         [](const testing::TestParamInfo<Then>& info) {
                           return std::string(info.param == Then::close ? "ThenClose"
                                                                        : "ThenNewGame");
                         });

}  // namespace
