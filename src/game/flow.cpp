/*
 * Sets up the window at gaStartup and leaves gamestate at gsIdle; GameStep returns without effect
 * for every other action.
 */
#include "game/flow.h"

#include "Unit1.h"
#include "view/board_image.h"

bool busy = false;
TGameState gamestate = gsIdle;

void GameStep(TGameAction action) {
  switch (action) {
    case gaStartup:
      MakeTiles();
      MakeBoardBitmap();
      gamestate = gsIdle;
      Form1->msglabel->setText(QStringLiteral("Welcome at the Nim puzzles"));
      break;
    default:
      break;
  }
}
