/*
 * Compares the game window with a table of expected controls, then checks its start state,
 * destruction, focus, button groups and error handling. WindowTest supplies the form; the tests
 * look controls up by object name, click them through QTest and read the widgets and the game's
 * globals afterwards. Errors thrown in handlers land in the fixture's errors list, unless a test
 * clears the reporter so that the error box opens instead.
 */
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QList>

#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "gui/test_window.h"
#include "view/board_image.h"

namespace {

// One expected control, found by its object name. The group, tag and down values are compared only
// for speed buttons, and the colour only for labels and speed buttons.
struct ControlLayout {
  const char* name;
  QRect geometry;
  // When true, the width follows the font in use, so only position and height must match exactly.
  bool sizedToText;
  const char* caption;
  int fontPixels;
  bool bold;
  TColor colour;  // caption colour; black stands for the desktop's default
  int group;      // 0: none
  // On the row-count buttons this is the number of rows, 2 to 5; elsewhere it is 0.
  int tag;
  bool down;
};

// The window's layout, control by control.
const std::vector<ControlLayout> kLayout = {
    {"msglabel",
     {24, 232, 793, 18},
     false,
     "Welcome at the Nim puzzles",
     16,
     true,
     clBlack,
     0,
     0,
     false},
    {"Label2", {280, 8, 33, 18}, true, "rows", 16, false, clBlack, 0, 0, false},
    {"SpeedButton1", {288, 32, 23, 22}, false, "2", 16, false, clBlack, 1, 2, true},
    {"SpeedButton2", {288, 64, 23, 22}, false, "3", 16, false, clBlack, 1, 3, false},
    {"SpeedButton3", {288, 96, 23, 22}, false, "4", 16, false, clBlack, 1, 4, false},
    {"SpeedButton4", {288, 128, 23, 22}, false, "5", 16, false, clBlack, 1, 5, false},
    {"Label3", {128, 8, 61, 18}, true, "X: player", 16, false, clBlue, 0, 0, false},
    {"Label4", {24, 8, 85, 18}, true, "O: computer", 16, false, clRed, 0, 0, false},
    {"Label5", {80, 40, 67, 18}, true, "first move", 16, false, clBlack, 0, 0, false},
    {"playerstartBtn", {120, 64, 89, 25}, false, "player", 16, true, clBlue, 2, 0, false},
    {"compstartBtn", {24, 64, 89, 25}, false, "computer", 16, true, clRed, 2, 0, true},
    {"newgameBtn", {24, 136, 113, 33}, false, "new game", 19, true, clFuchsia, 0, 0, false},
    {"startBtn", {152, 136, 89, 33}, false, "start", 19, true, clGreen, 0, 0, false},
    {"randomBox", {24, 104, 129, 17}, false, "random start", 16, false, clBlack, 0, 0, false},
};

using Window = WindowTest;

// The game's state as the program has it when it is loaded, before any fixture resets
// it for a test.
const GameState gamestateAtLoad = gamestate;
// Copied during static initialisation, before main runs.
const bool busyAtLoad = busy;

// A plain TEST, so no window is made; it reads only the two copies and gives the same result
// wherever it runs in the order.
TEST(GameAtLoad, IsIdleAndNotBusy) {
  EXPECT_EQ(gamestateAtLoad, gsIdle);
  EXPECT_FALSE(busyAtLoad);
}

TEST_F(Window, IsTheFixedSizeNimGameWindow) {
  EXPECT_EQ(Form1, form.get());
  EXPECT_EQ(form->windowTitle(), "nim game");
  EXPECT_EQ(form->size(), QSize(835, 268));
  EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(form->windowFlags() & Qt::WindowCloseButtonHint);
  // This is the family asked for, not necessarily the one the system supplies; a later test looks
  // at that.
  EXPECT_EQ(form->font().family(), "Arial");
  EXPECT_EQ(form->font().pixelSize(), 16);
  EXPECT_EQ(form->PaintBox1->geometry(), QRect(336, 18, 480, 80));
  EXPECT_EQ(form->findChild<TPaintBox*>("PaintBox1"), form->PaintBox1);
}

TEST_F(Window, PlacesEveryControlAsLaidOut) {
  for (const ControlLayout& expected : kLayout) {
    SCOPED_TRACE(expected.name);
    // Only direct children count, because geometry is relative to the parent: a control nested in
    // a panel could match the numbers and still stand elsewhere in the window.
    auto* control = form->findChild<QWidget*>(expected.name, Qt::FindDirectChildrenOnly);
    // Must be fatal, since the lines below use the pointer; a missing control therefore also ends
    // the checks of the rows after it.
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(control->isVisible());
    EXPECT_TRUE(control->isEnabled());
    if (expected.sizedToText) {
      // Sized to the text in the font at hand: the whole caption and little more,
      // which is near the laid-out size.
      const int textWidth = QFontMetrics(control->font()).horizontalAdvance(expected.caption);
      EXPECT_EQ(control->pos(), expected.geometry.topLeft());
      EXPECT_GE(control->width(), textWidth);
      EXPECT_LE(control->width(), textWidth + 2);
      // Limits how far a substitute font may shift the layout: "rows", laid out 33 wide, may be 28
      // to 38, and must also fit its text with at most 2 pixels to spare.
      EXPECT_LE(std::abs(control->width() - expected.geometry.width()), 5);
      EXPECT_EQ(control->height(), expected.geometry.height());
    } else {
      EXPECT_EQ(control->geometry(), expected.geometry);
    }
    const QFont font = control->font();
    EXPECT_EQ(font.family(), "Arial");
    EXPECT_EQ(font.pixelSize(), expected.fontPixels);
    EXPECT_EQ(font.bold(), expected.bold);
    // qobject_cast gives null for another type, so each control enters only the block for its own
    // kind.
    if (auto* label = qobject_cast<QLabel*>(control)) {
      EXPECT_EQ(label->text().toStdString(), expected.caption);
      EXPECT_EQ(control->focusPolicy(), Qt::NoFocus);
      if (expected.colour != clBlack) {
        EXPECT_EQ(TColor::FromQColor(control->palette().color(QPalette::WindowText)),
                  expected.colour);
      }
    }
    if (auto* button = qobject_cast<TSpeedButton*>(control)) {
      EXPECT_EQ(button->text().toStdString(), expected.caption);
      EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
      EXPECT_FALSE(button->autoRaise());
      EXPECT_EQ(button->GroupIndex(), expected.group);
      // Only a button in a group can stay down, so the ungrouped "new game" and "start" must not
      // be checkable.
      EXPECT_EQ(button->isCheckable(), expected.group > 0);
      EXPECT_EQ(button->Tag(), expected.tag);
      EXPECT_EQ(button->Down(), expected.down);
      if (expected.colour != clBlack) {
        EXPECT_EQ(TColor::FromQColor(control->palette().color(QPalette::ButtonText)),
                  expected.colour);
      }
    }
    if (auto* box = qobject_cast<QCheckBox*>(control)) {
      EXPECT_EQ(box->text().toStdString(), expected.caption);
      EXPECT_FALSE(box->isChecked());
      EXPECT_EQ(box->focusPolicy(), Qt::StrongFocus);
    }
  }
}

TEST_F(Window, ShowsItsLettersInTheMetricTwinOfArial) {
  // QFontInfo describes the font really used, while form->font() only repeats the request.
  // Liberation Sans has the same character widths as Arial, so the layout holds with either.
  const QString family = QFontInfo(form->font()).family();
  EXPECT_TRUE(family == "Arial" || family == "Liberation Sans") << family.toStdString();
}

TEST_F(Window, StartsIdleWithTheWelcomeAndAnEmptyTwoRowBoard) {
  EXPECT_EQ(rowcount, 2);
  EXPECT_EQ(gamestate, gsIdle);
  EXPECT_FALSE(busy);
  EXPECT_EQ(form->msglabel->text(), "Welcome at the Nim puzzles");
  // Fatal, because the next line dereferences the bitmap.
  ASSERT_TRUE(boardbmp);
  EXPECT_EQ(boardbmp->Height(), 80);
  for (const auto& tile : tiles) {
    EXPECT_TRUE(tile);
  }
}

// These globals outlive the form, so destroying it has to empty them; otherwise Form1 would point
// to a window that is gone.
TEST_F(Window, FreesTheImagesWhenDestroyed) {
  HideBeforeDestroying(form.get());
  form.reset();
  EXPECT_EQ(Form1, nullptr);
  EXPECT_FALSE(boardbmp);
  for (const auto& tile : tiles) {
    EXPECT_FALSE(tile);
  }
}

TEST_F(Window, OnlyTheCheckBoxTakesTheFocus) {
  // Searches all levels, so widgets nested inside other controls are checked too.
  const QList<QWidget*> children = form->findChildren<QWidget*>();
  for (QWidget* child : children) {
    if (child != form->randomBox) {
      EXPECT_EQ(child->focusPolicy(), Qt::NoFocus) << child->metaObject()->className();
    }
  }
}

TEST_F(Window, EachButtonGroupKeepsExactlyOneMemberDown) {
  QTest::mouseClick(form->playerstartBtn, Qt::LeftButton);
  EXPECT_TRUE(form->playerstartBtn->Down());
  EXPECT_FALSE(form->compstartBtn->Down());
  // A second click on the button already down must not release it, or the group would have no
  // choice left.
  QTest::mouseClick(form->playerstartBtn, Qt::LeftButton);
  EXPECT_TRUE(form->playerstartBtn->Down());
  QTest::mouseClick(form->compstartBtn, Qt::LeftButton);
  EXPECT_TRUE(form->compstartBtn->isChecked());
  EXPECT_FALSE(form->playerstartBtn->Down());

  // A disabled row-count button ignores the mouse.
  form->SpeedButton3->setEnabled(false);
  QTest::mouseClick(form->SpeedButton3, Qt::LeftButton);
  EXPECT_TRUE(form->SpeedButton1->Down());
  EXPECT_FALSE(form->SpeedButton3->Down());
  EXPECT_EQ(form->SpeedButton1->group(), form->SpeedButton4->group());
  EXPECT_NE(form->SpeedButton1->group(), form->compstartBtn->group());
}

// The standard error box, titled with the game and standing over its window.
TEST_F(Window, AnErrorInAHandlerOpensTheErrorBoxOverTheWindow) {
  // With no reporter set, the error goes to the box instead of the errors list.
  SetErrorReporter({});
  ShownBox shown;
  // Arranged before the click, because the handler throws, and the box opens, while mouseClick is
  // still running.
  ReadNextBox(shown);
  // Kept so that the form gets its own handler back after the click.
  const auto startClick = form->startBtn->onClick;
  form->startBtn->onClick = [](QObject*) { throw std::out_of_range("Index 6 outside 1..5"); };
  QTest::mouseClick(form->startBtn, Qt::LeftButton);
  form->startBtn->onClick = startClick;
  EXPECT_EQ(shown.parent, form.get());
  EXPECT_EQ(shown.title, "nim game");
  EXPECT_EQ(shown.text, "Index 6 outside 1..5");
}

TEST_F(Window, AnErrorInAPaintHandlerIsReportedAndTheWindowGoesOn) {
  DrainEvents();
  // Without the image the next paint fails. Invalidate only asks for that paint; DrainEvents lets
  // it run.
  boardbmp.reset();
  form->PaintBox1->Invalidate();
  DrainEvents();
  EXPECT_EQ(errors, QStringList{"The board image does not exist"});
  MakeBoardBitmap();
  form->PaintBox1->Invalidate();
  DrainEvents();
  // Still the one error from before: once the image is back, painting adds no other.
  EXPECT_EQ(errors.size(), 1);
  EXPECT_TRUE(form->isVisible());
}

}  // namespace
