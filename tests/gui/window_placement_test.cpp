#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QTest>

#include <ostream>
#include <string>

#include "support/wait.h"
#include "toolkit/form.h"

namespace {

// Where a window is first shown, for sizes against the screen's available area: centred
// when it fits, else with the top-left corner of its frame, title bar included, on the
// screen.
struct PlacementCase {
  const char* name;
  int extraWidth;  // beyond the available width; negative: narrower
  int extraHeight;
};

void PrintTo(const PlacementCase& test, std::ostream* out) {
  *out << test.name;
}

class Placement : public testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, TopLeftCornerOnTheScreenAndCentredWhereItFits) {
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  const PlacementCase test = GetParam();
  const QSize size(available.width() + test.extraWidth, available.height() + test.extraHeight);
  TForm form(size.width(), size.height());
  form.ShowCentred();
  ASSERT_TRUE(WaitExposed(&form));

  const QRect centred = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, available);
  EXPECT_EQ(form.size(), size);
  const bool wider = test.extraWidth > 0;
  const bool taller = test.extraHeight > 0;
  if (!wider && !taller) {
    EXPECT_EQ(form.geometry(), centred);
    return;
  }
  // The frame is placed: its corner is on the screen; on the side that fits it takes
  // the centred position.
  const QPoint corner = form.frameGeometry().topLeft();
  EXPECT_EQ(corner.x(), wider ? available.left() : centred.left());
  EXPECT_EQ(corner.y(), taller ? available.top() : centred.top());
}

INSTANTIATE_TEST_SUITE_P(
    , Placement,
    // Wider: as the game's window on an 800 x 600 screen.
    testing::Values(PlacementCase{"Fits", -400, -300}, PlacementCase{"Wider", 35, -332},
                    PlacementCase{"Taller", -500, 40}, PlacementCase{"WiderAndTaller", 35, 40}),
    [](const testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

}  // namespace
