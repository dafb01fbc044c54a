/*
 * Turns the window's events into steps of the game. The constructor ties the controls to the
 * handlers and runs start-up through GameStep; the start and new-game buttons and a completed
 * player move go through GameStep later, while painting only shows the board and its frame. The
 * shared rowcount, gamestate and busy decide what a press on the board means.
 */
#include "Unit1.h"

#include "flow/flow.h"
#include "game/board.h"
#include "game/checked.h"
#include "toolkit/error_box.h"
#include "toolkit/handler_guard.h"
#include "view/board_frame.h"
#include "view/board_image.h"
#include "view/board_remake.h"
#include "view/piece_moves.h"

TForm1::TForm1() {
  // One handler serves all four; the button's Tag tells it the row count.
  for (TSpeedButton* button : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4}) {
    button->onClick = [this](QObject* sender) { SpeedButton1Click(sender); };
  }
  newgameBtn->onClick = [this](QObject* sender) { newgameBtnClick(sender); };
  startBtn->onClick = [this](QObject* sender) { startBtnClick(sender); };
  PaintBox1->onPaint = [this] { PaintBox1Paint(PaintBox1); };
  PaintBox1->onRatioChanged = [] { RemakeBoardImages(); };
  PaintBox1->onMouseDown = [this](TMouseButton button, int x, int y) {
    PaintBox1MouseDown(PaintBox1, button, x, y);
  };
  onPaint = [this] { FormPaint(this); };

  // Comes before FormCreate, so that an error box raised during start-up already has its parent.
  SetErrorBoxParent(this);
  RunHandler([this] { FormCreate(this); });
}

TForm1::~TForm1() {
  RunHandler([this] { FormDestroy(this); });
}

void TForm1::SpeedButton1Click(QObject* Sender) {
  const std::uint8_t previous = rowcount;
  rowcount = Narrow<std::uint8_t>(qobject_cast<TSpeedButton*>(Sender)->Tag());
  ResizeBoard();
  DrawFrame();
  DrawGrid();
  gamestate = gsIdle;
  msglabel->setText(QStringLiteral("Select new game"));
  // The paint box keeps its size, so no repaint would follow to show the empty grid.
  if (rowcount == previous) {
    PaintBox1->Invalidate();
  }
}

void TForm1::FormPaint(QObject* /*Sender*/) {
  DrawFrame();
}

void TForm1::PaintBox1Paint(QObject* /*Sender*/) {
  ShowBoard();
}

void TForm1::FormCreate(QObject* /*Sender*/) {
  GameStep(gaStartup);
}

void TForm1::startBtnClick(QObject* /*Sender*/) {
  GameStep(gaStart);
}

void TForm1::FormDestroy(QObject* /*Sender*/) {
  FreeBoardImages();
}

void TForm1::newgameBtnClick(QObject* /*Sender*/) {
  GameStep(gaNewGame);
}

void TForm1::PaintBox1MouseDown(QObject* /*Sender*/, TMouseButton Button, int X, int Y) {
  if (busy) {
    return;
  }
  // A press can be reported outside the box while another button is held.
  if (X < 0 || X >= ColCount * CellSize || Y < 0 || Y >= rowcount * CellSize) {
    return;
  }
  // The bounds check above keeps these within 1..rowcount and 1..ColCount. With 40-pixel cells, X
  // = 85 gives 85 / 40 + 1 = column 3.
  const auto row = Narrow<std::uint8_t>(Y / CellSize + 1);
  const auto column = Narrow<std::uint8_t>(X / CellSize + 1);
  if (gamestate == gsSetup) {
    if (Button == mbLeft) {
      PlacePiece(pcPlayer, row, column);
    } else if (Button == mbRight) {
      PlacePiece(pcComputer, row, column);
    }
  } else if (gamestate == gsPlayer) {
    if (piecepos[pcComputer][row] < column) {
      // Set before the action starts: the slide's pauses dispatch messages, and a second press
      // arriving then must be turned away by the check at the top.
      busy = true;
      StartWaitingAction([row, column] {
        if (MovePiece(pcPlayer, row, column)) {
          GameStep(gaPlayerMoved);
        }
      });
    }
  }
}
