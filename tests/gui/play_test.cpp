/*
 * Plays Nim through the window's buttons and board presses, then compares the piece tables,
 * gamestate, the status line and the painted board with what the rules give. A test lays out a
 * position with NewGame, may edit it with setup presses, and clicks start; from then on a press on
 * the board is the player's turn. The click or press returns after the computer's reply, so a test
 * can check the result on its next line. The game's state lives in globals such as piecepos,
 * rowcount and gamestate, while the fixture's seed fixes the game's random choices.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "game/computer.h"
#include "gui/play_driver.h"

namespace {

// Whole games and every input of every game state, worked through the real controls.
class Play : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // The lambda reads the member at the time of the call, so a test that assigns seed changes the
    // games that follow without installing a new source.
    SetRandomSeedSource([this] { return seed; });
  }
  void TearDown() override {
    // The source holds a pointer to this fixture, so it has to be gone before the fixture is
    // destroyed.
    SetRandomSeedSource({});
    WindowTest::TearDown();
  }

  static std::string Message() { return Form1->msglabel->text().toStdString(); }

  static bool RowButtonsEnabled() { return std::ranges::all_of(RowButtons(), &QWidget::isEnabled); }
  // Stricter than the negation of RowButtonsEnabled, which would already hold with a single button
  // disabled.
  static bool RowButtonsDisabled() {
    return std::ranges::none_of(RowButtons(), &QWidget::isEnabled);
  }

  // Rows, start kind and first mover as the person chooses them, then "new game".
  void NewGame(std::uint8_t rows, bool randomStart, bool computerFirst) {
    // Needs enabled row buttons when the count differs: after a finished game they are locked
    // until the next new game, and the click would leave rowcount as it was.
    if (rows != rowcount) {
      Click(RowButton(rows));
    }
    // Sets the box instead of clicking it, so its earlier state does not matter. It has to come
    // before the new game click, which is when the box is read.
    Form1->randomBox->setChecked(randomStart);
    Click(computerFirst ? Form1->compstartBtn : Form1->playerstartBtn);
    Click(Form1->newgameBtn);
    // A failed assertion here only leaves this helper, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_EQ(gamestate, gsSetup);
  }

  std::uint64_t seed = 1;
};

// A player who picks any accepted cell: a move left or right, or a pass.
struct RandomPlayer {
  std::mt19937 generator;
  std::pair<std::uint8_t, std::uint8_t> Move() {
    const auto row =
        static_cast<std::uint8_t>(std::uniform_int_distribution<int>(1, rowcount)(generator));
    // Starts one right of the computer's piece: with the O at column 11 the only choice is 12. The
    // range is never empty, because the X stands to the right of the O. Drawing the X's own column
    // is the pass.
    const auto col = static_cast<std::uint8_t>(
        std::uniform_int_distribution<int>(piecepos[pcComputer][row] + 1, ColCount)(generator));
    return {row, col};
  }
};

struct GameCase {
  std::uint8_t rows;
  bool randomStart;
  bool computerFirst;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to describe the
// parameter in its output.
void PrintTo(const GameCase& c, std::ostream* out) {
  *out << int(c.rows) << " rows, " << (c.randomStart ? "random" : "standard") << " start, "
       << (c.computerFirst ? "computer" : "player") << " first";
}

class WholeGame : public Play, public testing::WithParamInterface<GameCase> {};

TEST_P(WholeGame, RunsToItsEndWithEitherSideWinningAsTheRulesSay) {
  const GameCase game = GetParam();
  // The loop variable is the fixture's seed, so the game's generator and the RandomPlayer below
  // both change with every round.
  for (seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    ASSERT_NO_FATAL_FAILURE(NewGame(game.rows, game.randomStart, game.computerFirst));
    // Has to be read before the start click, since the computer's first move changes the gaps. Two
    // standard rows give 10 ^ 10 = 0, so there either side may win; three give 10, a position the
    // computer must not lose.
    const bool computerWinsForSure = game.computerFirst && NimSum() != 0;
    RandomPlayer player{std::mt19937(static_cast<unsigned>(seed))};
    Click(Form1->startBtn);
    EXPECT_TRUE(RowButtonsDisabled());
    for (int moves = 0; gamestate == gsPlayer; ++moves) {
      // Moves to the right and passes do not shorten the game, so its length has no natural bound
      // here; the limit turns an endless game into a failure.
      ASSERT_LT(moves, 300) << "the game does not end";
      ASSERT_EQ(Message(), "Your move...");
      ASSERT_FALSE(busy);
      ASSERT_NO_FATAL_FAILURE(ExpectPositionInvariants());
      ASSERT_NO_FATAL_FAILURE(ExpectPaintBoxShowsBoard());
      const auto [row, col] = player.Move();
      // Moves 0, 3, 6 and so on use the right button, which during a game moves the player's X
      // just as the left one does.
      PressCell(row, col, moves % 3 == 0 ? Qt::RightButton : Qt::LeftButton);
    }
    // busy is left out of this check, as a game that ends with a move keeps it set. The next
    // round's check inside the loop needs it cleared again.
    ASSERT_EQ(gamestate, gsIdle);
    ASSERT_NO_FATAL_FAILURE(ExpectPositionInvariants());
    ASSERT_NO_FATAL_FAILURE(ExpectPaintBoxShowsBoard());
    ASSERT_NO_FATAL_FAILURE(ExpectBoardAsDrawn());
    if (Message() == "Computer wins.") {
      EXPECT_TRUE(PlayerJammed());
    } else {
      ASSERT_EQ(Message(), "You have won !");
      EXPECT_TRUE(ComputerJammed());
      EXPECT_FALSE(computerWinsForSure) << "the computer lost a won position";
    }
    EXPECT_TRUE(RowButtonsDisabled());
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
  }
}

// Every row count from 2 to 5 is played once with the computer first and once with the player
// first, making eight cases of six games.
INSTANTIATE_TEST_SUITE_P(AllRowCounts, WholeGame,
                         testing::Values(GameCase{2, false, true}, GameCase{3, false, true},
                                         GameCase{4, true, true}, GameCase{5, true, true},
                                         GameCase{2, true, false}, GameCase{3, false, false},
                                         GameCase{4, false, false}, GameCase{5, true, false}),
                         [](const testing::TestParamInfo<GameCase>& info) {
                           // Test names must be unique and made of letters, digits or underscores;
                           // the first case becomes 2RowsStandardStartComputerFirst.
                           return std::to_string(info.param.rows) + "Rows" +
                                  (info.param.randomStart ? "RandomStart" : "StandardStart") +
                                  (info.param.computerFirst ? "ComputerFirst" : "PlayerFirst");
                         });

TEST_F(Play, APlayerWhoKeepsTheNimSumAtZeroWins) {
  ASSERT_NO_FATAL_FAILURE(NewGame(3, false, false));  // gaps 10, 10, 10: nim-sum 10
  Click(Form1->startBtn);
  for (int moves = 0; gamestate == gsPlayer; ++moves) {
    ASSERT_LT(moves, 100);
    const std::uint8_t nimSum = NimSum();
    ASSERT_NE(nimSum, 0);
    std::uint8_t row = 1;
    // Looks for a row whose gap can shrink to Gap ^ nimSum. At the start 10 ^ 10 = 0 is less than
    // 10, so row 1 is taken and the X goes to column 1 + 0 + 1 = 2, leaving 0 ^ 10 ^ 10 = 0. Some
    // gap has the highest bit of a non-zero nim-sum, so the search ends; with nim-sum 0 it would
    // run past the last row, hence the assertion above.
    while ((Gap(row) ^ nimSum) >= Gap(row)) {
      ++row;
    }
    PressCell(row, static_cast<std::uint8_t>(piecepos[pcComputer][row] + (Gap(row) ^ nimSum) + 1));
  }
  EXPECT_EQ(Message(), "You have won !");
  EXPECT_TRUE(ComputerJammed());
  EXPECT_TRUE(busy) << "a game that ends with a move leaves busy set";
}

// Positions laid out with the setup clicks before the start.
TEST_F(Play, JammedStartsEndAtOnceOrPlayOn) {
  struct Case {
    const char* name;
    bool computerFirst;
    bool jamComputer;  // else the player
    const char* message;
    GameState state;
  };
  // A jammed side loses at the start whoever moves first, except a jammed player who is to move:
  // that game goes on. This case must stay last, because the press after the loop continues from
  // its position.
  const Case cases[] = {
      {"computer first, player jammed", true, false, "Computer wins.", gsIdle},
      {"player first, computer jammed", false, true, "You have won !", gsIdle},
      {"computer first, computer jammed", true, true, "You have won !", gsIdle},
      {"player first, player jammed", false, false, "Your move...", gsPlayer},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(NewGame(3, false, c.computerFirst));
    // A new game keeps the last message: clear it, so that the start must write its own.
    Click(RowButton(3));
    // The row button has just dropped the position, so it is laid out again before the setup
    // presses.
    Click(Form1->newgameBtn);
    ASSERT_EQ(Message(), "Select new game");
    for (std::uint8_t row = 1; row <= 3; ++row) {
      if (c.jamComputer) {
        // The X lands next to the O at column 1, which leaves the computer no cell on either side;
        // the other branch puts the O at 11 against the X at 12.
        PressCell(row, 2, Qt::LeftButton);
      } else {
        PressCell(row, 11, Qt::RightButton);
      }
    }
    ASSERT_TRUE(c.jamComputer ? ComputerJammed() : PlayerJammed());
    const auto before = piecepos;
    Click(Form1->startBtn);
    EXPECT_EQ(Message(), c.message);
    EXPECT_EQ(gamestate, c.state);
    EXPECT_EQ(piecepos, before) << "no move is made";
    EXPECT_TRUE(RowButtonsDisabled());
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
  }

  // Jammed, the player can only pass; the computer then has to leave column 11 of row 1.
  PressCell(2, 12);
  EXPECT_EQ(Message(), "Your move...");
  // Any column left of 11 is a legal reply, so a range is checked rather than the column this seed
  // happens to give.
  EXPECT_GE(piecepos[pcComputer][1], 1);
  EXPECT_LE(piecepos[pcComputer][1], 10);
  EXPECT_EQ(piecepos[pcComputer][2], 11);
  EXPECT_NO_FATAL_FAILURE(ExpectPositionInvariants());
}

TEST_F(Play, AfterStartUpOnlyNewGameAndTheRowCountDoAnything) {
  // A deep copy, which later drawing on the bitmap cannot change.
  const QImage board = boardbmp->Image().copy();
  Click(Form1->startBtn);
  EXPECT_EQ(Message(), "Select < newgame>");
  EXPECT_EQ(gamestate, gsIdle);
  for (auto button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
    PressCell(1, 12, button);
    PressCell(2, 1, button);
  }
  EXPECT_EQ(boardbmp->Image(), board);
  // Column 0 in the table means that the row holds no piece: nothing is laid out before the first
  // new game.
  EXPECT_EQ(piecepos[pcPlayer][1], 0);

  Click(RowButton(4));
  EXPECT_EQ(rowcount, 4);
  EXPECT_EQ(Message(), "Select new game");
  EXPECT_EQ(gamestate, gsIdle);
  // Four rows of 40 pixels: the paint box's height follows the row count.
  EXPECT_EQ(Form1->PaintBox1->height(), 160);
  EXPECT_TRUE(RowButtonsEnabled());
  ASSERT_NO_FATAL_FAILURE(ExpectPaintBoxShowsBoard());

  Click(Form1->newgameBtn);
  EXPECT_EQ(gamestate, gsSetup);
  EXPECT_EQ(Message(), "Select new game") << "a new game writes no message";
  EXPECT_EQ(piecepos[pcComputer][4], 1);
  EXPECT_EQ(piecepos[pcPlayer][4], 12);
  ASSERT_NO_FATAL_FAILURE(ExpectPaintBoxShowsBoard());
  ASSERT_NO_FATAL_FAILURE(ExpectBoardAsDrawn());
}

TEST_F(Play, SetupClicksPlaceTheClickedSidesPieceWhereItMayStand) {
  ASSERT_NO_FATAL_FAILURE(NewGame(2, false, false));
  PressCell(1, 5, Qt::LeftButton);   // "X" of row 1 to column 5
  PressCell(2, 7, Qt::RightButton);  // "O" of row 2 to column 7
  // During setup the middle button places nothing, so the X of row 1 is still expected at column
  // 5.
  PressCell(1, 9, Qt::MiddleButton);
  PressCell(1, 5, Qt::RightButton);  // onto the "X": refused
  PressCell(2, 7, Qt::LeftButton);   // onto the "O": refused
  PressCell(2, 12, Qt::LeftButton);  // its own cell: stays
  EXPECT_EQ(piecepos[pcPlayer][1], 5);
  EXPECT_EQ(piecepos[pcComputer][1], 1);
  EXPECT_EQ(piecepos[pcComputer][2], 7);
  EXPECT_EQ(piecepos[pcPlayer][2], 12);
  EXPECT_EQ(gamestate, gsSetup);
  ASSERT_NO_FATAL_FAILURE(ExpectPositionInvariants());
  ASSERT_NO_FATAL_FAILURE(ExpectPaintBoxShowsBoard());
  ASSERT_NO_FATAL_FAILURE(ExpectBoardAsDrawn());

  // A new game replaces the edited position.
  Click(Form1->newgameBtn);
  EXPECT_EQ(piecepos[pcPlayer][1], 12);
  EXPECT_EQ(piecepos[pcComputer][2], 1);
  ASSERT_NO_FATAL_FAILURE(ExpectPaintBoxShowsBoard());
}

TEST_F(Play, ARowCountButtonDuringSetupDropsThePosition) {
  for (std::uint8_t rows : {2, 5}) {
    SCOPED_TRACE(testing::Message() << int(rows) << " rows, then the same button again");
    ASSERT_NO_FATAL_FAILURE(NewGame(rows, false, true));
    Click(RowButton(rows));  // the button already pressed
    EXPECT_TRUE(RowButton(rows)->isChecked());
    EXPECT_EQ(gamestate, gsIdle);
    EXPECT_EQ(Message(), "Select new game");
    PressCell(1, 5);
    // The table keeps the dropped position's column 12 although the picture is cleared; a press
    // that was still taken would make it 5.
    EXPECT_EQ(piecepos[pcPlayer][1], 12) << "the board no longer reacts";
    // The board shows the empty grid, not the dropped position.
    ASSERT_NO_FATAL_FAILURE(ExpectEmptyGrid());
    ASSERT_NO_FATAL_FAILURE(ExpectPaintBoxShowsBoard());
  }
}

TEST_F(Play, WithThePlayerToMoveEveryButtonMovesButOnlyRightOfTheComputersPiece) {
  ASSERT_NO_FATAL_FAILURE(NewGame(4, false, false));  // nim-sum 0: the computer plays at random
  // The two setup presses leave gaps of 5, 7, 10 and 10.
  PressCell(1, 6, Qt::RightButton);
  PressCell(2, 4, Qt::RightButton);
  Click(Form1->startBtn);
  ASSERT_EQ(gamestate, gsPlayer);

  // On the computer's piece or left of it: nothing, and no message.
  const auto before = piecepos;
  for (auto button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
    PressCell(1, 6, button);
    PressCell(1, 2, button);
  }
  EXPECT_EQ(piecepos, before);
  EXPECT_EQ(Message(), "Your move...");
  EXPECT_EQ(gamestate, gsPlayer);

  // "start" while the player is to move only says so; the move still works.
  Click(Form1->startBtn);
  EXPECT_EQ(Message(), "Select < newgame>");
  EXPECT_EQ(gamestate, gsPlayer);
  Click(Form1->SpeedButton3);
  EXPECT_EQ(rowcount, 4) << "the row count is locked during a game";

  PressCell(2, 9, Qt::MiddleButton);  // the middle button moves too
  // The computer has already replied by now, but its reply moves an O, so the X is still where the
  // press put it.
  EXPECT_EQ(piecepos[pcPlayer][2], 9);
  ASSERT_EQ(gamestate, gsPlayer) << Message();
  EXPECT_EQ(Message(), "Your move...");

  PressCell(2, 11, Qt::RightButton);  // back towards the right edge
  EXPECT_EQ(piecepos[pcPlayer][2], 11);
  ASSERT_EQ(gamestate, gsPlayer) << Message();

  // A click on the player's own piece passes the turn: the computer answers.
  const auto beforePass = piecepos;
  PressCell(3, 12, Qt::LeftButton);
  EXPECT_EQ(piecepos[pcPlayer], beforePass[pcPlayer]);
  EXPECT_NE(piecepos[pcComputer], beforePass[pcComputer]);
  EXPECT_NO_FATAL_FAILURE(ExpectPositionInvariants());
  EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

// "Computer moving" from the start click on, half a second in which nothing moves,
// then the "O" of row 1 slides ten columns, a pixel and 3 ms per step.
TEST_F(Play, ComputerFirstThinksThenMovesThenHandsOver) {
  ASSERT_NO_FATAL_FAILURE(NewGame(3, false, true));
  // Must follow SetUp, which fixes the counter's rate. With one millisecond per reading the span
  // lengths below are exact on any machine.
  UseStepClock();
  // The nim-sum is 10 and 10 ^ 10 = 0, so row 1's gap has to become 0: the O goes to 12 - 0 - 1 =
  // 11.
  const ComputerMove expected{1, 11};  // 3 rows of gap 10: row 1 closes up
  std::vector<Sight> spans;
  {
    // Created before the click, so that its first reference picture is the board at rest. The
    // spans are copied out because the block's end destroys the timeline and takes its hook off
    // the message pump.
    const MoveTimeline timeline;
    Click(Form1->startBtn);
    spans = timeline.Spans();
  }
  // The wait is one span of 500 passes with an unchanged picture, the slide one span per pixel. A
  // span beyond these 1 + 10 * CellSize fails as well.
  ASSERT_NO_FATAL_FAILURE(
      ExpectTimeline(spans, {
                                {1, gsComputer, "Computer moving", false, 500},
                                {10 * CellSize, gsComputer, "Computer moving", true, 3},
                            }));
  EXPECT_EQ(piecepos[pcComputer][expected.row], expected.col);
  EXPECT_EQ(board[1][1], pcEmpty);
  EXPECT_EQ(board[1][11], pcComputer);
  EXPECT_EQ(Message(), "Your move...");
  EXPECT_EQ(gamestate, gsPlayer);
  EXPECT_FALSE(busy);
  ASSERT_NO_FATAL_FAILURE(ExpectPaintBoxShowsBoard());
  ASSERT_NO_FATAL_FAILURE(ExpectBoardAsDrawn());
}

TEST_F(Play, AfterAGameTheRowCountStaysLockedUntilANewGame) {
  ASSERT_NO_FATAL_FAILURE(NewGame(2, false, false));
  // Both X's next to the O's at column 1 jam the computer, so the start click ends the game
  // without a move.
  for (std::uint8_t row = 1; row <= 2; ++row) {
    PressCell(row, 2, Qt::LeftButton);
  }
  Click(Form1->startBtn);
  ASSERT_EQ(Message(), "You have won !");
  Click(Form1->SpeedButton4);
  EXPECT_EQ(rowcount, 2);
  EXPECT_EQ(Message(), "You have won !");
  EXPECT_TRUE(Form1->SpeedButton1->isChecked());
  PressCell(1, 5);
  EXPECT_EQ(piecepos[pcPlayer][1], 2) << "board presses are ignored after the end";

  Click(Form1->newgameBtn);
  EXPECT_TRUE(RowButtonsEnabled());
  EXPECT_EQ(Message(), "You have won !") << "the result stays until the next message";
  // The same click as after the game's end, now accepted because the new game has unlocked the row
  // buttons.
  Click(Form1->SpeedButton4);
  EXPECT_EQ(rowcount, 5);
  EXPECT_EQ(Message(), "Select new game");
}

TEST_F(Play, FirstMoveAndRandomStartOnlyChangeTheirOwnState) {
  Click(Form1->playerstartBtn);
  EXPECT_TRUE(Form1->playerstartBtn->isChecked());
  EXPECT_FALSE(Form1->compstartBtn->isChecked());
  // A second click on the chosen option must not switch it off, as it would with an ordinary
  // toggle.
  Click(Form1->playerstartBtn);
  EXPECT_TRUE(Form1->playerstartBtn->isChecked());
  Click(Form1->randomBox);
  EXPECT_TRUE(Form1->randomBox->isChecked());
  EXPECT_EQ(gamestate, gsIdle);
  EXPECT_EQ(Message(), "Welcome at the Nim puzzles");

  // The random start is read at the next new game.
  seed = 3;
  Click(Form1->newgameBtn);
  const auto randomStart = piecepos;
  // The seed is still 3, so a random start laid out directly must match the one the click
  // produced.
  NewSetup(true);
  EXPECT_EQ(piecepos, randomStart);
}

TEST_F(Play, PressesOutsideTheBoardAreDropped) {
  ASSERT_NO_FATAL_FAILURE(NewGame(2, false, false));
  const auto before = piecepos;
  // Two rows cover x from 0 to 479 and y from 0 to 79, so 480 and 80 are the first points beyond.
  // The negative ones matter because -1 / 40 is 0 in integer division and would pass for the first
  // column.
  for (const QPoint& point : {QPoint(-1, 5), QPoint(480, 5), QPoint(5, 80), QPoint(5, -3)}) {
    // Calls the handler directly, so that coordinates outside the paint box reach it. In setup a
    // left press would place an X and a right press an O, so both are tried.
    form->PaintBox1MouseDown(form->PaintBox1, mbLeft, point.x(), point.y());
    form->PaintBox1MouseDown(form->PaintBox1, mbRight, point.x(), point.y());
  }
  EXPECT_EQ(piecepos, before);
  EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

}  // namespace
