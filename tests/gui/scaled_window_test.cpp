#include <gtest/gtest.h>

#include <QFontInfo>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "drawing/font.h"
#include "gui/test_window.h"
#include "pixel_runs.h"
#include "support/board_geometry.h"
#include "view/board_frame.h"
#include "view/board_image.h"
#include "view/piece_moves.h"

// The real window on a scaled screen. These run in processes of their own that
// tests/scaled_window.cmake starts with QT_SCALE_FACTOR set (2, 1.75 and 1.25); in
// the unscaled suite they are skipped, the other tests covering ratio 1.

namespace {

class ScaledWindow : public WindowTest {
 protected:
  void SetUp() override {
    factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
    if (factor <= 1) {
      GTEST_SKIP() << "needs QT_SCALE_FACTOR above 1 (ctest: window_at_scale_*)";
    }
    WindowTest::SetUp();
    DrainEvents();
  }

  qreal Ratio() const { return form->devicePixelRatioF(); }
  int D(int v) const { return qRound(v * Ratio()); }
  // The logical pixel that device pixel p belongs to: D(v) <= p < D(v + 1).
  int Logical(int p) const { return static_cast<int>(std::ceil((p + 0.5) / Ratio())) - 1; }
  int LineWidth() const { return std::max(1, qRound(Ratio())); }
  int FrameWidth() const { return static_cast<int>(std::floor(2 * Ratio())); }

  // The window as the screen shows it, in device pixels: what Qt paints into the
  // backing store, rendered into an image of the screen's ratio. (The offscreen
  // platform's own grab stops at the logical size.)
  QImage Screen() const {
    DrainEvents();
    return form->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }

  // The paint box shows boardbmp pixel for pixel from its first device pixel, where
  // Qt puts the box's clip.
  void ExpectScreenShowsBoard(const QImage& screen) const {
    const QImage board = boardbmp->Image().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(board.size(), QSize(D(480), D(rowcount * 40)));
    for (int y = 0; y < board.height(); ++y) {
      for (int x = 0; x < board.width(); ++x) {
        ASSERT_EQ(screen.pixel(D(kBoardLeft) + x, D(kBoardTop) + y), board.pixel(x, y))
            << x << "," << y;
      }
    }
  }

  qreal factor = 1;
};

TEST_F(ScaledWindow, DrawsAtTheScaleFactorUnroundedWhateverTheRoundingPolicy) {
  // The Round policy rounds the screens' own factors; QT_SCALE_FACTOR applies as given.
  EXPECT_EQ(Ratio(), factor);
  EXPECT_EQ(form->Canvas().DevicePixelRatio(), factor);
  EXPECT_EQ(form->PaintBox1->Canvas().DevicePixelRatio(), factor);
  EXPECT_EQ(boardbmp->DevicePixelRatio(), factor);
  for (const auto& tile : tiles) {
    EXPECT_EQ(tile->DevicePixelRatio(), factor);
  }
  // Every size the game works with stays logical.
  EXPECT_EQ(form->size(), QSize(835, 268));
  EXPECT_EQ(form->PaintBox1->geometry(), QRect(336, 18, 480, 80));
  EXPECT_EQ(boardbmp->Width(), 480);
  EXPECT_EQ(boardbmp->Height(), 80);
  EXPECT_EQ(tiles[pcPlayer]->Width(), 40);
  EXPECT_EQ(CellRect(2, 12), (TRect{440, 40, 480, 80}));
}

TEST_F(ScaledWindow, TilesHaveTheLetterAtDeviceResolutionInsideTheInnerSquare) {
  SCOPED_TRACE(QFontInfo(FontForCellHeight("arial", 36, true)).family().toStdString());
  const TColor letters[] = {kBoardReadBack, clRed, clBlue};
  const TRect inner{D(2), D(2), D(38), D(38)};
  for (std::size_t code = 0; code < 3; ++code) {
    const QImage& image = tiles.at(code)->Image();
    ASSERT_EQ(image.size(), QSize(D(40), D(40)));
    ASSERT_EQ(image.format(), QImage::Format_RGB555);
    int fullColour = 0;
    int letterPixels = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const TColor pixel = TColor::FromRgb32(image.pixel(x, y));
        const bool inside =
            x >= inner.left && x < inner.right && y >= inner.top && y < inner.bottom;
        if (!inside) {
          ASSERT_EQ(pixel, clWhite) << code << ": " << x << "," << y;
        } else {
          ASSERT_NE(pixel, clWhite) << code << ": " << x << "," << y;
          fullColour += pixel == letters[code];
          letterPixels += pixel != kBoardReadBack;
        }
      }
    }
    if (code == 0) {
      EXPECT_EQ(letterPixels, 0);
      continue;
    }
    EXPECT_GT(fullColour, 100 * Ratio() * Ratio()) << code;
    // The outline is finer than a logical pixel: many logical pixels hold more than
    // one colour, which a logical picture scaled up never has.
    int mixed = 0;
    for (int y = 2; y < 38; ++y) {
      for (int x = 2; x < 38; ++x) {
        const QRgb first = image.pixel(D(x), D(y));
        bool same = true;
        for (int py = D(y); py < D(y + 1); ++py) {
          for (int px = D(x); px < D(x + 1); ++px) {
            same = same && image.pixel(px, py) == first;
          }
        }
        mixed += same ? 0 : 1;
      }
    }
    EXPECT_GT(mixed, 30) << code;
  }
}

class ScaledBoard : public ScaledWindow, public testing::WithParamInterface<int> {};

// The grid in boardbmp and on the screen, the frame round the paint box and the
// erasing of the old frame, after the row-count button of that many rows.
TEST_P(ScaledBoard, GridLinesShareOneWidthAndTheFrameFourEqualSidesRoundTheBox) {
  QTest::mouseClick(GetParam() == 5 ? form->SpeedButton4 : form->SpeedButton3, Qt::LeftButton);
  if (GetParam() == 2) {
    QTest::mouseClick(form->SpeedButton1, Qt::LeftButton);  // from 4 rows back to 2
  }
  ASSERT_EQ(rowcount, GetParam());
  const int height = rowcount * 40;
  const QImage screen = Screen();
  ExpectScreenShowsBoard(screen);

  // Every device pixel of boardbmp is grid or board; the lines lie at D of the cell
  // edges and all have one width.
  const QImage board = boardbmp->Image().convertToFormat(QImage::Format_RGB32);
  std::vector<Span> vertical;
  for (int x = 40; x < 480; x += 40) {
    vertical.push_back({D(x), D(x) + LineWidth()});
  }
  std::vector<Span> horizontal;
  for (int y = 40; y < height; y += 40) {
    horizontal.push_back({D(y), D(y) + LineWidth()});
  }
  for (int y = 0; y < board.height(); ++y) {
    const bool onLine = std::any_of(horizontal.begin(), horizontal.end(),
                                    [y](Span s) { return y >= s.first && y < s.second; });
    ASSERT_EQ(RunsInRow(board, y, clBlack),
              (onLine ? std::vector<Span>{{0, board.width()}} : vertical))
        << "row " << y;
    ASSERT_EQ(RunsInRow(board, y, kBoardReadBack).size(), onLine ? 0 : vertical.size() + 1)
        << "row " << y;
  }
  const QImage columns = Transposed(board);
  for (const int x : {D(20), D(460)}) {
    EXPECT_EQ(RunsInRow(columns, x, clBlack), horizontal) << "column " << x;
  }

  // The frame: FrameWidth() device pixels on each side, touching the box's device
  // edges; the window's background beyond it and, below it, where the old board was.
  const TColor background = form->Color();
  const int left = D(kBoardLeft);
  const int right = D(kBoardLeft + 12 * kCell);
  const int top = D(kBoardTop);
  const int bottom = D(kBoardTop + height);
  const int frame = FrameWidth();
  for (int y = top; y < bottom; ++y) {
    ASSERT_EQ(RunsInRow(screen, y, clBlack, left - frame - 3, left),
              (std::vector<Span>{{left - frame, left}}))
        << "left side, row " << y;
    ASSERT_EQ(RunsInRow(screen, y, clBlack, right, right + frame + 3),
              (std::vector<Span>{{right, right + frame}}))
        << "right side, row " << y;
  }
  const QImage screenColumns = Transposed(screen);
  for (int x = left - frame; x < right + frame; ++x) {
    ASSERT_EQ(RunsInRow(screenColumns, x, clBlack, top - frame - 3, top),
              (std::vector<Span>{{top - frame, top}}))
        << "top side, column " << x;
    ASSERT_EQ(RunsInRow(screenColumns, x, clBlack, bottom, D(222) + 3),
              (std::vector<Span>{{bottom, bottom + frame}}))
        << "bottom side, column " << x;
    ASSERT_EQ(RunsInRow(screenColumns, x, background, bottom + frame, D(222) + 3).size(), 1u)
        << "below the frame, column " << x;
  }
}

INSTANTIATE_TEST_SUITE_P(TwoAndFiveRows, ScaledBoard, testing::Values(2, 5),
                         [](const auto& info) { return std::to_string(info.param) + "Rows"; });

TEST_F(ScaledWindow, PiecesAndASlideKeepTheLettersInTheirCellsAndTheGridWhole) {
  NewSetup(false);  // computer in column 1, player in column 12
  DrawBoard();
  PlacePiece(pcPlayer, 1, 6);
  ASSERT_TRUE(MovePiece(pcPlayer, 1, 3));
  PlacePiece(pcComputer, 2, 4);
  ExpectBoardAsDrawn();
  const QImage screen = Screen();
  ExpectScreenShowsBoard(screen);
  // Outside the inner squares every device pixel is grid or board.
  const QImage board = boardbmp->Image().convertToFormat(QImage::Format_RGB32);
  int letterPixels = 0;
  for (int y = 0; y < board.height(); ++y) {
    for (int x = 0; x < board.width(); ++x) {
      const int cellX = Logical(x) % 40;
      const int cellY = Logical(y) % 40;
      const TColor pixel = TColor::FromRgb32(board.pixel(x, y));
      if (cellX < 2 || cellX >= 38 || cellY < 2 || cellY >= 38) {
        ASSERT_TRUE(pixel == clBlack || pixel == kBoardReadBack) << x << "," << y;
      } else {
        letterPixels += pixel != kBoardReadBack;
      }
    }
  }
  EXPECT_GT(letterPixels, 4 * 100 * Ratio() * Ratio());
}

}  // namespace
