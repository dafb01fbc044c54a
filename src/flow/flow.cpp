/*
 * Drives the game through GameStep, from layout to start and then from side to side until one is
 * jammed. CheckEnd reads gamestate to know which side to test, so the two move steps call it
 * before handing the state over. A computer turn waits in a pause and ends by calling GameStep
 * again, unless GameNumber shows that a new game has replaced its own.
 */
#include "flow/flow.h"

#include <QString>

#include "clock/clock_unit.h"
#include "game/board.h"
#include "game/computer.h"
#include "layout/form_layout.h"
#include "toolkit/handler_guard.h"
#include "view/board_image.h"
#include "view/piece_moves.h"

GameState gamestate = gsIdle;

namespace {

void ShowMessage(const char* text) {
  Form1->msglabel->setText(QString::fromLatin1(text));
}

void StartGame() {
  EnableRowButtons(false);
  if (Form1->compstartBtn->isChecked()) {
    gamestate = gsComputer;
    if (CheckEnd()) {
      return;
    }
    // With no move left the computer has lost already.
    if (ComputerJammed()) {
      ShowMessage("You have won !");
      gamestate = gsIdle;
      return;
    }
    ShowMessage("Computer moving");
    ComputerTurn();
  } else {
    gamestate = gsPlayer;
    if (CheckEnd()) {
      return;
    }
    ShowMessage("Your move...");
  }
}

}  // namespace

void EnableRowButtons(bool on) {
  for (TSpeedButton* button : Form1->RowButtons()) {
    button->setEnabled(on);
  }
}

bool CheckEnd() {
  const bool computerToMove = gamestate != gsComputer;
  const bool ended = computerToMove ? ComputerJammed() : PlayerJammed();
  if (ended) {
    ShowMessage(computerToMove ? "You have won !" : "Computer wins.");
    gamestate = gsIdle;
  }
  return ended;
}

void StartWaitingAction(std::function<void()> action) {
  if (!InsideAnotherHandlersPause()) {
    action();
    return;
  }
  busy = true;
  KeepInput([game = GameNumber(), action = std::move(action)] {
    if (GameNumber() == game) {
      action();
    }
  });
}

void ComputerTurn() {
  StartWaitingAction([] {
    const std::uint32_t game = GameNumber();
    const ComputerMove move = ChooseComputerMove();
    busy = true;
    Pause(500);
    // The number is compared first, so a stale turn never reaches MovePiece. It returns without
    // touching busy or gamestate, which by now belong to the new game.
    if (GameNumber() != game || !MovePiece(pcComputer, move.row, move.col)) {
      return;
    }
    GameStep(gaComputerMoved);
  });
}

void GameStep(GameAction action) {
  switch (action) {
    case gaStartup:
      MakeTiles();
      MakeBoardBitmap();
      gamestate = gsIdle;
      ShowMessage("Welcome at the Nim puzzles");
      break;
    case gaNewGame:
      // Counted before the layout, so that a turn still waiting from the old game finds its number
      // stale.
      CountNewGame();
      EnableRowButtons(true);
      NewSetup(Form1->randomBox->isChecked());
      DrawBoard();
      gamestate = gsSetup;
      busy = false;
      break;
    case gaStart:
      if (gamestate == gsSetup) {
        StartGame();
      } else {
        ShowMessage("Select < newgame>");
      }
      break;
    case gaPlayerMoved:
      // An ended game returns before busy is cleared; it then keeps its value until gaNewGame
      // resets it.
      if (CheckEnd()) {
        return;
      }
      busy = false;
      ShowMessage("Computer moving");
      // Must precede the turn: CheckEnd in gaComputerMoved tests the player's side only if it
      // finds gsComputer.
      gamestate = gsComputer;
      ComputerTurn();
      break;
    case gaComputerMoved:
      if (CheckEnd()) {
        return;
      }
      busy = false;
      ShowMessage("Your move...");
      gamestate = gsPlayer;
      break;
  }
}
