#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <vector>

#include "gui/test_window.h"
#include "view/board_image.h"
#include "view/piece_moves.h"

namespace {

constexpr TColor kMarker{0, 200, 100};

class PieceMoves : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    DrainEvents();
    NewSetup(false);  // computer in column 1, player in column 12
    DrawBoard();
  }
  void TearDown() override {
    clock_seams::SetMessagePump({});
    WindowTest::TearDown();
  }

  // Paints the paint box (not boardbmp) with a colour that no copy brings, so that
  // afterwards the pixels without it show what was copied.
  static void MarkPaintBox() {
    TCanvas& canvas = Form1->PaintBox1->Canvas();
    canvas.brush.color = kMarker;
    canvas.FillRect(canvas.ClipRect());
  }

  // The paint box equals boardbmp inside `copied` and keeps the marker elsewhere;
  // the screen shows the same.
  static void ExpectCopied(const std::vector<TRect>& copied) {
    TCanvas& box = Form1->PaintBox1->Canvas();
    const QImage screen = ScreenPixels(Form1->PaintBox1);
    for (int y = 0; y < box.Height(); ++y) {
      for (int x = 0; x < box.Width(); ++x) {
        bool inside = false;
        for (const TRect& rect : copied) {
          inside = inside || (x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom);
        }
        const TColor expected = inside ? boardbmp->Canvas().Pixel(x, y) : kMarker;
        ASSERT_EQ(box.Pixel(x, y), expected) << x << "," << y;
        ASSERT_EQ(ScreenPixel(screen, x, y), expected) << x << "," << y;
      }
    }
  }
};

struct Placement {
  std::uint8_t side;
  std::uint8_t row;
  std::uint8_t col;
  bool allowed;
};

void PrintTo(const Placement& p, std::ostream* out) {
  *out << (p.side == pcPlayer ? "X" : "O") << " to row " << int(p.row) << " col " << int(p.col);
}

class Place : public PieceMoves, public testing::WithParamInterface<Placement> {};

TEST_P(Place, MovesThePieceOnlyWhenTheCellLiesOnItsSide) {
  const auto [side, row, col, allowed] = GetParam();
  const std::uint8_t old = piecepos[side][row];
  const QImage before = boardbmp->Image().copy();
  MarkPaintBox();
  PlacePiece(side, row, col);
  if (!allowed) {
    EXPECT_EQ(boardbmp->Image(), before);
    EXPECT_EQ(piecepos[side][row], old);
    ExpectCopied({});
    return;
  }
  EXPECT_EQ(piecepos[side][row], col);
  EXPECT_EQ(board[row][col], side);
  if (col != old) {
    EXPECT_EQ(board[row][old], pcEmpty);
    const TRect oldCell = CellRect(row, old);
    for (int y = oldCell.top + 2; y < oldCell.bottom - 2; ++y) {
      for (int x = oldCell.left + 2; x < oldCell.right - 2; ++x) {
        ASSERT_EQ(boardbmp->Canvas().Pixel(x, y), kBoardReadBack);
      }
    }
  }
  ExpectCopied({CellRect(row, old), CellRect(row, col)});
  ExpectBoardAsDrawn();
}

INSTANTIATE_TEST_SUITE_P(
    Targets, Place,
    testing::Values(Placement{pcPlayer, 1, 5, true}, Placement{pcPlayer, 2, 2, true},
                    Placement{pcPlayer, 2, 12, true},  // its own cell: redrawn in place
                    Placement{pcPlayer, 1, 1, false},  // onto the computer's piece
                    Placement{pcComputer, 2, 11, true}, Placement{pcComputer, 1, 1, true},
                    Placement{pcComputer, 1, 12, false},  // onto the player's piece
                    Placement{pcComputer, 2, 200, false}));

TEST_F(PieceMoves, ErasingAnEmptyCellOrPlacingInARowWithoutThePieceFails) {
  EXPECT_THROW(ErasePiece(1, 6), std::out_of_range);
  EXPECT_THROW(PlacePiece(pcPlayer, 3, 5), std::range_error);  // row 3 holds no piece
}

// Watches a slide through the pauses it takes, one per step.
class Slide : public PieceMoves {
 protected:
  void SetUp() override {
    PieceMoves::SetUp();
    clock_seams::SetTimeScale(1e9);  // every pause ends after one pass of messages
    clock_seams::SetMessagePump([this] { OnPause(); });
  }

  // Called in each step's pause: the strip of that step is already on screen.
  void OnPause() {
    const int y = (row - 1) * 40;
    const int x = LetterLeft(y) - letterOffset;
    xs.push_back(x);
    const TRect strip{x - 1, y, x + 41, y + 40};
    strips.push_back(strip);
    const TCanvas& box = Form1->PaintBox1->Canvas();
    const TRect shown = strip.Intersected(box.ClipRect());
    for (int py = shown.top; py < shown.bottom; ++py) {
      for (int px = shown.left; px < shown.right; ++px) {
        ASSERT_EQ(box.Pixel(px, py), boardbmp->Canvas().Pixel(px, py)) << px << "," << py;
      }
    }
    // The horizontal grid lines above and below the row keep every pixel.
    for (const int line : {y, y + 40}) {
      for (int px = 0; line > 0 && line < boardbmp->Height() && px < 480; ++px) {
        ASSERT_EQ(boardbmp->Canvas().Pixel(px, line), clBlack) << px << "," << line;
      }
    }
  }

  // The leftmost column of the board image where the piece's letter shows in the row.
  int LetterLeft(int y) const {
    for (int x = 0; x < 480; ++x) {
      for (int py = y + 2; py < y + 38; ++py) {
        const TColor pixel = boardbmp->Canvas().Pixel(x, py);
        if (pixel != kBoardReadBack && pixel != clBlack) {
          return x;
        }
      }
    }
    return -1;
  }

  // Where the letter starts within its tile.
  static int TileLetterLeft(std::uint8_t side) {
    for (int x = 2; x < 38; ++x) {
      for (int y = 2; y < 38; ++y) {
        if (tiles.at(side)->Canvas().Pixel(x, y) != kBoardReadBack) {
          return x;
        }
      }
    }
    return -1;
  }

  void SlideTo(std::uint8_t side, std::uint8_t slideRow, std::uint8_t target) {
    row = slideRow;
    letterOffset = TileLetterLeft(side);
    // Only the other side's pieces stay in the row, so the letter found is this one.
    const std::uint8_t other = side == pcPlayer ? pcComputer : pcPlayer;
    ErasePiece(row, piecepos[other][row]);
    MarkPaintBox();
    MovePiece(side, row, target);
  }

  std::uint8_t row = 1;
  int letterOffset = 0;
  std::vector<int> xs;
  std::vector<TRect> strips;
};

TEST_F(Slide, FromColumnFiveToTwoTakesOnePixelAndOnePausePerStep) {
  PlacePiece(pcPlayer, 1, 5);
  SlideTo(pcPlayer, 1, 2);
  std::vector<int> expected;
  for (int x = 159; x >= 40; --x) {
    expected.push_back(x);
  }
  EXPECT_EQ(xs, expected);  // 120 steps, 120 pauses
  EXPECT_TRUE(busy);
  EXPECT_EQ(board[1][5], pcEmpty);
  EXPECT_EQ(board[1][2], pcPlayer);
  EXPECT_EQ(piecepos[pcPlayer][1], 2);
  ExpectCopied(strips);  // the strips and nothing else reached the paint box
  ExpectBoardAsDrawn();
}

TEST_F(Slide, IntoColumnOneCopiesOnlyWhatLiesInsideThePaintBox) {
  PlacePiece(pcComputer, 2, 3);
  SlideTo(pcComputer, 2, 1);
  ASSERT_EQ(xs.size(), 80u);
  EXPECT_EQ(strips.back(), (TRect{-1, 40, 41, 80}));
  EXPECT_EQ(piecepos[pcComputer][2], 1);
  ExpectCopied(strips);
  ExpectBoardAsDrawn();
  // The frame just left of the paint box is untouched, on the surface and on screen.
  const QImage screen = ScreenPixels(Form1);
  for (int y = 16; y <= 99; ++y) {
    EXPECT_EQ(ScreenPixel(screen, 334, y), clBlack) << y;
    EXPECT_EQ(ScreenPixel(screen, 335, y), clBlack) << y;
  }
}

TEST_F(Slide, IntoColumnTwelveStopsAtTheRightEdge) {
  PlacePiece(pcPlayer, 1, 10);
  SlideTo(pcPlayer, 1, 12);
  ASSERT_EQ(xs.size(), 80u);
  EXPECT_EQ(xs.back(), 440);
  EXPECT_EQ(strips.back(), (TRect{439, 0, 481, 40}));
  ExpectCopied(strips);
  ExpectBoardAsDrawn();
  const QImage screen = ScreenPixels(Form1);
  for (int y = 16; y <= 99; ++y) {
    EXPECT_EQ(ScreenPixel(screen, 816, y), clBlack) << y;
    EXPECT_EQ(ScreenPixel(screen, 817, y), clBlack) << y;
  }
}

TEST_F(Slide, ToItsOwnColumnTakesNoStepAndNoPause) {
  const QImage before = boardbmp->Image().copy();
  MarkPaintBox();
  int pauses = 0;
  clock_seams::SetMessagePump([&] { ++pauses; });
  MovePiece(pcPlayer, 2, 12);
  EXPECT_EQ(pauses, 0);
  EXPECT_TRUE(busy);
  EXPECT_EQ(piecepos[pcPlayer][2], 12);
  EXPECT_EQ(board[2][12], pcPlayer);
  EXPECT_EQ(boardbmp->Image(), before);
  ExpectCopied({});
}

TEST_F(Slide, OfAPieceThatIsNotThereFails) {
  EXPECT_THROW(MovePiece(pcPlayer, 3, 5), std::range_error);
}

}  // namespace
