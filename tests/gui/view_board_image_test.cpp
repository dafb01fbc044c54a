/*
 * Checks the pixels of the piece tiles, the board bitmap and the frame round the paint box against
 * hand-worked coordinates. The tests set shared globals such as rowcount, board and boardbmp, call
 * the drawing functions, then read pixels back from the bitmap, the window's surface or the
 * screen. Where a paint or a change of size may still be pending, DrainEvents runs before the
 * screen is read. Two helpers carry the frame tests: one compares both surfaces around the frame,
 * the other repeats the steps of a row-count change.
 */
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>

#include <cstdlib>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>

#include "drawing/font.h"
#include "gui/test_window.h"
#include "support/board_geometry.h"
#include "view/board_frame.h"
#include "view/board_image.h"

namespace {

// Takes coordinates relative to a tile or cell of 40 by 40, leaving a margin of 2 pixels on each
// side. Negative values and values from 38 up count as outside, so callers can pass any board
// pixel less the cell's corner.
bool InInnerSquare(int x, int y) {
  return x >= 2 && x <= 37 && y >= 2 && y <= 37;
}

using Tiles = WindowTest;

TEST_F(Tiles, HaveAWhiteMarginAndTheLetterInsideTheInnerSquare) {
  SCOPED_TRACE(QFontInfo(FontForCellHeight("arial", 36, true)).family().toStdString());
  // Indexed by piece code, like tiles. Entry 0 is the empty tile, whose only inner colour is the
  // background.
  const TColor letters[] = {kBoardReadBack, clRed, clBlue};
  for (std::size_t code = 0; code < 3; ++code) {
    const TBitmap& tile = *tiles.at(code);
    ASSERT_EQ(tile.Width(), 40);
    ASSERT_EQ(tile.Height(), 40);
    EXPECT_TRUE(tile.transparent);
    EXPECT_EQ(tile.transparentColor, clWhite);
    int letterPixels = 0;
    int fullColour = 0;
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 40; ++x) {
        const TColor pixel = tile.Canvas().Pixel(x, y);
        if (!InInnerSquare(x, y)) {
          ASSERT_EQ(pixel, clWhite) << code << ": " << x << "," << y;
        } else {
          // White is the tile's transparent colour, so a white pixel in the inner square would let
          // the old contents of a cell show through.
          ASSERT_NE(pixel, clWhite) << code << ": " << x << "," << y;
          // Counts every pixel that differs from the background, blended edges included, while
          // fullColour counts only the pure letter colour.
          letterPixels += pixel != kBoardReadBack;
          fullColour += pixel == letters[code];
        }
      }
    }
    if (code == 0) {
      EXPECT_EQ(letterPixels, 0);
    } else {
      EXPECT_GT(fullColour, 100) << code;
    }
  }
}

// The letter stands where its text cell puts it: the cell's top-left corner at
// (10, 2), so its ink lies where the font's metrics place the glyph from there.
// Antialiasing may add a faint pixel on an edge.
TEST_F(Tiles, PlaceTheLettersTextCellAtTenTwo) {
  const QFontMetrics metrics(FontForCellHeight("arial", 36, true));
  EXPECT_EQ(metrics.ascent() + metrics.descent(), 36) << "the text cell is 36 pixels high";
  for (const auto& [code, letter] : {std::pair{pcComputer, "O"}, std::pair{pcPlayer, "X"}}) {
    SCOPED_TRACE(letter);
    // tightBoundingRect measures from the baseline, so the move down is the cell's top plus the
    // ascent: with an ascent of 29 the baseline would lie at y 31.
    const QRect expected =
        metrics.tightBoundingRect(QString::fromLatin1(letter)).translated(10, 2 + metrics.ascent());
    QRect ink;
    const TCanvas& tile = tiles.at(code)->Canvas();
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 40; ++x) {
        const TColor pixel = tile.Pixel(x, y);
        if (pixel != kBoardReadBack && pixel != clWhite) {
          // Uniting with the null rectangle gives the other one, so ink starts at the first letter
          // pixel and grows to the bounds of them all.
          ink |= QRect(x, y, 1, 1);
        }
      }
    }
    EXPECT_LE(std::abs(ink.left() - expected.left()), 1) << ink.left() << " vs " << expected.left();
    EXPECT_LE(std::abs(ink.right() - expected.right()), 1)
        << ink.right() << " vs " << expected.right();
    EXPECT_LE(std::abs(ink.top() - expected.top()), 1) << ink.top() << " vs " << expected.top();
    EXPECT_LE(std::abs(ink.bottom() - expected.bottom()), 1)
        << ink.bottom() << " vs " << expected.bottom();
  }
}

TEST_F(Tiles, ChangeOnlyTheInnerSquareOfACellAndNeverAGridLine) {
  const QImage fresh = boardbmp->Image().copy();
  for (std::size_t code = 0; code < 3; ++code) {
    DrawGrid();
    boardbmp->Canvas().Draw(40, 40, *tiles.at(code));  // row 2, column 2
    for (int y = 0; y < 80; ++y) {
      for (int x = 0; x < 480; ++x) {
        // The empty tile must leave the whole area as it was; a letter may change only the inner
        // square. Pixel (41, 45) maps to (1, 5), in the margin, and must match; (42, 45) maps to
        // (2, 5) and may differ.
        if (code == 0 || !InInnerSquare(x - 40, y - 40)) {
          ASSERT_EQ(boardbmp->Image().pixel(x, y), fresh.pixel(x, y))
              << code << ": " << x << "," << y;
        }
      }
    }
  }
  EXPECT_EQ(boardbmp->Canvas().Pixel(40, 40), clBlack);
}

// A row count with the bitmap height it must give, at 40 pixels a row: 5 rows make 200.
struct GridCase {
  std::uint8_t rows;
  int height;
};

// GoogleTest finds this by argument type and uses it in failure messages. The row count is widened
// to int because a std::uint8_t would be streamed as a character.
void PrintTo(const GridCase& grid, std::ostream* out) {
  *out << int{grid.rows} << " rows, " << grid.height << " pixels high";
}

class Grid : public WindowTest, public testing::WithParamInterface<GridCase> {};

TEST_P(Grid, HasLinesOnTheCellEdgesInsideTheImageOnly) {
  // Has to be set before the bitmap is made, whose height follows from it.
  rowcount = GetParam().rows;
  MakeBoardBitmap();
  EXPECT_EQ(boardbmp->Width(), 480);
  EXPECT_EQ(boardbmp->Height(), GetParam().height);
  // This format keeps five bits per channel, so a colour may read back slightly changed; black,
  // white, pure red and pure blue survive exactly.
  EXPECT_EQ(boardbmp->Image().format(), QImage::Format_RGB555);
  ExpectEmptyGrid();
}

INSTANTIATE_TEST_SUITE_P(TwoAndFiveRows, Grid, testing::Values(GridCase{2, 80}, GridCase{5, 200}),
                         [](const testing::TestParamInfo<GridCase>& info) {
                           return std::to_string(info.param.rows) + "Rows";
                         });

using BoardImage = WindowTest;

TEST_F(BoardImage, AfterStartUpThePaintBoxShowsTheEmptyTwoRowGrid) {
  DrainEvents();
  ExpectEmptyGrid();
  ExpectPaintBoxShowsBoard();
}

TEST_F(BoardImage, CellRectCountsFromOne) {
  EXPECT_EQ(CellRect(1, 1), (TRect{0, 0, 40, 40}));
  // Left is (12 - 1) * 40 = 440 and top is (2 - 1) * 40 = 40; right and bottom lie one past the
  // last pixel.
  EXPECT_EQ(CellRect(2, 12), (TRect{440, 40, 480, 80}));
  // Row 5 is accepted although only two rows are in play: the check does not depend on rowcount.
  EXPECT_EQ(CellRect(5, 3), (TRect{80, 160, 120, 200}));
  EXPECT_THROW(CellRect(0, 1), std::range_error);
  EXPECT_THROW(CellRect(1, 0), std::range_error);
}

TEST_F(BoardImage, DrawBoardDrawsThePiecesOfTheRowsInPlayAndShowsThem) {
  SetPiece(pcComputer, 1, 3);
  SetPiece(pcPlayer, 1, 7);
  SetPiece(pcComputer, 2, 1);
  SetPiece(pcPlayer, 2, 12);
  SetPiece(pcPlayer, 5, 4);  // below the image: leaves no mark
  DrawBoard();
  for (std::uint8_t row = 1; row <= 2; ++row) {
    for (std::uint8_t col = 1; col <= ColCount; ++col) {
      const TRect cell = CellRect(row, col);
      const TBitmap& tile = *tiles.at(board[row][col]);
      // Only the inner square is compared, since the tile's white margin is not copied to the
      // board.
      for (int y = 2; y < 38; ++y) {
        for (int x = 2; x < 38; ++x) {
          ASSERT_EQ(boardbmp->Canvas().Pixel(cell.left + x, cell.top + y),
                    tile.Canvas().Pixel(x, y))
              << int(row) << "," << int(col);
        }
      }
    }
  }
  EXPECT_EQ(boardbmp->Canvas().Pixel(80, 40), clBlack);  // grid through the margins
  ExpectPaintBoxShowsBoard();
}

TEST_F(BoardImage, DrawBoardFailsOnAValueThatIsNoPieceCode) {
  // Piece codes run from 0 to 2, so 3 is the first value without a tile.
  board[1][1] = 3;
  EXPECT_THROW(DrawBoard(), std::out_of_range);
}

// The frame round the paint box on the window's surface, and on the screen.
void ExpectFrame(int bottomOuter) {
  const TCanvas& surface = Form1->Canvas();
  const QImage screen = ScreenPixels(Form1);
  const TColor background = Form1->Color();
  // True on the one-pixel outline of a rectangle whose corners both belong to it.
  auto ring = [](int x, int y, int x0, int y0, int x1, int y1) {
    const bool inside = x >= x0 && x <= x1 && y >= y0 && y <= y1;
    return inside && (x == x0 || x == x1 || y == y0 || y == y1);
  };
  // The scan starts and ends two pixels beyond the outer line, so a line drawn too far out is
  // caught as well.
  for (int y = 14; y <= bottomOuter + 2; ++y) {
    for (int x = 332; x <= 819; ++x) {
      const bool outer = ring(x, y, 334, 16, 817, bottomOuter);
      const bool inner = ring(x, y, 335, 17, 816, bottomOuter - 1);
      // With bottomOuter at 99 the box covers y 18 to 97, the 80 pixels of two rows; the inner
      // line is at 98.
      const bool paintBox =
          x >= kBoardLeft && x < kBoardLeft + 12 * kCell && y >= kBoardTop && y < bottomOuter - 1;
      if (outer || inner) {
        ASSERT_EQ(surface.Pixel(x, y), clBlack) << x << "," << y;
        ASSERT_EQ(ScreenPixel(screen, x, y), clBlack) << x << "," << y;
      } else {
        // Under the paint box the window's own surface keeps its background.
        ASSERT_EQ(surface.Pixel(x, y), background) << x << "," << y;
        if (!paintBox) {
          ASSERT_EQ(ScreenPixel(screen, x, y), background) << x << "," << y;
        }
      }
    }
  }
}

// What the row-count buttons do with the board.
void ChangeRowCount(std::uint8_t rows) {
  // The order matters: ResizeBoard reads the new row count and erases the old frame, so DrawFrame
  // must come after it.
  rowcount = rows;
  ResizeBoard();
  DrawFrame();
  DrawGrid();
}

using Frame = WindowTest;

TEST_F(Frame, LiesJustOutsideTheTwoRowPaintBox) {
  DrainEvents();
  EXPECT_EQ(Form1->Color(), TColor::FromQColor(Form1->palette().color(QPalette::Button)));
  // The paint box starts at y 18 and is 80 high, so the outer line is at 18 + 80 + 1 = 99; five
  // rows give 18 + 200 + 1 = 219.
  ExpectFrame(99);
}

TEST_F(Frame, FollowsTheRowCountAndTheOldOneIsErased) {
  DrainEvents();
  ChangeRowCount(5);
  DrainEvents();
  ExpectFrame(219);
  ExpectEmptyGrid();
  ExpectPaintBoxShowsBoard();  // repainted after its change of size

  ChangeRowCount(2);
  DrainEvents();
  ExpectFrame(99);  // y 100..219 back to the background
  ExpectEmptyGrid();
  ExpectPaintBoxShowsBoard();
}

// Through the window's row-count buttons: the frame is drawn again right after the
// erase, and stands on the screen at once, before the window system repaints anything
// (the button for the row count in force changes no size, so nothing else would).
TEST_F(Frame, TheRowCountButtonsDrawItAgainAtOnce) {
  DrainEvents();
  QTest::mouseClick(Form1->SpeedButton1, Qt::LeftButton);
  // A fatal failure inside ExpectFrame leaves only that function, so this macro is needed to end
  // the test too. No events are drained before it, because the frame must already be on screen.
  ASSERT_NO_FATAL_FAILURE(ExpectFrame(99));
  QTest::mouseClick(Form1->SpeedButton4, Qt::LeftButton);
  DrainEvents();
  ASSERT_NO_FATAL_FAILURE(ExpectFrame(219));
  QTest::mouseClick(Form1->SpeedButton4, Qt::LeftButton);
  ASSERT_NO_FATAL_FAILURE(ExpectFrame(219));
}

TEST_F(Frame, ResizeBoardErasesThePaintBoxAndItsFrameFirst) {
  DrainEvents();
  const TColor background = Form1->Color();
  rowcount = 5;
  ResizeBoard();
  // Points on the old two-row frame: two outer corners, an inner corner and a spot on the bottom
  // line. DrawFrame has not been called, so all must show background.
  for (const auto& [x, y] : {std::pair{334, 16}, {817, 99}, {335, 98}, {400, 99}}) {
    EXPECT_EQ(Form1->Canvas().Pixel(x, y), background) << x << "," << y;
  }
  EXPECT_EQ(Form1->PaintBox1->geometry(), QRect(336, 18, 480, 200));
  EXPECT_EQ(boardbmp->Height(), 200);
}

}  // namespace
