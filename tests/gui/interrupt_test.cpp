#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "gui/play_driver.h"

namespace {

// Inputs that arrive while a move is under way: from inside the pauses of the
// player's slide and of the computer's turn, as a person's clicks would.
//
// Every test starts from the same game: three rows, edited to
//   row 1: O in 1, X in 9;  row 2: O in 4, X in 12;  row 3: O in 1, X in 12,
// the player to move. The player's move takes row 3's X to column 6 (gaps 7, 7, 4),
// and the computer answers with its winning move, row 1's O to column 5.
class Interrupt : public StepClockWindowTest {
 protected:
  void SetUp() override {
    StepClockWindowTest::SetUp();
    Click(Form1->SpeedButton2);
    Click(Form1->newgameBtn);
    PressCell(1, 9, Qt::LeftButton);
    PressCell(2, 4, Qt::RightButton);
    Click(Form1->playerstartBtn);
    Click(Form1->startBtn);
    ASSERT_EQ(gamestate, gsPlayer);
    ASSERT_NO_FATAL_FAILURE(ExpectPieces(kStart));
  }

  static void PlayersMove() { PressCell(3, 6); }

  // The game as it stands after the player's move and the computer's reply.
  static void ExpectRepliedGame() {
    EXPECT_EQ(gamestate, gsPlayer);
    EXPECT_FALSE(busy);
    EXPECT_EQ(Form1->msglabel->text(), "Your move...");
    ASSERT_NO_FATAL_FAILURE(ExpectPositionInvariants());
    ASSERT_NO_FATAL_FAILURE(ExpectPieces(kReplied));
  }
  // ... and on the screen.
  static void ExpectReplied() {
    ASSERT_NO_FATAL_FAILURE(ExpectRepliedGame());
    ASSERT_NO_FATAL_FAILURE(ExpectPaintBoxShowsBoard());
    ASSERT_NO_FATAL_FAILURE(ExpectBoardAsDrawn());
  }

  static inline const std::vector<RowPieces> kStart = {{1, 9}, {4, 12}, {1, 12}};
  static inline const std::vector<RowPieces> kReplied = {{5, 9}, {4, 12}, {1, 6}};
};

// The move that the other tests cut short, as the player sees it run: the "X" slides
// six columns, a pixel and 3 ms per step, with "Your move..." still shown; then
// "Computer moving" and half a second in which nothing moves; then the "O" slides
// four columns at the same pace; then "Your move..." again.
TEST_F(Interrupt, TheUninterruptedMoveIsTheOneTheOtherTestsCutShort) {
  std::vector<Sight> spans;
  {
    const MoveTimeline timeline;
    PlayersMove();
    spans = timeline.Spans();
  }
  EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
  ASSERT_NO_FATAL_FAILURE(
      ExpectTimeline(spans, {
                                {6 * CellSize, gsPlayer, "Your move...", true, 3},
                                {1, gsComputer, "Computer moving", false, 500},
                                {4 * CellSize, gsComputer, "Computer moving", true, 3},
                            }));
  ExpectReplied();
}

struct NewGameCase {
  Moment moment;
  bool thenFourRows;  // a row-count change in the same pause, after the new game
};

void PrintTo(const NewGameCase& test, std::ostream* out) {
  *out << MomentName(test.moment) << (test.thenFourRows ? " then four rows" : "");
}

class NewGameDuringMove : public Interrupt, public testing::WithParamInterface<NewGameCase> {};

TEST_P(NewGameDuringMove, LaysOutTheNewGameAndDropsTheMove) {
  const NewGameCase test = GetParam();
  MomentWatch watch(test.moment);
  QString shown;
  PumpHook hook([&] {
    if (watch.Now()) {
      shown = Form1->msglabel->text();
      Click(Form1->newgameBtn);
      if (test.thenFourRows) {
        ASSERT_TRUE(Form1->SpeedButton3->isEnabled());
        Click(Form1->SpeedButton3);
      }
    }
  });
  PlayersMove();
  ASSERT_TRUE(watch.Reached());
  DrainEvents();

  EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
  EXPECT_FALSE(busy);
  if (!test.thenFourRows) {
    EXPECT_EQ(gamestate, gsSetup);
    EXPECT_EQ(Form1->msglabel->text(), shown);
    EXPECT_EQ(rowcount, 3);
    ASSERT_NO_FATAL_FAILURE(ExpectPositionInvariants());
    ASSERT_NO_FATAL_FAILURE(ExpectStandardStart(3));
    ASSERT_NO_FATAL_FAILURE(ExpectPaintBoxShowsBoard());
    ASSERT_NO_FATAL_FAILURE(ExpectBoardAsDrawn());
  } else {
    EXPECT_EQ(gamestate, gsIdle);
    EXPECT_EQ(Form1->msglabel->text(), "Select new game");
    EXPECT_EQ(rowcount, 4);
    EXPECT_TRUE(Form1->SpeedButton3->Down());
    // Neither the abandoned move nor the row-count change wrote the tables.
    ASSERT_NO_FATAL_FAILURE(ExpectStandardStart(3));
    EXPECT_EQ(boardbmp->Height(), 4 * CellSize);
    ASSERT_NO_FATAL_FAILURE(ExpectPaintBoxShowsBoard());
    ASSERT_NO_FATAL_FAILURE(ExpectEmptyGrid());
  }
}

INSTANTIATE_TEST_SUITE_P(, NewGameDuringMove,
                         testing::Values(NewGameCase{Moment::playerSlide, false},
                                         NewGameCase{Moment::computerPause, false},
                                         NewGameCase{Moment::computerSlide, false},
                                         NewGameCase{Moment::playerSlide, true},
                                         NewGameCase{Moment::computerPause, true},
                                         NewGameCase{Moment::computerSlide, true}),
                         [](const testing::TestParamInfo<NewGameCase>& info) {
                           return std::string(MomentName(info.param.moment)) +
                                  (info.param.thenFourRows ? "ThenFourRows" : "");
                         });

class DuringMove : public Interrupt, public testing::WithParamInterface<Moment> {};

TEST_P(DuringMove, ABoardPressIsIgnoredAndLost) {
  MomentWatch watch(GetParam());
  PumpHook hook([&] {
    if (watch.Now()) {
      // Each would be a move of the player, or a setup edit, if it were served.
      PressCell(2, 8, Qt::LeftButton);
      PressCell(2, 8, Qt::RightButton);
      PressCell(1, 11, Qt::MiddleButton);
    }
  });
  PlayersMove();
  ASSERT_TRUE(watch.Reached());
  EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
  ExpectReplied();
  DrainEvents();
  ExpectReplied();
}

TEST_P(DuringMove, StartOnlyAsksForANewGameAndTheTurnsEndReplacesIt) {
  MomentWatch watch(GetParam());
  GameState stateBefore = gsIdle;
  GameState stateAfter = gsIdle;
  QString shownAfter;
  bool busyAfter = false;
  PumpHook hook([&] {
    if (watch.Now()) {
      stateBefore = gamestate;
      Click(Form1->startBtn);
      stateAfter = gamestate;
      shownAfter = Form1->msglabel->text();
      busyAfter = busy;
    }
  });
  PlayersMove();
  ASSERT_TRUE(watch.Reached());
  EXPECT_EQ(shownAfter, "Select < newgame>");
  EXPECT_EQ(stateAfter, stateBefore);
  EXPECT_TRUE(busyAfter);
  EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
  ExpectReplied();
}

TEST_P(DuringMove, ACloseWaitsUntilTheComputersReplyIsShown) {
  MomentWatch watch(GetParam());
  bool asked = false;
  bool hiddenDuringTurn = false;
  PumpHook hook([&] {
    if (watch.Now()) {
      form->close();  // as the window manager's close button would
      asked = true;
    }
    hiddenDuringTurn = hiddenDuringTurn || (asked && !form->isVisible());
  });
  PlayersMove();
  ASSERT_TRUE(asked);
  EXPECT_FALSE(hiddenDuringTurn);
  EXPECT_TRUE(form->isVisible());
  // Draining the queue would let the close through, so the screen is read as it is.
  ASSERT_NO_FATAL_FAILURE(ExpectRepliedGame());
  ASSERT_NO_FATAL_FAILURE(ExpectScreenShowsBoard());
  ASSERT_NO_FATAL_FAILURE(ExpectBoardAsDrawn());
  DrainEvents();
  EXPECT_FALSE(form->isVisible());
  EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(, DuringMove,
                         testing::Values(Moment::playerSlide, Moment::computerPause,
                                         Moment::computerSlide),
                         [](const testing::TestParamInfo<Moment>& info) {
                           return std::string(MomentName(info.param));
                         });

// An error raised in a handler is reported once; the handler ends there, and the
// window goes on serving messages.
TEST_F(Interrupt, AnErrorInThePlayersMoveIsReportedOnceAndTheNextNewGameWorks) {
  // Row 1's X is taken out of the tables: the move finds no piece to slide.
  piecepos[pcPlayer][1] = 0;
  board[1][9] = pcEmpty;
  PressCell(1, 5);
  ASSERT_EQ(errors.size(), 1);
  EXPECT_FALSE(errors.front().isEmpty());
  DrainEvents();
  EXPECT_EQ(errors.size(), 1);
  EXPECT_TRUE(form->isVisible());

  Click(Form1->newgameBtn);
  EXPECT_EQ(errors.size(), 1);
  EXPECT_EQ(gamestate, gsSetup);
  EXPECT_FALSE(busy);
  ASSERT_NO_FATAL_FAILURE(ExpectStandardStart(3));
  ASSERT_NO_FATAL_FAILURE(ExpectPaintBoxShowsBoard());
  ASSERT_NO_FATAL_FAILURE(ExpectBoardAsDrawn());
}

// A handler nested in a pause fails (here the start button's, made to throw): the
// error is reported once, and the move that was waiting goes on to its end.
TEST_P(DuringMove, AnErrorInAHandlerNestedInThePauseLetsTheWaitingMoveGoOn) {
  MomentWatch watch(GetParam());
  const auto startClick = Form1->startBtn->onClick;
  PumpHook hook([&] {
    if (watch.Now()) {
      Form1->startBtn->onClick = [](QObject*) { throw std::range_error("a failing handler"); };
      Click(Form1->startBtn);
      Form1->startBtn->onClick = startClick;
    }
  });
  PlayersMove();
  ASSERT_TRUE(watch.Reached());
  EXPECT_EQ(errors, QStringList{"a failing handler"});
  ExpectReplied();
}

// The same after a new game in the computer's pause: a setup edit of a row whose "O"
// the tables have lost finds no cell to clear; the pause goes on serving messages
// to its end, and the abandoned turn leaves the new game alone.
TEST_F(Interrupt, AnErrorAfterANewGameInThePauseLeavesTheNewGameGoingOn) {
  MomentWatch watch(Moment::computerPause);
  int passesAfterError = 0;
  PumpHook hook([&] {
    if (watch.Now()) {
      Click(Form1->newgameBtn);
      piecepos[pcComputer][2] = 0;
      PressCell(2, 5, Qt::RightButton);
    } else if (watch.Reached()) {
      ++passesAfterError;
    }
  });
  PlayersMove();
  ASSERT_TRUE(watch.Reached());
  ASSERT_EQ(errors.size(), 1);
  // The pause went on serving messages after the error, to its end.
  EXPECT_GT(passesAfterError, 0);
  EXPECT_EQ(gamestate, gsSetup);
  EXPECT_FALSE(busy);
  DrainEvents();
  EXPECT_EQ(errors.size(), 1);

  Click(Form1->newgameBtn);
  EXPECT_EQ(errors.size(), 1);
  EXPECT_EQ(gamestate, gsSetup);
  ASSERT_NO_FATAL_FAILURE(ExpectStandardStart(3));
  ASSERT_NO_FATAL_FAILURE(ExpectPaintBoxShowsBoard());
  ASSERT_NO_FATAL_FAILURE(ExpectBoardAsDrawn());
}

}  // namespace
