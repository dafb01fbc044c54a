/*
 * Draws on small images through TCanvas and TBitmap and compares the resulting pixels with what
 * the geometry rules demand. The geometry tests run on a 15-bit and a 32-bit surface: each puts
 * ink on a plain ground, turns the surface into rows of text and compares these with a picture in
 * the source. A change handler collects the reported rectangles alongside, so a test can check
 * both what was drawn and what was announced. Since 15-bit storage alters colours, expected
 * colours go through the same conversion first. The later tests cover that conversion, resizing
 * and text.
 */
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>

#include <stdexcept>
#include <vector>

#include "drawing/bitmap.h"
#include "drawing/canvas.h"
#include "drawing/font.h"

namespace {

constexpr TColor kBack{16, 64, 160};
constexpr TColor kInk{200, 8, 96};

// Which pixels of the canvas hold the ink colour, as rows of '#' and '.'.
std::vector<std::string> InkMap(const TCanvas& canvas, TColor ink) {
  std::vector<std::string> rows;
  for (int y = 0; y < canvas.Height(); ++y) {
    std::string row;
    for (int x = 0; x < canvas.Width(); ++x) {
      row += canvas.Pixel(x, y) == ink ? '#' : '.';
    }
    rows.push_back(row);
  }
  return rows;
}

// The same colour as a surface of the given format stores it.
TColor Stored(TColor colour, QImage::Format format) {
  // A 15-bit surface keeps five bits per channel, so kInk does not read back as it was set;
  // comparing with the unconverted colour would find no ink there.
  return format == QImage::Format_RGB555 ? TColor::FromRgb555(colour.ToRgb555()) : colour;
}

// The canvas is given the address of image while that is still empty; SetUp then assigns the 8 x 6
// image to the same object, so the address stays good. image must stay declared before canvas.
class CanvasGeometry : public testing::TestWithParam<QImage::Format> {
 protected:
  void SetUp() override {
    image = QImage(8, 6, GetParam());
    canvas.brush.color = kBack;
    canvas.FillRect({0, 0, 8, 6});
    canvas.brush.color = kInk;
    canvas.pen.color = kInk;
    // Set after the background fill, so that changes starts empty and holds only what the test
    // itself draws.
    canvas.SetChangeHandler([this](const TRect& rect) { changes.push_back(rect); });
  }
  std::vector<std::string> Ink() const { return InkMap(canvas, Stored(kInk, GetParam())); }
  // Ink that came from a bitmap has the bitmap's precision on either surface.
  std::vector<std::string> BitmapInk() const {
    return InkMap(canvas, Stored(kInk, QImage::Format_RGB555));
  }

  QImage image;
  TCanvas canvas{&image};
  std::vector<TRect> changes;
};

TEST_P(CanvasGeometry, FillExcludesRightColumnAndBottomRowAndClips) {
  canvas.FillRect({2, 1, 5, 3});
  canvas.FillRect({-4, 4, 1, 99});
  EXPECT_EQ(Ink(), (std::vector<std::string>{
                       "........",
                       "..###...",
                       "..###...",
                       "........",
                       "#.......",
                       "#.......",
                   }));
  // The surfaces hear of what changed, clipped to them.
  EXPECT_EQ(changes, (std::vector<TRect>{{2, 1, 5, 3}, {0, 4, 1, 6}}));
}

TEST_P(CanvasGeometry, LinesExcludeTheirEndPointAndAClosedOutlineCoversItsCorners) {
  canvas.MoveTo(1, 0);
  canvas.LineTo(6, 0);  // x 1..5
  canvas.MoveTo(1, 2);
  canvas.LineTo(1, 5);
  canvas.LineTo(6, 5);
  canvas.LineTo(6, 2);
  canvas.LineTo(1, 2);
  EXPECT_EQ(Ink(), (std::vector<std::string>{
                       ".#####..",
                       "........",
                       ".######.",
                       ".#....#.",
                       ".#....#.",
                       ".######.",
                   }));
  // The line from (1, 0) to (6, 0) is reported as a rectangle one pixel high whose right edge, 6,
  // is the excluded end point.
  EXPECT_EQ(changes.front(), (TRect{1, 0, 6, 1}));
}

TEST_P(CanvasGeometry, LinesClipAtTheEdgeAndAZeroLengthLineDrawsNothing) {
  canvas.MoveTo(-3, 1);
  canvas.LineTo(20, 1);
  canvas.MoveTo(4, 4);
  canvas.LineTo(4, 4);
  EXPECT_EQ(Ink()[1], "########");
  EXPECT_EQ(Ink()[4], "........");
  // One entry only: the line from -3 to 20 is reported clipped to 0..8, and the zero-length line
  // reports no change.
  EXPECT_EQ(changes, (std::vector<TRect>{{0, 1, 8, 2}}));
}

TEST_P(CanvasGeometry, DrawLeavesTransparentPixelsAndClips) {
  TBitmap sprite;
  sprite.SetSize(3, 3);
  sprite.Canvas().brush.color = clWhite;
  sprite.Canvas().FillRect({0, 0, 3, 3});
  sprite.Canvas().pen.color = kInk;
  sprite.Canvas().MoveTo(0, 1);
  // The end point is excluded, so going to x 3 inks x 0..2, the full width of the sprite's middle
  // row.
  sprite.Canvas().LineTo(3, 1);
  sprite.transparent = true;
  sprite.transparentColor = clWhite;

  // At x -1 the sprite's column 0 falls off the left edge and columns 1 and 2 land on x 0 and 1;
  // at x 6 its column 2 falls off the right. Only the middle row has ink, hence the marks in rows
  // 1 and 4.
  canvas.Draw(-1, 0, sprite);
  canvas.Draw(6, 3, sprite);
  EXPECT_EQ(BitmapInk(), (std::vector<std::string>{
                             "........",
                             "##......",
                             "........",
                             "........",
                             "......##",
                             "........",
                         }));
  // The sprite's white pixel (1, 0) lies here, so finding the background shows that it was skipped
  // and not painted.
  EXPECT_EQ(canvas.Pixel(0, 0), Stored(kBack, GetParam()));

  // Without transparency the white pixels are drawn as well.
  sprite.transparent = false;
  canvas.Draw(3, 0, sprite);
  // Canvas pixel (4, 0) is again the sprite's white pixel (1, 0). White has full channels and
  // survives 15 bits unchanged, so it needs no conversion.
  EXPECT_EQ(canvas.Pixel(4, 0), clWhite);
}

TEST_P(CanvasGeometry, CopyRectIsClippedToBothSurfaces) {
  TBitmap source;
  source.SetSize(4, 4);
  source.Canvas().brush.color = kInk;
  source.Canvas().FillRect({0, 0, 4, 4});

  // From x = -1 like the first strip of a slide: the column outside both is dropped.
  canvas.CopyRect({-1, 0, 2, 2}, source.Canvas(), {-1, 0, 2, 2});
  // Into the bottom-right corner: what would fall outside the canvas is dropped.
  canvas.CopyRect({6, 4, 10, 8}, source.Canvas(), {0, 0, 4, 4});
  EXPECT_EQ(BitmapInk(), (std::vector<std::string>{
                             "##......",
                             "##......",
                             "........",
                             "........",
                             "......##",
                             "......##",
                         }));
  // Clipping moves both rectangles together: {-1, 0, 2, 2} loses its left column and becomes {0,
  // 0, 2, 2}, while {6, 4, 10, 8} is cut to the 8 x 6 canvas as {6, 4, 8, 6}.
  EXPECT_EQ(changes, (std::vector<TRect>{{0, 0, 2, 2}, {6, 4, 8, 6}}));
  // CopyRect does not stretch: a 3 x 2 source for a 2 x 2 destination is refused.
  EXPECT_THROW(canvas.CopyRect({0, 0, 2, 2}, source.Canvas(), {0, 0, 3, 2}), std::invalid_argument);
}

INSTANTIATE_TEST_SUITE_P(BothSurfaceFormats, CanvasGeometry,
                         testing::Values(QImage::Format_RGB555, QImage::Format_RGB32),
                         [](const auto& info) {
                           // GoogleTest needs unique suffixes of letters, digits and underscores,
                           // so each format gets a plain name.
                           return info.param == QImage::Format_RGB555 ? "Bitmap15" : "Screen32";
                         });

TEST(Rgb555, ReadsBackEveryValueAsQtDoes) {
  QImage image(1, 1, QImage::Format_RGB555);
  for (unsigned value = 0; value < 0x8000; ++value) {
    *reinterpret_cast<std::uint16_t*>(image.scanLine(0)) = static_cast<std::uint16_t>(value);
    // QImage::pixel returns an opaque colour, so ToRgb32 has to set the alpha byte to 255 as well
    // as match the three channels.
    ASSERT_EQ(TColor::FromRgb555(static_cast<std::uint16_t>(value)).ToRgb32(), image.pixel(0, 0))
        << value;
  }
}

TEST(Rgb555, BoardColourStaysApartFromWhite) {
  TBitmap bitmap;
  bitmap.SetSize(2, 1);
  bitmap.Canvas().brush.color = {255, 255, 240};
  bitmap.Canvas().FillRect({0, 0, 1, 1});
  bitmap.Canvas().brush.color = clWhite;
  bitmap.Canvas().FillRect({1, 0, 2, 1});
  // The blue 240 is stored as 240 / 8 = 30 and reads back as 30 * 8 + 7 = 247, whereas white's 31
  // reads back as 255. That gap keeps the board colour from being taken for the transparent white.
  EXPECT_EQ(bitmap.Canvas().Pixel(0, 0), (TColor{255, 255, 247}));
  EXPECT_EQ(bitmap.Canvas().Pixel(1, 0), clWhite);
  EXPECT_EQ(bitmap.Image().pixel(0, 0), qRgb(255, 255, 247));

  // A copy onto a 32-bit surface carries the read-back colour.
  QImage screen(1, 1, QImage::Format_RGB32);
  TCanvas canvas(&screen);
  canvas.CopyRect({0, 0, 1, 1}, bitmap.Canvas(), {0, 0, 1, 1});
  EXPECT_EQ(screen.pixel(0, 0), qRgb(255, 255, 247));
}

TEST(Bitmap, SetSizeKeepsTheCanvasAndTheSharedPixels) {
  TBitmap bitmap;
  bitmap.SetSize(4, 4);
  TCanvas* canvas = &bitmap.Canvas();
  canvas->brush.color = kInk;
  canvas->FillRect({0, 0, 4, 4});
  bitmap.SetSize(6, 2);
  EXPECT_EQ(&bitmap.Canvas(), canvas);
  EXPECT_EQ(bitmap.Width(), 6);
  EXPECT_EQ(bitmap.Height(), 2);
  EXPECT_EQ(bitmap.Image().format(), QImage::Format_RGB555);
  // (3, 1) lies in both the old 4 x 4 and the new 6 x 2 area, so its ink must survive the resize.
  EXPECT_EQ(canvas->Pixel(3, 1), TColor::FromRgb555(kInk.ToRgb555()));
  canvas->FillRect({5, 1, 6, 2});  // the canvas draws on the resized image
  // Column 5 did not exist before the resize; ink here proves that the canvas pointer taken
  // earlier reaches the new pixels.
  EXPECT_EQ(canvas->Pixel(5, 1), TColor::FromRgb555(kInk.ToRgb555()));
}

TEST(Text, CellHeightIsAscentPlusDescent) {
  for (const int height : {16, 19, 36}) {
    // The height asked for is that of the whole text cell. TextOut at y 2 with height 36 therefore
    // fills rows 2 to 37, which is why the next test can expect row 39 untouched.
    const QFontMetrics metrics(FontForCellHeight(QStringLiteral("arial"), height, true));
    EXPECT_EQ(metrics.ascent() + metrics.descent(), height) << height;
  }
}

TEST(Text, ClearBackgroundKeepsThePixelsBetweenStrokes) {
  for (const bool clear : {true, false}) {
    QImage image(40, 40, QImage::Format_RGB32);
    TCanvas canvas(&image);
    canvas.brush.color = kBack;
    canvas.FillRect({0, 0, 40, 40});
    canvas.brush.color = clWhite;
    canvas.brush.clear = clear;
    canvas.font = {QStringLiteral("arial"), 36, clBlack, true};
    canvas.TextOut(4, 2, QStringLiteral("O"));
    // The hole of the O, and a pixel right of the glyph inside its cell.
    EXPECT_EQ(canvas.Pixel(17, 20) == kBack, clear);
    // The comparison works both ways: with clear set the corner of the cell must still be the
    // background, and without it the white brush must have covered it.
    EXPECT_EQ(canvas.Pixel(4, 2) == kBack, clear);
    EXPECT_EQ(canvas.Pixel(4, 39), kBack);  // below the cell
  }
}

}  // namespace
