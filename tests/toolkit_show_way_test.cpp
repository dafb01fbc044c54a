/*
 * Starts from one set of conditions that allows a direct copy, lets each table row alter it, and
 * compares the way chosen with the row's expected one. Rows that alter several conditions fix
 * which one wins: not being shown beats being inside a paint, which beats Wayland, which beats a
 * scaled ratio.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "toolkit/show_way.h"

// How a drawing reaches the screen, from all its conditions at once: each row
// changes one condition of a drawing that would be copied straight to the window.

namespace {

// Sets only what a copy needs and leaves the rest, such as insidePaint and wayland, at its
// defaults. The unchanged row expects copyToWindow, so those defaults must not prevent a copy.
ShowConditions CopyableStrip() {
  ShowConditions c;
  c.shown = true;
  c.exposed = true;
  c.updatesEnabled = true;
  c.windowRatio = 1;
  c.surfaceRatio = 1;
  c.storeLikeSurface = true;
  // 42 * 40 is 1680 pixels, which has to stay within kMaxCopiedPixels or the rows that expect a
  // copy from it fail.
  c.regionPixels = 42LL * 40;
  return c;
}

struct WayCase {
  std::string name;
  std::function<void(ShowConditions&)> change;
  ShowWay want;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of WayCase;
// without it a failure would print the raw bytes of the row.
void PrintTo(const WayCase& c, std::ostream* out) {
  *out << c.name;
}

class ShowWayChoice : public testing::TestWithParam<WayCase> {};

TEST_P(ShowWayChoice, IsTheOneItsConditionsAllow) {
  ShowConditions conditions = CopyableStrip();
  GetParam().change(conditions);
  EXPECT_EQ(ChooseShowWay(conditions), GetParam().want);
}

// The bound itself still copies and one pixel more repaints. WholeBoard, at 480 * 80 = 38400
// pixels, also expects a repaint, so raising kMaxCopiedPixels that far breaks its row.
const WayCase kCases[] = {
    {"StripAtRatio1", [](ShowConditions&) {}, ShowWay::copyToWindow},
    {"NotShown", [](ShowConditions& c) { c.shown = false; }, ShowWay::notShown},
    {"NotShownInsidePaint",
     [](ShowConditions& c) {
       c.shown = false;
       c.insidePaint = true;
     },
     ShowWay::notShown},
    {"InsidePaint", [](ShowConditions& c) { c.insidePaint = true; }, ShowWay::afterThisPaint},
    {"InsidePaintOnWayland",
     [](ShowConditions& c) {
       c.insidePaint = true;
       c.wayland = true;
     },
     ShowWay::afterThisPaint},
    {"Wayland", [](ShowConditions& c) { c.wayland = true; }, ShowWay::atNextFrame},
    {"WaylandScaled",
     [](ShowConditions& c) {
       c.wayland = true;
       c.windowRatio = c.surfaceRatio = 2;
     },
     ShowWay::atNextFrame},
    {"Ratio2", [](ShowConditions& c) { c.windowRatio = c.surfaceRatio = 2; }, ShowWay::repaint},
    {"Ratio1.25", [](ShowConditions& c) { c.windowRatio = c.surfaceRatio = 1.25; },
     ShowWay::repaint},
    {"WindowRatioChangedFrom1", [](ShowConditions& c) { c.windowRatio = 2; }, ShowWay::repaint},
    {"SurfaceNotYetAt1", [](ShowConditions& c) { c.surfaceRatio = 2; }, ShowWay::repaint},
    {"NotExposed", [](ShowConditions& c) { c.exposed = false; }, ShowWay::repaint},
    {"UpdatesDisabled", [](ShowConditions& c) { c.updatesEnabled = false; }, ShowWay::repaint},
    {"OtherPixelLayout", [](ShowConditions& c) { c.storeLikeSurface = false; }, ShowWay::repaint},
    {"RegionAtTheBound", [](ShowConditions& c) { c.regionPixels = kMaxCopiedPixels; },
     ShowWay::copyToWindow},
    {"RegionOverTheBound", [](ShowConditions& c) { c.regionPixels = kMaxCopiedPixels + 1; },
     ShowWay::repaint},
    {"WholeBoard", [](ShowConditions& c) { c.regionPixels = 480LL * 80; }, ShowWay::repaint},
    {"ChildWidgets", [](ShowConditions& c) { c.hasChildWidgets = true; }, ShowWay::repaint},
    {"CoveredFromAbove", [](ShowConditions& c) { c.coveredFromAbove = true; }, ShowWay::repaint},
};

INSTANTIATE_TEST_SUITE_P(Conditions, ShowWayChoice, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<WayCase>& info) {
                           // Test names may not hold a dot, so "Ratio1.25" becomes "Ratio1_25".
                           // Names must still differ after the change.
                           std::string name = info.param.name;
                           for (char& c : name) {
                             c = c == '.' ? '_' : c;
                           }
                           return name;
                         });

}  // namespace
