/*
 * Keeps the board as an off-screen picture: MakeTiles prepares an image for each piece code,
 * DrawGrid wipes the board image and rules its lines, DrawPieces lays the tiles on top, and
 * ShowBoard copies the result to the paint box. MakeTiles and MakeBoardBitmap must run before
 * DrawBoard. showsPosition tells whether the pieces have been drawn since the last bare grid.
 */
#include "view/board_image.h"

#include <stdexcept>

#include <QString>

#include "game/board.h"
#include "game/checked.h"
#include "game/types.h"
#include "layout/form_layout.h"

std::array<std::unique_ptr<TBitmap>, 3> tiles;
std::unique_ptr<TBitmap> boardbmp;

namespace {

struct TileLook {
  const char* letter;
  TColor colour;
};

// Indexed by piece code. The empty tile's space draws nothing: it is the plain
// inner square that erases a piece.
constexpr std::array<TileLook, 3> tileLooks{{
    {" ", BoardColor},
    {"O", clRed},
    {"X", clBlue},
}};

// The game's images have the paint box's resolution, so that they are copied onto it
// pixel for pixel.
qreal ScreenRatio() {
  return Form1 != nullptr ? Form1->PaintBox1->Canvas().DevicePixelRatio() : 1;
}

bool showsPosition = false;

TBitmap& Board() {
  if (!boardbmp) {
    throw std::logic_error("The board image does not exist");
  }
  return *boardbmp;
}

}  // namespace

void MakeTiles() {
  for (std::size_t code = 0; code < tiles.size(); ++code) {
    if (!tiles.at(code)) {
      tiles.at(code) = std::make_unique<TBitmap>();
    }
    TBitmap* tile = tiles.at(code).get();
    tile->SetDevicePixelRatio(ScreenRatio());
    tile->SetSize(CellSize, CellSize);
    // White is the see-through colour: the tile's two-pixel rim leaves the board image as it was,
    // so the grid line along a cell's left or top edge survives, while the inner square covers the
    // old piece.
    tile->transparent = true;
    tile->transparentColor = clWhite;
    TCanvas& canvas = tile->Canvas();
    canvas.brush.color = clWhite;
    canvas.FillRect({0, 0, CellSize, CellSize});
    canvas.brush.color = BoardColor;
    canvas.FillRect({2, 2, CellSize - 2, CellSize - 2});
    const TileLook& look = tileLooks.at(code);
    canvas.font = {QString::fromLatin1(GameTypeface), 36, look.colour, true};
    canvas.brush.clear = true;
    canvas.TextOut(10, 2, QString::fromLatin1(look.letter));
  }
}

void MakeBoardBitmap() {
  if (!boardbmp) {
    boardbmp = std::make_unique<TBitmap>();
  }
  boardbmp->SetDevicePixelRatio(ScreenRatio());
  boardbmp->SetSize(ColCount * CellSize, rowcount * CellSize);
  DrawGrid();
}

void FillBitmap(TBitmap& image, TColor colour) {
  image.Canvas().brush.color = colour;
  image.Canvas().FillRect({0, 0, image.Width(), image.Height()});
}

void DrawGrid() {
  TBitmap& image = Board();
  showsPosition = false;
  FillBitmap(image, BoardColor);
  TCanvas& canvas = image.Canvas();
  canvas.pen.color = clBlack;
  // Starts at CellSize and stops short of the edge: three rows give lines at CellSize and 2 *
  // CellSize, and none on the outer border.
  for (int y = CellSize; y < image.Height(); y += CellSize) {
    canvas.MoveTo(0, y);
    canvas.LineTo(image.Width(), y);
  }
  for (int x = CellSize; x < image.Width(); x += CellSize) {
    canvas.MoveTo(x, 0);
    canvas.LineTo(x, image.Height());
  }
}

// Row 2, column 3 gives left = 2 * CellSize and top = CellSize.
TRect CellRect(std::uint8_t row, std::uint8_t col) {
  // Rows and columns count from 1; a 0 fails the narrowing.
  const int left = Narrow<std::uint8_t>(col - 1) * CellSize;
  const int top = Narrow<std::uint8_t>(row - 1) * CellSize;
  return {left, top, left + CellSize, top + CellSize};
}

void DrawPieces() {
  TCanvas& canvas = Board().Canvas();
  // Empty cells are drawn too, which erases pieces that have gone. The counters are bytes, so a
  // bound of 255 would loop forever.
  for (std::uint8_t col = 1; col <= ColCount; ++col) {
    for (std::uint8_t row = 1; row <= MaxRows; ++row) {
      canvas.Draw((col - 1) * CellSize, (row - 1) * CellSize, *tiles.at(board[row][col]));
    }
  }
  showsPosition = true;
}

void DrawBoard() {
  DrawGrid();
  DrawPieces();
  ShowBoard();
}

bool BoardShowsPosition() {
  return showsPosition;
}

void ShowBoard() {
  Form1->PaintBox1->Canvas().Draw(0, 0, Board());
}

// Afterwards Board throws until MakeBoardBitmap has run again, and DrawPieces needs MakeTiles
// first.
void FreeBoardImages() {
  boardbmp.reset();
  for (auto& tile : tiles) {
    tile.reset();
  }
}
