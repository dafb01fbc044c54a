#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "gui/play_driver.h"

namespace {

// Thousands of random presses on every control and every cell, with every mouse
// button, some from the message loop and some from inside the pauses of slides
// and of the computer's turn. After each one the window must be in a state that
// the game can reach: no error, a sound position, the board shown as drawn, the
// button groups and the row-count buttons as the rules leave them.
//
// Everything is reproducible from the seed: the presses, the moments they are made
// at (the clock advances one millisecond per reading), and the game's own random
// starts and moves. A failure names the seed and the input; run that seed alone to
// see it again.

constexpr int kInputs = 1500;
// Inputs are injected from inside a pause with this chance per pass of its
// message processing, and nested at most this deep.
constexpr std::uint32_t kInjectOneIn = 300;
constexpr int kMaxDepth = 2;

const QStringList kMessages = {
    "Welcome at the Nim puzzles",
    "Select < newgame>",
    "Computer moving",
    "Your move...",
    "Computer wins.",
    "You have won !",
    "Select new game",
};

// What an ignored input must leave as it was.
struct GameSnapshot {
  decltype(board) cells;
  decltype(piecepos) pieces;
  std::uint8_t rows;
  GameState state;
  bool moving;
  QImage picture;
  QString message;

  static GameSnapshot Take() {
    return {board,
            piecepos,
            rowcount,
            gamestate,
            busy,
            boardbmp->Image().copy(),
            Form1->msglabel->text()};
  }
  bool operator==(const GameSnapshot&) const = default;
};

struct Input {
  bool expose = false;         // the window system asks to repaint the window
  QWidget* control = nullptr;  // none: a press on the paint box at (x, y)
  Qt::MouseButton button = Qt::LeftButton;
  int x = 0;
  int y = 0;
  std::string text;
};

class Monkey : public WindowTest, public testing::WithParamInterface<std::uint32_t> {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    UseStepClock();
    inputs_.seed(GetParam());
    gameSeeds_.seed(GetParam());
    SetRandomSeedSource([this] { return gameSeeds_(); });
    DrainEvents();
    hook_ = std::make_unique<PumpHook>([this] { InjectMaybe(); });
  }
  void TearDown() override {
    hook_.reset();
    SetRandomSeedSource({});
    WindowTest::TearDown();
  }

  void Run() {
    for (int index = 0; index < kInputs && !HasFailure(); ++index) {
      const Input input = DrawInput();
      SCOPED_TRACE(testing::Message()
                   << "seed " << GetParam() << ", input " << index << ": " << input.text);
      const bool endedBefore = GameEnded();
      Apply(input);
      DrainEvents();
      Check(true);
      if (!endedBefore && GameEnded()) {
        ++(Form1->msglabel->text() == "Computer wins." ? computerWins_ : playerWins_);
      }
    }
    if (HasFailure()) {
      return;
    }
    // The run reached what it is for.
    EXPECT_GT(computerWins_, 0);
    EXPECT_GT(playerWins_, 0);
    EXPECT_GT(newGamesDuringMove_, 0);
    EXPECT_GT(rowChangesDuringMove_, 0);
  }

 private:
  std::uint32_t Draw(std::uint32_t n) { return inputs_() % n; }

  // Speed buttons answer the left button only; the others are tried now and then.
  Qt::MouseButton DrawButton(bool anyAlike) {
    static constexpr Qt::MouseButton kButtons[] = {Qt::LeftButton, Qt::RightButton,
                                                   Qt::MiddleButton};
    if (!anyAlike && Draw(4) != 0) {
      return Qt::LeftButton;
    }
    return kButtons[Draw(3)];
  }

  static const char* ButtonName(Qt::MouseButton button) {
    return button == Qt::LeftButton ? "left" : button == Qt::RightButton ? "right" : "middle";
  }

  // How often each kind of input is drawn, out of the sum of the weights.
  struct Weights {
    std::uint32_t cell, outside, newGame, start, rows, firstMove, random, expose;
  };

  // From the message loop the inputs follow the game a little, so that games are
  // played to their end as well as broken off; from inside a pause every control
  // comes about as often.
  Weights WeightsNow() const {
    if (depth_ > 0) {
      return {40, 5, 15, 15, 12, 8, 5, 4};
    }
    switch (gamestate) {
      case gsPlayer:
        return {90, 2, 1, 2, 2, 2, 1, 2};
      case gsSetup:
        return {40, 5, 8, 25, 10, 8, 4, 3};
      default:
        return {20, 10, 35, 10, 15, 6, 4, 3};
    }
  }

  static std::optional<RowPieces> MoveTowardsAnEnd() {
    const std::uint8_t sum = NimSum();
    for (std::uint8_t row = 1; sum != 0 && row <= rowcount; ++row) {
      const auto target = static_cast<std::uint8_t>(Gap(row) ^ sum);
      if (target < Gap(row)) {
        return RowPieces{row, static_cast<std::uint8_t>(piecepos[pcComputer][row] + target + 1)};
      }
    }
    for (std::uint8_t row = 1; row <= rowcount; ++row) {
      if (piecepos[pcPlayer][row] < ColCount) {
        return RowPieces{row, static_cast<std::uint8_t>(piecepos[pcPlayer][row] + 1)};
      }
    }
    return std::nullopt;
  }

  Input DrawInput() {
    const Weights weights = WeightsNow();
    std::uint32_t pick = Draw(weights.cell + weights.outside + weights.newGame + weights.start +
                              weights.rows + weights.firstMove + weights.random + weights.expose);
    // True when the pick falls in the next part, of `weight`; else the pick moves past it.
    const auto fallsIn = [&pick](std::uint32_t weight) {
      if (pick < weight) {
        return true;
      }
      pick -= weight;
      return false;
    };
    Input input;
    if (fallsIn(weights.cell)) {
      auto row = static_cast<std::uint8_t>(1 + Draw(rowcount));
      auto col = static_cast<std::uint8_t>(1 + Draw(ColCount));
      // A player who only pressed at random would take hundreds of moves to end a
      // game. Most of the time this one plays towards an end: the move that wins at
      // nim when there is one, else one step right, which the computer follows until
      // the player has no move left.
      if (depth_ == 0 && gamestate == gsPlayer && Draw(4) != 0) {
        if (const std::optional<RowPieces> move = MoveTowardsAnEnd()) {
          row = move->first;
          col = move->second;
        }
      }
      input.button = DrawButton(true);
      input.x = (col - 1) * CellSize + CellSize / 2;
      input.y = (row - 1) * CellSize + CellSize / 2;
      input.text = "cell " + std::to_string(int(row)) + "," + std::to_string(int(col));
    } else if (fallsIn(weights.outside)) {
      const auto depth = static_cast<int>(1 + Draw(40));
      const auto along = static_cast<int>(Draw(ColCount * CellSize));
      switch (Draw(4)) {
        case 0:
          input.x = -depth;
          input.y = along % (rowcount * CellSize);
          break;
        case 1:
          input.x = ColCount * CellSize - 1 + depth;
          input.y = along % (rowcount * CellSize);
          break;
        case 2:
          input.x = along;
          input.y = -depth;
          break;
        default:
          input.x = along;
          input.y = rowcount * CellSize - 1 + depth;
          break;
      }
      input.button = DrawButton(true);
      input.text = "outside at " + std::to_string(input.x) + "," + std::to_string(input.y);
    } else {
      if (fallsIn(weights.newGame)) {
        input.control = Form1->newgameBtn;
        input.text = "new game";
      } else if (fallsIn(weights.start)) {
        input.control = Form1->startBtn;
        input.text = "start";
      } else if (fallsIn(weights.rows)) {
        const auto rows = static_cast<std::uint8_t>(2 + Draw(4));
        input.control = RowButton(rows);
        input.text = "rows " + std::to_string(rows);
      } else if (fallsIn(weights.firstMove)) {
        const bool player = Draw(2) == 0;
        input.control = player ? Form1->playerstartBtn : Form1->compstartBtn;
        input.text = player ? "player first" : "computer first";
      } else if (fallsIn(weights.random)) {
        input.control = Form1->randomBox;
        input.text = "random start";
      } else {
        input.expose = true;
        input.text = "window exposed";
      }
      input.button = DrawButton(false);
    }
    if (!input.expose) {
      input.text += std::string(" (") + ButtonName(input.button) + ")";
    }
    return input;
  }

  static bool IsRowButton(const QWidget* control) {
    const auto buttons = RowButtons();
    return std::ranges::find(buttons, control) != buttons.end();
  }

  static bool MoveUnderWay() { return busy && (gamestate == gsPlayer || gamestate == gsComputer); }

  static bool GameEnded() {
    const QString text = Form1->msglabel->text();
    return gamestate == gsIdle && (text == "Computer wins." || text == "You have won !");
  }

  // Presses, and keeps what the rules say the press does to the row-count buttons
  // and to the position. A start from setup disables the buttons before anything
  // else, and anything injected during the turn it starts comes after.
  void Apply(const Input& input) {
    if (input.expose) {
      const GameSnapshot before = GameSnapshot::Take();
      Form1->update();
      Form1->PaintBox1->Invalidate();
      ProcessMessages();
      ASSERT_TRUE(GameSnapshot::Take() == before) << "a repaint changed the game";
      return;
    }
    if (input.control == nullptr) {
      const bool onBoard = input.x >= 0 && input.x < ColCount * CellSize && input.y >= 0 &&
                           input.y < rowcount * CellSize;
      const bool served =
          onBoard && !busy &&
          (gamestate == gsPlayer || (gamestate == gsSetup && input.button != Qt::MiddleButton));
      const GameSnapshot before = GameSnapshot::Take();
      PressBoardAt(input.x, input.y, input.button);
      if (!served) {
        ASSERT_TRUE(GameSnapshot::Take() == before) << "an ignored press changed the game";
      }
      return;
    }
    const bool clicks = input.button == Qt::LeftButton && input.control->isEnabled();
    const bool changesGame =
        clicks && (input.control == Form1->newgameBtn || IsRowButton(input.control) ||
                   input.control == Form1->startBtn);
    const bool asksForNewGame = clicks && input.control == Form1->startBtn && gamestate != gsSetup;
    GameSnapshot expected = GameSnapshot::Take();
    if (asksForNewGame) {
      expected.message = "Select < newgame>";
    }
    if (clicks && input.control == Form1->startBtn && gamestate == gsSetup) {
      rowButtonsEnabled_ = false;
    }
    const bool duringMove = MoveUnderWay() || depth_ > 0;
    Click(input.control, input.button);
    if (clicks && input.control == Form1->newgameBtn) {
      if (depth_ == 0) {
        calm_ = Draw(2) == 0;
      }
      rowButtonsEnabled_ = true;
      positionLaid_ = true;
      newGamesDuringMove_ += duringMove;
    }
    if (clicks && IsRowButton(input.control)) {
      positionLaid_ = false;
      rowChangesDuringMove_ += duringMove;
    }
    if (!changesGame || asksForNewGame) {
      ASSERT_TRUE(GameSnapshot::Take() == expected) << "the input changed more than it may";
    }
  }

  // From inside a pause, now and then, one more random input and the checks.
  void InjectMaybe() {
    if (calm_ || depth_ >= kMaxDepth || HasFailure() || Draw(kInjectOneIn) != 0) {
      return;
    }
    ++depth_;
    // Now and then a few in a row, as "new game" and then a row count.
    for (std::uint32_t burst = 1 + Draw(3); burst > 0 && !HasFailure(); --burst) {
      ++injected_;
      const Input input = DrawInput();
      SCOPED_TRACE(testing::Message() << "injected input " << injected_ << " at depth " << depth_
                                      << ": " << input.text);
      Apply(input);
      Check(false);
    }
    --depth_;
  }

  void Check(bool topLevel) {
    ASSERT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
    ASSERT_TRUE(kMessages.contains(Form1->msglabel->text()))
        << Form1->msglabel->text().toStdString();
    ASSERT_LE(gamestate, gsComputer);
    if (topLevel) {
      // The computer's turn lasts only as long as the input that started it.
      ASSERT_NE(gamestate, gsComputer);
      if (gamestate != gsIdle) {
        ASSERT_FALSE(busy);
      }
    }

    int rowButtonsDown = 0;
    for (std::uint8_t rows = 2; rows <= MaxRows; ++rows) {
      TSpeedButton* button = RowButton(rows);
      ASSERT_EQ(button->isEnabled(), rowButtonsEnabled_) << "rows " << int(rows);
      if (button->Down()) {
        ++rowButtonsDown;
        ASSERT_EQ(rowcount, rows);
      }
    }
    ASSERT_EQ(rowButtonsDown, 1);
    ASSERT_NE(Form1->playerstartBtn->Down(), Form1->compstartBtn->Down());

    // A slide changes the tables only when it ends, so they hold all along.
    if (positionLaid_) {
      ASSERT_NO_FATAL_FAILURE(ExpectPositionInvariants());
    }
    if (!MoveUnderWay()) {
      ASSERT_NO_FATAL_FAILURE(ExpectPaintBoxShowsBoard());
      if (positionLaid_) {
        ASSERT_NO_FATAL_FAILURE(ExpectBoardAsDrawn());
      } else {
        ASSERT_NO_FATAL_FAILURE(ExpectEmptyGrid());
      }
    }
  }

  std::mt19937 inputs_;
  std::mt19937_64 gameSeeds_;
  std::unique_ptr<PumpHook> hook_;
  bool rowButtonsEnabled_ = true;
  bool positionLaid_ = false;  // by a new game, until the row count changes
  // Half of the games laid out from the message loop get no input from inside their
  // pauses, so that they are played to the end.
  bool calm_ = false;
  int depth_ = 0;
  int injected_ = 0;
  int computerWins_ = 0;
  int playerWins_ = 0;
  int newGamesDuringMove_ = 0;
  int rowChangesDuringMove_ = 0;
};

TEST_P(Monkey, KeepsTheWindowSoundThroughRandomInput) {
  Run();
}

INSTANTIATE_TEST_SUITE_P(, Monkey, testing::Values(1u, 2u, 3u),
                         [](const testing::TestParamInfo<std::uint32_t>& info) {
                           return "Seed" + std::to_string(info.param);
                         });

}  // namespace
