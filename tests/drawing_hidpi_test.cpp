/*
 * Repeats the canvas checks on bitmaps whose device pixel ratio is above 1, mostly fractional.
 * Drawing calls and change reports use logical coordinates, while the assertions read device
 * pixels from the image; the fixture's D converts the one to the other. Most tests take a row or
 * column of the image, list the runs of one colour in it and compare them with converted edges.
 * The fixture also records the reported changes, and several tests end by checking that these
 * cover the ink, because a repaint limited to them would otherwise leave stale pixels.
 */
#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "drawing/bitmap.h"
#include "drawing/canvas.h"
#include "pixel_runs.h"

// The canvas on bitmaps made at a device pixel ratio above 1, as on a scaled
// screen: logical geometry, whole device pixels.

namespace {

constexpr TColor kBack{16, 64, 160};
constexpr TColor kInk{200, 8, 96};
// The bitmaps store 15 bits, so ink is looked for in the form in which it reads back.
const TColor kInk555 = TColor::FromRgb555(kInk.ToRgb555());

std::vector<Span> RunsInColumn(const QImage& image, int x, TColor colour) {
  // Transposing turns column x into row x, so the spans returned hold y positions.
  return RunsInRow(Transposed(image), x, colour);
}

struct Scale {
  qreal ratio;
  // Becomes the test's suffix, where GoogleTest allows no dot: 1.75 is written Ratio1_75.
  const char* name;
};

void PrintTo(const Scale& scale, std::ostream* out) {
  *out << "ratio " << scale.ratio;
}

class Scaled : public testing::TestWithParam<Scale> {
 protected:
  void SetUp() override {
    bitmap.SetDevicePixelRatio(Ratio());
    // The size is logical: at 1.75 the image has D(120) = 210 by D(90) = 158 device pixels, 157.5
    // being rounded up.
    bitmap.SetSize(120, 90);
    Canvas().brush.color = kBack;
    Canvas().FillRect(Canvas().ClipRect());
    Canvas().brush.color = kInk;
    Canvas().pen.color = kInk;
    // Set only after the background fill. A recorded change spanning the whole canvas would cover
    // any ink and make ExpectChangesCoverTheInk pass whatever was drawn.
    Canvas().SetChangeHandler([this](const TRect& rect) { changes.push_back(rect); });
  }
  qreal Ratio() const { return GetParam().ratio; }
  // Where logical edge v lies in device pixels: Qt's rounding of widget edges.
  int D(int v) const { return qRound(v * Ratio()); }
  // Depends on the ratio alone and not on the position: 1 at 1.25, 2 at 1.5, 1.75 and 2, and 3 at
  // 3.
  int LineWidth() const { return std::max(1, qRound(Ratio())); }
  TCanvas& Canvas() { return bitmap.Canvas(); }
  const QImage& Image() const { return bitmap.Image(); }

  // Every device pixel of the ink colour lies in the device pixels of a reported change.
  void ExpectChangesCoverTheInk() const {
    // Works in one direction only: ink outside the reports fails, but a report larger than the ink
    // passes.
    for (int y = 0; y < Image().height(); ++y) {
      for (int x = 0; x < Image().width(); ++x) {
        if (TColor::FromRgb32(Image().pixel(x, y)) != kInk555) {
          continue;
        }
        bool covered = false;
        for (const TRect& change : changes) {
          covered = covered || (x >= D(change.left) && x < D(change.right) && y >= D(change.top) &&
                                y < D(change.bottom));
        }
        ASSERT_TRUE(covered) << x << "," << y;
      }
    }
  }

  TBitmap bitmap;
  std::vector<TRect> changes;
};

TEST_P(Scaled, KeepsTheLogicalSizeTheFormatAndTheTransparentColour) {
  EXPECT_EQ(bitmap.Width(), 120);
  EXPECT_EQ(bitmap.Height(), 90);
  EXPECT_EQ(Image().size(), QSize(D(120), D(90)));
  EXPECT_EQ(Image().devicePixelRatio(), Ratio());
  EXPECT_EQ(Image().format(), QImage::Format_RGB555);
  bitmap.SetSize(40, 200);
  EXPECT_EQ(Image().size(), QSize(D(40), D(200)));
  EXPECT_EQ(Canvas().ClipRect(), (TRect{0, 0, 40, 200}));
  // Going from 120 x 90 to 40 x 200 keeps the overlap, whose last pixel is (39, 89); the rows from
  // 90 on are new and start white.
  EXPECT_EQ(Canvas().Pixel(39, 89), TColor::FromRgb555(kBack.ToRgb555()));  // kept
  EXPECT_EQ(Canvas().Pixel(39, 90), clWhite);                               // new

  // Drawing at the same ratio is pixel for pixel; the white ones stay undrawn.
  TBitmap sprite;
  sprite.SetDevicePixelRatio(Ratio());
  sprite.SetSize(10, 10);
  sprite.Canvas().brush.color = clWhite;
  sprite.Canvas().FillRect({0, 0, 10, 10});
  sprite.Canvas().brush.color = kInk;
  sprite.Canvas().FillRect({3, 3, 7, 7});
  // Only the flag is set; the expectation below relies on white being the transparent colour a
  // bitmap starts with.
  sprite.transparent = true;
  bitmap.SetSize(120, 90);
  Canvas().brush.color = kBack;
  Canvas().FillRect(Canvas().ClipRect());
  // Pixels are copied one to one, not stretched to the logical edges. At 1.75 the sprite is D(10)
  // = 18 device pixels wide and starts at D(13) = 23, so it ends at 41 although D(23) is 40.
  Canvas().Draw(13, 27, sprite);
  for (int y = 0; y < sprite.Image().height(); ++y) {
    for (int x = 0; x < sprite.Image().width(); ++x) {
      const QRgb from = sprite.Image().pixel(x, y);
      const QRgb to = Image().pixel(D(13) + x, D(27) + y);
      ASSERT_EQ(to,
                from == qRgb(255, 255, 255) ? TColor::FromRgb555(kBack.ToRgb555()).ToRgb32() : from)
          << x << "," << y;
    }
  }
}

TEST_P(Scaled, RectanglesTileWithoutGapsOnQtsRoundingOfTheirEdges) {
  Canvas().FillRect({3, 5, 7, 9});
  Canvas().brush.color = clBlack;
  Canvas().FillRect({7, 5, 18, 9});
  Canvas().FillRect({-5, 80, 1000, 1000});  // clipped
  EXPECT_EQ(RunsInRow(Image(), D(5), kInk555), (std::vector<Span>{{D(3), D(7)}}));
  // The last device row above edge 9, where a rectangle that stopped one row short would show.
  // Both fills round their shared edge 7 alike, so one ends where the other begins.
  EXPECT_EQ(RunsInRow(Image(), D(9) - 1, clBlack), (std::vector<Span>{{D(7), D(18)}}));
  EXPECT_EQ(RunsInColumn(Image(), D(7), clBlack),
            (std::vector<Span>{{D(5), D(9)}, {D(80), Image().height()}}));
  EXPECT_EQ(changes.back(), (TRect{0, 80, 120, 90}));
  ExpectChangesCoverTheInk();
}

TEST_P(Scaled, EveryOnePixelLineHasOneWidthWhereverItLies) {
  // Lines at every phase of the ratio's fraction, in both directions.
  for (int i = 0; i < 9; ++i) {
    // Steps of 5 move through the fractions: at 1.25 the lines lie at 2.5, 8.75, 15 and 21.25,
    // then the fractions repeat. The vertical lines stay within x 42 and y 39, the horizontal ones
    // start at x 61 and y 45, so no run is broken or joined by the other set.
    Canvas().MoveTo(2 + 5 * i, 3);
    Canvas().LineTo(2 + 5 * i, 40);  // down to y 39
    Canvas().MoveTo(110, 45 + 5 * i);
    Canvas().LineTo(60, 45 + 5 * i);  // leftwards to x 61
  }
  std::vector<Span> vertical;
  std::vector<Span> horizontal;
  for (int i = 0; i < 9; ++i) {
    vertical.push_back({D(2 + 5 * i), D(2 + 5 * i) + LineWidth()});
    horizontal.push_back({D(45 + 5 * i), D(45 + 5 * i) + LineWidth()});
    // The end point excluded: y 3..39 and x 61..110.
    EXPECT_EQ(RunsInColumn(Image(), D(2 + 5 * i), kInk555), (std::vector<Span>{{D(3), D(40)}}));
    EXPECT_EQ(RunsInRow(Image(), D(45 + 5 * i), kInk555), (std::vector<Span>{{D(61), D(111)}}));
  }
  EXPECT_EQ(RunsInRow(Image(), D(20), kInk555), vertical);
  EXPECT_EQ(RunsInColumn(Image(), D(80), kInk555), horizontal);
  // A line can be wider than its logical pixel. At 1.5 the line at x 7 starts at D(7) = 11 and is
  // 2 wide, but D(8) is 12, so the reported change must reach into the next logical pixel.
  ExpectChangesCoverTheInk();
}

TEST_P(Scaled, AFrameHasFourEqualSidesThatTouchTheInnerRectangle) {
  // Rounded down, so that the frame fits its two logical pixels wherever it lies. At 1.75 the
  // value 3.5 gives 3: left of edge 39 the band runs from D(37) = 65 to D(39) = 68, and 4 would
  // stick out.
  const int thick = static_cast<int>(std::floor(2 * Ratio()));
  // Inner rectangles at every phase of the fraction on each edge.
  for (const TRect& inner : {TRect{6, 6, 30, 20}, TRect{39, 7, 63, 22}, TRect{70, 29, 99, 45},
                             TRect{9, 55, 41, 73}, TRect{3, 2, 116, 87}}) {
    SCOPED_TRACE(testing::Message() << inner.left << "," << inner.top);
    Canvas().brush.color = kBack;
    Canvas().FillRect(Canvas().ClipRect());
    // Drops the report of the background fill just made, which spans the canvas and would hide a
    // frame reported too small.
    changes.clear();
    // Even the largest rectangle, 3, 2 to 116, 87, grows only to 1, 0 to 118, 89, so no side is
    // clipped and the thickness can be compared exactly.
    Canvas().FrameAround(inner, 2);
    const std::vector<Span> across{{D(inner.left) - thick, D(inner.left)},
                                   {D(inner.right), D(inner.right) + thick}};
    const std::vector<Span> down{{D(inner.top) - thick, D(inner.top)},
                                 {D(inner.bottom), D(inner.bottom) + thick}};
    for (int y = D(inner.top); y < D(inner.bottom); ++y) {
      ASSERT_EQ(RunsInRow(Image(), y, kInk555), across) << y;
    }
    // The matrix swaps x and y. It is done once per frame here, as RunsInColumn would transpose
    // the image again for each column.
    const QImage columns = Image().transformed(QTransform(0, 1, 1, 0, 0, 0));
    for (int x = D(inner.left); x < D(inner.right); ++x) {
      ASSERT_EQ(RunsInRow(columns, x, kInk555), down) << x;
    }
    // The corners are filled.
    EXPECT_EQ(RunsInRow(Image(), D(inner.top) - 1, kInk555),
              (std::vector<Span>{{D(inner.left) - thick, D(inner.right) + thick}}));
    // Inside the logical frame band on every side, so that erasing the band erases it.
    EXPECT_GE(D(inner.left) - thick, D(inner.left - 2));
    EXPECT_GE(D(inner.top) - thick, D(inner.top - 2));
    EXPECT_LE(D(inner.right) + thick, D(inner.right + 2));
    EXPECT_LE(D(inner.bottom) + thick, D(inner.bottom + 2));
    ExpectChangesCoverTheInk();
  }
}

TEST_P(Scaled, TextHasTheDeviceResolution) {
  Canvas().font = {QStringLiteral("arial"), 36, kInk, true};
  Canvas().brush.clear = true;
  Canvas().TextOut(10, 2, QStringLiteral("X"));
  // Somewhere a logical pixel holds more than one colour: the outline is finer than a
  // logical pixel, not a scaled-up logical picture.
  int mixed = 0;
  for (int y = 0; y + 1 < 40; ++y) {
    for (int x = 0; x + 1 < 40; ++x) {
      // The device pixels of one logical pixel. At fractional ratios some of these cells are a
      // single device pixel, as D(0) to D(1) at 1.25, and can never count as mixed.
      const TRect cell{D(x), D(y), D(x + 1), D(y + 1)};
      const QRgb first = Image().pixel(cell.left, cell.top);
      bool same = true;
      for (int py = cell.top; py < cell.bottom; ++py) {
        for (int px = cell.left; px < cell.right; ++px) {
          same = same && Image().pixel(px, py) == first;
        }
      }
      mixed += same ? 0 : 1;
    }
  }
  EXPECT_GT(mixed, 20);
  // Looks at pixels of the pure ink colour only; blended pixels at the edge of a stroke are passed
  // over.
  ExpectChangesCoverTheInk();
}

TEST_P(Scaled, AnImageOfAnotherRatioIsResampledWithoutSmoothing) {
  TBitmap plain;  // ratio 1
  plain.SetSize(4, 2);
  plain.Canvas().brush.color = kInk;
  plain.Canvas().FillRect({1, 0, 2, 2});
  Canvas().brush.color = kBack;
  Canvas().Draw(20, 10, plain);
  // Column 1 of the plain bitmap lands on logical column 21 and fills exactly its device pixels;
  // smoothing would blend its edges and shorten the run.
  EXPECT_EQ(RunsInRow(Image(), D(10), kInk555), (std::vector<Span>{{D(21), D(22)}}));
  EXPECT_EQ(RunsInColumn(Image(), D(21), kInk555), (std::vector<Span>{{D(10), D(12)}}));
  // And back, each logical pixel from its first device pixel.
  Canvas().FillRect({21, 11, 24, 12});
  plain.Canvas().CopyRect({0, 0, 4, 2}, Canvas(), {20, 10, 24, 12});
  EXPECT_EQ(plain.Canvas().Pixel(1, 0), kInk555);
  EXPECT_EQ(plain.Canvas().Pixel(2, 0), clWhite);
  // The fill before the copy changed row 11 only, so (2, 0) still brings back the white drawn
  // earlier while (2, 1) brings the background colour. It was white in the plain bitmap before, so
  // this value can only come from the copy.
  EXPECT_EQ(plain.Canvas().Pixel(2, 1), TColor::FromRgb555(kBack.ToRgb555()));
}

INSTANTIATE_TEST_SUITE_P(Ratios, Scaled,
                         testing::Values(Scale{2, "Ratio2"}, Scale{1.75, "Ratio1_75"},
                                         Scale{1.25, "Ratio1_25"}, Scale{1.5, "Ratio1_5"},
                                         Scale{3, "Ratio3"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
