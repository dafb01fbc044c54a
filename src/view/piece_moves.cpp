#include "view/piece_moves.h"

#include <optional>
#include <utility>

#include "clock/clock_unit.h"
#include "game/board.h"
#include "game/checked.h"
#include "game/turn.h"
#include "game/types.h"
#include "layout/form_layout.h"
#include "view/board_image.h"

namespace {

struct Slide {
  std::uint8_t side;
  std::uint8_t row;
  std::uint8_t from;
  std::uint16_t x;  // where the piece has got to
  std::uint32_t game;
};

// The slide that draws now. A slide abandoned for a new game waits in a pause below
// the one that runs; it takes its place again when that one ends.
std::optional<Slide> slideUnderWay;

// For the length of a MovePiece, however it returns.
class SlideScope {
 public:
  explicit SlideScope(const Slide& slide) : previous_(std::exchange(slideUnderWay, slide)) {}
  ~SlideScope() { slideUnderWay = previous_; }
  SlideScope(const SlideScope&) = delete;
  SlideScope& operator=(const SlideScope&) = delete;

 private:
  std::optional<Slide> previous_;
};

void ShowOnPaintBox(const TRect& rect) {
  Form1->PaintBox1->Canvas().CopyRect(rect, boardbmp->Canvas(), rect);
}

}  // namespace

void ErasePiece(std::uint8_t row, std::uint8_t col) {
  const TRect cell = CellRect(row, col);
  boardbmp->Canvas().Draw(cell.left, cell.top, *tiles.at(pcEmpty));
  ShowOnPaintBox(cell);
  const std::uint8_t piece = board[row][col];
  piecepos[piece][row] = 0;
  board[row][col] = pcEmpty;
}

void PlacePiece(std::uint8_t side, std::uint8_t row, std::uint8_t col) {
  const std::uint8_t old = piecepos[side][row];
  const bool allowed =
      side == pcComputer ? col < piecepos[pcPlayer][row] : col > piecepos[pcComputer][row];
  if (!allowed) {
    return;
  }
  ErasePiece(row, old);
  const TRect cell = CellRect(row, col);
  boardbmp->Canvas().Draw(cell.left, cell.top, *tiles.at(side));
  ShowOnPaintBox(cell);
  SetPiece(side, row, col);
}

void RedrawStrip(std::uint16_t x, std::uint16_t y) {
  TCanvas& canvas = boardbmp->Canvas();
  canvas.Draw(x, y, *tiles.at(pcEmpty));
  canvas.pen.color = clBlack;
  for (int i = 1; i <= ColCount - 1; ++i) {
    const int lineX = CellSize * i;
    if (x <= lineX && lineX <= x + CellSize) {
      canvas.MoveTo(lineX, 0);
      canvas.LineTo(lineX, rowcount * CellSize);
    }
  }
}

bool MovePiece(std::uint8_t side, std::uint8_t row, std::uint8_t target) {
  busy = true;
  const std::uint32_t game = GameNumber();
  const std::uint8_t old = piecepos[side][row];
  const std::int8_t direction = old > target ? -1 : 1;
  const auto targetX = Narrow<std::uint16_t>((target - 1) * CellSize);
  auto x = Narrow<std::uint16_t>((old - 1) * CellSize);
  const auto y = Narrow<std::uint16_t>((row - 1) * CellSize);
  const TBitmap& tile = *tiles.at(side);
  const SlideScope underWay({side, row, old, x, game});
  while (x != targetX) {
    RedrawStrip(x, y);
    x = Narrow<std::uint16_t>(x + direction);
    if (slideUnderWay) {  // set by underWay, as long as the scope lasts
      slideUnderWay->x = x;
    }
    boardbmp->Canvas().Draw(x, y, tile);
    ShowOnPaintBox({x - 1, y, x + CellSize + 1, y + CellSize});
    Pause(3);
    if (GameNumber() != game) {
      return false;  // a new game was laid out meanwhile: this move belongs to no game
    }
  }
  piecepos[side][row] = 0;
  board[row][old] = pcEmpty;
  piecepos[side][row] = target;
  board[row][target] = side;
  return true;
}

void DrawSlideUnderWay() {
  // A slide abandoned for a new game waits to unwind, but boardbmp shows the new game.
  if (!slideUnderWay || slideUnderWay->game != GameNumber()) {
    return;
  }
  const Slide& slide = *slideUnderWay;
  const TRect from = CellRect(slide.row, slide.from);
  TCanvas& canvas = boardbmp->Canvas();
  canvas.Draw(from.left, from.top, *tiles.at(pcEmpty));
  canvas.Draw(slide.x, from.top, *tiles.at(slide.side));
}
