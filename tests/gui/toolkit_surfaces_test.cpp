#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

#include "gui/test_window.h"
#include "support/frame_pacer_probe.h"
#include "support/wait.h"
#include "toolkit/application.h"
#include "toolkit/error_box.h"
#include "toolkit/form.h"
#include "toolkit/frame_callback_race.h"
#include "toolkit/frame_pacer.h"
#include "toolkit/handler_guard.h"
#include "toolkit/paint_box.h"
#include "toolkit/running_platform.h"
#include "toolkit/speed_button.h"

namespace {

constexpr TColor kInk{10, 120, 200};

// A bare window with a paint box and one button, to watch the toolkit alone.
class Surfaces : public testing::Test {
 protected:
  void SetUp() override {
    SetErrorReporter([this](const QString& text) { errors.push_back(text); });
    box = new TPaintBox(&form);
    box->SetBounds(10, 20, 60, 40);
    box->onPaint = [this] { ++boxPaints; };
    button = new TSpeedButton(&form);
    button->setGeometry(100, 10, 30, 20);
    form.show();
    ASSERT_TRUE(WaitExposed(&form));
    QApplication::processEvents();
    boxPaints = 0;
  }
  void TearDown() override {
    SetErrorReporter({});
    HideBeforeDestroying(&form);
  }

  TForm form{200, 100};
  TPaintBox* box = nullptr;
  TSpeedButton* button = nullptr;
  int boxPaints = 0;
  QStringList errors;
};

// Where a hidden window's frame callback races in Qt's Wayland platform: on Wayland
// with Qt 6.4.2 and before (6.4.3 fixed it). Known here apart from the program's own
// gate, which these tests check.
bool HidesAtAQuietFrame() {
  return OnWayland() && QtOlderThan(6, 4, 3);
}

// A close with no handler running hides the window at once; on Wayland with the race
// above it does at the compositor's next frame that shows nothing new, not sooner.
bool ClosedAtOnceOrAtAQuietFrame(QWidget& window) {
  if (!HidesAtAQuietFrame()) {
    return !window.isVisible();
  }
  return window.isVisible() && WaitUntil([&window] { return !window.isVisible(); });
}

// Counts the update requests that a shown window's native window gets (on Wayland
// the compositor's frames deliver them) until the window is hidden.
class FramesUntilHidden : public QObject {
 public:
  explicit FramesUntilHidden(QWidget* window) : window_(window) {
    // Installed last, so called before the frame pacer, which takes its requests.
    window->windowHandle()->installEventFilter(this);
    window->installEventFilter(this);
  }
  int atHide = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_->windowHandle() && event->type() == QEvent::UpdateRequest) {
      ++frames_;
    } else if (watched == window_ && event->type() == QEvent::Hide) {
      atHide = frames_;
    }
    return false;
  }

 private:
  QWidget* window_;
  int frames_ = 0;
};

TEST_F(Surfaces, DrawingOutsideAPaintIsOnScreenAtOnceWithoutThePaintHandler) {
  box->Canvas().brush.color = kInk;
  box->Canvas().FillRect({5, 6, 9, 8});
  const QImage screen = ScreenPixels(box);
  EXPECT_EQ(ScreenPixel(screen, 5, 6), kInk);
  EXPECT_EQ(ScreenPixel(screen, 8, 7), kInk);
  EXPECT_NE(ScreenPixel(screen, 9, 7), kInk);
  QApplication::processEvents();
  EXPECT_EQ(boxPaints, 0);

  form.Canvas().pen.color = kInk;
  form.Canvas().MoveTo(2, 3);
  form.Canvas().LineTo(2, 9);
  EXPECT_EQ(ScreenPixel(ScreenPixels(&form), 2, 8), kInk);
}

TEST_F(Surfaces, DrawingOnThePaintBoxLeavesAWidgetStackedAboveItOnTop) {
  button->setGeometry(40, 30, 30, 20);  // over the box's right half, from (30, 10)
  DrainEvents();
  box->Canvas().brush.color = kInk;
  box->Canvas().FillRect({0, 0, 60, 40});
  const QImage screen = ScreenPixels(box);
  EXPECT_EQ(ScreenPixel(screen, 10, 10), kInk);
  EXPECT_NE(ScreenPixel(screen, 45, 20), kInk);
}

TEST_F(Surfaces, DrawingOnTheFormUnderItsControlsLeavesThemOnTop) {
  box->Canvas().brush.color = kInk;
  box->Canvas().FillRect({0, 0, 60, 40});
  form.Canvas().brush.color = clBlack;
  form.Canvas().FillRect({0, 0, 200, 100});
  DrainEvents();
  EXPECT_EQ(boxPaints, 0);
  EXPECT_EQ(ScreenPixel(ScreenPixels(box), 30, 20), kInk);
  EXPECT_NE(ScreenPixel(ScreenPixels(button), 15, 10), clBlack);
  EXPECT_EQ(ScreenPixel(ScreenPixels(&form), 9, 19), clBlack);
}

TEST_F(Surfaces, ASystemPaintRunsTheHandlerOnceAndShowsAllItDrew) {
  box->onPaint = [this] {
    ++boxPaints;
    box->Canvas().brush.color = kInk;
    box->Canvas().FillRect({0, 0, 60, 40});
  };
  // The window system asks for a corner only; the handler draws everything.
  box->update(0, 0, 4, 4);
  DrainEvents();
  EXPECT_EQ(boxPaints, 1);
  const QImage screen = ScreenPixels(box);
  EXPECT_EQ(ScreenPixel(screen, 0, 0), kInk);
  EXPECT_EQ(ScreenPixel(screen, 59, 39), kInk);
}

// On Wayland a drawing waits for the compositor's next frame; a paint asked for after
// it must not pass for that drawing's own: the handler runs.
TEST_F(Surfaces, APaintAskedForAfterADrawingStillRunsTheHandler) {
  const std::pair<const char*, std::function<void()>> requests[] = {
      {"invalidate", [this] { box->Invalidate(); }},
      {"a smaller size", [this] { box->SetSize(50, 30); }},
  };
  for (const auto& [name, request] : requests) {
    SCOPED_TRACE(name);
    ScreenPixels(box);  // on Wayland: no frame is awaited now, so the drawing's comes first
    box->onPaint = {};
    box->Canvas().brush.color = clBlack;
    box->Canvas().FillRect({0, 0, 60, 40});
    boxPaints = 0;
    box->onPaint = [this] {
      ++boxPaints;
      box->Canvas().brush.color = kInk;
      box->Canvas().FillRect({0, 0, 60, 40});
    };
    request();
    DrainEvents();
    EXPECT_EQ(boxPaints, 1);
    EXPECT_EQ(ScreenPixel(ScreenPixels(box), 20, 20), kInk);
  }
}

TEST_F(Surfaces, APendingSystemPaintIsHandledLaterNotInsideOurDrawing) {
  bool drawing = false;
  bool ranInsideDrawing = false;
  box->onPaint = [&] {
    ++boxPaints;
    ranInsideDrawing = ranInsideDrawing || drawing;
  };
  box->update();  // pending, as after an expose; our repaint paints it with its own
  drawing = true;
  box->Canvas().brush.color = kInk;
  box->Canvas().FillRect({0, 0, 5, 5});
  drawing = false;
  DrainEvents();
  EXPECT_FALSE(ranInsideDrawing);
  EXPECT_EQ(boxPaints, 1);
}

TEST_F(Surfaces, ResizingThePaintBoxRepaintsIt) {
  box->SetSize(60, 70);
  QApplication::processEvents();
  EXPECT_EQ(boxPaints, 1);
  EXPECT_EQ(box->Canvas().Height(), 70);
  EXPECT_EQ(box->height(), 70);
}

TEST_F(Surfaces, MousePressesReportTheButtonAndTheBoxCoordinates) {
  std::vector<std::tuple<TMouseButton, int, int>> presses;
  box->onMouseDown = [&](TMouseButton b, int x, int y) { presses.emplace_back(b, x, y); };
  QWindow* window = form.windowHandle();
  const QPoint origin = box->mapTo(&form, QPoint(0, 0));
  QTest::mousePress(window, Qt::LeftButton, {}, origin);
  QTest::mouseRelease(window, Qt::LeftButton, {}, origin);
  QTest::mousePress(window, Qt::RightButton, {}, origin + QPoint(59, 39));
  QTest::mouseRelease(window, Qt::RightButton, {}, origin + QPoint(59, 39));
  QTest::mousePress(window, Qt::MiddleButton, {}, origin + QPoint(7, 3));
  QTest::mouseRelease(window, Qt::MiddleButton, {}, origin + QPoint(7, 3));
  EXPECT_EQ(presses, (std::vector<std::tuple<TMouseButton, int, int>>{
                         {mbLeft, 0, 0}, {mbRight, 59, 39}, {mbMiddle, 7, 3}}));
}

TEST_F(Surfaces, ADoubleClickCountsAsTwoPresses) {
  int presses = 0;
  box->onMouseDown = [&](TMouseButton, int, int) { ++presses; };
  // Through the window, as the platform delivers it; the widget overload would send
  // the double click alone.
  QTest::mouseDClick(form.windowHandle(), Qt::LeftButton, {}, box->mapTo(&form, QPoint(5, 5)));
  EXPECT_EQ(presses, 2);
}

TEST_F(Surfaces, AnErrorInAHandlerIsReportedAndTheProgramGoesOn) {
  int clicks = 0;
  button->onClick = [&](QObject*) {
    if (++clicks == 1) {
      throw std::range_error("Range check error");
    }
  };
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(errors, QStringList{"Range check error"});
  EXPECT_EQ(HandlerDepth(), 0);
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(errors.size(), 1);
}

TEST_F(Surfaces, TheErrorBoxIsTheStandardOneTitledWithItsWindow) {
  form.setWindowTitle(QStringLiteral("a window"));
  SetErrorBoxParent(&form);
  SetErrorReporter({});
  ShownBox shown;
  ReadNextBox(shown);
  button->onClick = [](QObject*) { throw std::out_of_range("Index 0 outside 1..5"); };
  QTest::mouseClick(button, Qt::LeftButton);
  SetErrorBoxParent(nullptr);
  EXPECT_EQ(shown.parent, &form);
  EXPECT_EQ(shown.title, "a window");
  EXPECT_EQ(shown.text, "Index 0 outside 1..5");
  // Where a closed window goes at a quiet frame, so does the box.
  EXPECT_EQ(shown.shownAfterAnswer, HidesAtAQuietFrame());
}

// While the error box is open the window takes no clicks, on Wayland too, where the
// box is no modal box of Qt's; the box takes its answer from the keyboard, and the
// window its clicks again once the box is gone.
TEST_F(Surfaces, WhileTheErrorBoxIsOpenOnlyTheBoxTakesInput) {
  SetErrorBoxParent(&form);
  SetErrorReporter({});
  int clicks = 0;
  button->onClick = [&clicks](QObject*) { ++clicks; };
  // Through the platform's window, as the user's clicks come.
  const auto clickButton = [this] {
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, button->geometry().center());
  };
  bool answered = false;
  QTimer::singleShot(0, qApp, [&] {
    QMessageBox* box = OpenMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(WaitExposed(box));
    // From Qt 6.7.1 on, a window that a modal window of Qt's blocks loses the
    // compositor's close.
    if (OnWayland()) {
      EXPECT_EQ(QGuiApplication::modalWindow(), nullptr);
    }
    clickButton();
    QTest::keyClick(box->windowHandle(), Qt::Key_Return);
    answered = WaitUntil([box] { return !box->isVisible(); });
    if (!answered) {
      box->accept();
    }
  });
  ReportError(QStringLiteral("Index 0 outside 1..5"));
  SetErrorBoxParent(nullptr);
  EXPECT_TRUE(answered);
  EXPECT_EQ(clicks, 0);
  clickButton();
  EXPECT_EQ(clicks, 1);
}

TEST_F(Surfaces, AnErrorInAPaintIsReportedAfterThePaint) {
  box->Canvas().brush.color = kInk;
  box->Canvas().FillRect({0, 0, 60, 40});
  box->onPaint = [] { throw std::range_error("in paint"); };
  box->repaint();
  EXPECT_TRUE(errors.isEmpty());
  // The paint itself went on and showed the surface.
  EXPECT_EQ(ScreenPixel(ScreenPixels(box), 30, 20), kInk);
  QApplication::processEvents();
  EXPECT_EQ(errors, QStringList{"in paint"});
}

// The report comes after the paint, from the message loop: a close asked for while it
// is open still waits for it, as it would for a handler.
TEST_F(Surfaces, ACloseWhileAPaintsErrorIsReportedWaitsForTheReport) {
  bool visibleWhileReported = false;
  SetErrorReporter([&](const QString& text) {
    errors.push_back(text);
    form.close();  // as the window manager's close while the box is open
    ProcessMessages();
    visibleWhileReported = form.isVisible();
  });
  box->onPaint = [] { throw std::range_error("in paint"); };
  box->repaint();
  ASSERT_TRUE(WaitUntil([this] { return !errors.isEmpty(); }));
  EXPECT_TRUE(visibleWhileReported);
  QApplication::processEvents();
  EXPECT_TRUE(ClosedAtOnceOrAtAQuietFrame(form));
}

TEST_F(Surfaces, ACloseDuringAHandlerWaitsForTheOutermostHandler) {
  bool visibleInside = false;
  TSpeedButton inner(&form);
  inner.onClick = [&](QObject*) {
    form.close();
    ProcessMessages();
    visibleInside = form.isVisible();
  };
  button->onClick = [&](QObject*) {
    inner.click();  // a handler nested in this one, as inside a pause
    ProcessMessages();
    visibleInside = visibleInside && form.isVisible();
  };
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_TRUE(visibleInside);
  EXPECT_TRUE(form.isVisible());
  QApplication::processEvents();
  EXPECT_TRUE(ClosedAtOnceOrAtAQuietFrame(form));
}

TEST_F(Surfaces, ACloseWithNoHandlerRunningClosesAtOnce) {
  form.close();
  EXPECT_TRUE(ClosedAtOnceOrAtAQuietFrame(form));
}

// Takes every update request of a window before the frame pacer sees it: to the
// game, the compositor's frames stop coming while the window stays exposed.
class FramesWithheld : public QObject {
 public:
  explicit FramesWithheld(QWidget* window) {
    // Installed after the frame pacer, so called before it: the pacer is made first
    // where the window has none yet (nothing drawn since its show), or the close would
    // make it after this and it would see every frame.
    FramePacer::For(window);
    window->windowHandle()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    return event->type() == QEvent::UpdateRequest;
  }
};

// Wayland with the frame-callback race: a close whose frames never come still hides
// the window, half a second on, not at once and not seconds later.
TEST_F(Surfaces, ACloseWhoseFramesNeverComeHidesTheWindowWithinHalfASecond) {
  const bool atQuietFrame = HidesAtAQuietFrame();
  const FramesWithheld withheld(&form);
  QElapsedTimer clock;
  clock.start();
  form.close();
  if (!atQuietFrame) {
    EXPECT_FALSE(form.isVisible());
    return;
  }
  EXPECT_TRUE(form.isVisible());
  ASSERT_TRUE(WaitUntil([this] { return !form.isVisible(); }));
  // The goal is 0.5 s; the margin is for a loaded machine.
  EXPECT_LE(clock.elapsed(), 1500);
}

// Wayland: a drawing waits for the compositor's frame. Where the frame callback races,
// the close after it waits for a frame after that one, at which nothing new is shown:
// only then does the last commit await no frame callback. Elsewhere it closes at once,
// the drawing's frame still awaited.
TEST_F(Surfaces, OnWaylandACloseAfterADrawingWaitsForAFrameThatShowsNothingNew) {
  box->Canvas().brush.color = kInk;
  box->Canvas().FillRect({0, 0, 60, 40});
  ASSERT_TRUE(WaitingForFrame(&form));
  FramesUntilHidden frames(&form);
  form.close();
  if (!HidesAtAQuietFrame()) {
    EXPECT_FALSE(form.isVisible());
    return;
  }
  EXPECT_TRUE(form.isVisible());
  ASSERT_TRUE(WaitUntil([&] { return !form.isVisible(); }));
  EXPECT_GE(frames.atHide, 2) << "hidden at the frame that showed the drawing";
}

// Wayland: a paint box moved into another window shows its drawings at the frames of
// the window it is in now, not of the one it drew in first.
TEST_F(Surfaces, OnWaylandAPaintBoxMovedToAnotherWindowWaitsForThatWindowsFrames) {
  box->Canvas().brush.color = clBlack;
  box->Canvas().FillRect({0, 0, 60, 40});
  ASSERT_TRUE(WaitUntil([this] { return !WaitingForFrame(&form); }));
  TForm other{120, 80};  // another size: the compositor's screen tells the two apart
  other.show();
  ASSERT_TRUE(WaitExposed(&other));
  box->setParent(&other);
  box->show();
  DrainEvents();
  box->Canvas().brush.color = kInk;
  box->Canvas().FillRect({0, 0, 60, 40});
  EXPECT_TRUE(WaitingForFrame(&other));
  EXPECT_FALSE(WaitingForFrame(&form));
  EXPECT_EQ(ScreenPixel(ScreenPixels(box), 30, 20), kInk);
  HideBeforeDestroying(&other);
}

class SpeedButtons : public testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 3; ++i) {
      auto* button = new TSpeedButton(&parent);
      button->setGeometry(30 * i, 0, 25, 20);
      button->SetGroupIndex(i < 2 ? 1 : 0);
      button->onClick = [this](QObject* sender) { clicked.push_back(sender); };
      buttons.push_back(button);
    }
    buttons[0]->SetDown(true);
    parent.show();
    ASSERT_TRUE(WaitExposed(&parent));
  }
  void TearDown() override { HideBeforeDestroying(&parent); }

  QWidget parent;
  std::vector<TSpeedButton*> buttons;
  std::vector<QObject*> clicked;
};

TEST_F(SpeedButtons, AGroupKeepsExactlyOneMemberDown) {
  QTest::mouseClick(buttons[1], Qt::LeftButton);
  EXPECT_FALSE(buttons[0]->Down());
  EXPECT_TRUE(buttons[1]->Down());
  // The member already down stays down and still fires.
  QTest::mouseClick(buttons[1], Qt::LeftButton);
  EXPECT_TRUE(buttons[1]->Down());
  buttons[1]->SetDown(false);
  EXPECT_TRUE(buttons[1]->Down());
  EXPECT_EQ(clicked, (std::vector<QObject*>{buttons[1], buttons[1]}));
}

TEST_F(SpeedButtons, AButtonOfNoGroupSpringsBack) {
  QTest::mouseClick(buttons[2], Qt::LeftButton);
  EXPECT_FALSE(buttons[2]->Down());
  EXPECT_TRUE(buttons[0]->Down());
  EXPECT_EQ(clicked, std::vector<QObject*>{buttons[2]});
}

TEST_F(SpeedButtons, OnlyTheLeftButtonOfAnEnabledButtonClicks) {
  QTest::mouseClick(buttons[1], Qt::RightButton);
  QTest::mouseClick(buttons[1], Qt::MiddleButton);
  buttons[1]->setEnabled(false);
  QTest::mouseClick(buttons[1], Qt::LeftButton);
  EXPECT_TRUE(clicked.empty());
  EXPECT_TRUE(buttons[0]->Down());
  EXPECT_EQ(buttons[1]->focusPolicy(), Qt::NoFocus);
}

}  // namespace
