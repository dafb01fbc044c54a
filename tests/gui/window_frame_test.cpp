#include <gtest/gtest.h>

#include <QWindow>

#include "gui/test_window.h"
#include "support/compositor_screen.h"
#include "support/wait.h"
#include "toolkit/maximise_room.h"

namespace {

using Window = WindowTest;

// Where Qt draws the frame (Weston, GNOME's Wayland session), its maximise button, a
// touch on it and a double click on the title each toggle the window's maximised
// state, as this test does; the platform carries it out and tells the window. The
// offscreen platform gives a maximised window the screen's available area. Not run
// on X11, where the window manager refuses to maximise a window of fixed size and
// nothing answers, nor under Weston, where the next test is its twin.
TEST_F(Window, StaysAsItWasWhenTheTitleBarAsksToMaximiseIt) {
  QWindow* window = form->windowHandle();
  const QRect frame = form->frameGeometry();
  const QRect client = form->geometry();

  window->setWindowStates(window->windowStates() ^ Qt::WindowMaximized);
  EXPECT_TRUE(WaitUntil([&] {
    return !window->windowStates().testFlag(Qt::WindowMaximized) &&
           !form->windowState().testFlag(Qt::WindowMaximized);
  })) << "the window stayed maximised";
  EXPECT_EQ(form->frameGeometry(), frame);
  EXPECT_EQ(form->geometry(), client);
}

// The same under Weston: the compositor answers with the output's size and the
// maximised state, and the window is back at its place and size, and shows what it
// showed. A drawing after it is committed: had the window kept its own size in the
// maximised state, as Qt before 6.7 keeps a size fixed by its hints, Weston would
// end the connection there, and the program with it.
TEST_F(Window, OnWaylandAMaximiseFromTheTitleBarLeavesTheWindowAsItWas) {
  QWindow* window = form->windowHandle();
  const CompositorGrab before = CompositorScreenPixels(form.get());
  ASSERT_TRUE(before.error.isEmpty()) << before.error.toStdString();

  window->setWindowStates(window->windowStates() ^ Qt::WindowMaximized);
  EXPECT_TRUE(WaitUntil([&] {
    return !window->windowStates().testFlag(Qt::WindowMaximized) &&
           !form->windowState().testFlag(Qt::WindowMaximized) && form->size() == QSize(835, 268);
  })) << "the window stayed maximised, at "
      << form->width() << " x " << form->height();
  form->repaint();  // what a move of the game does
  const CompositorGrab after = CompositorScreenPixels(form.get());
  ASSERT_TRUE(after.error.isEmpty()) << after.error.toStdString();
  EXPECT_EQ(after.window, before.window);
  EXPECT_TRUE(after.image == before.image) << "the window shows something else";
}

// A resize asked of the window leaves it at its size: its hints fix it, or, where
// they leave it free for the compositor's maximised size, the window refuses it.
TEST_F(Window, KeepsItsSizeWhenAskedForAnother) {
  const QSize largest = FixedSizeBreaksMaximise(*form->windowHandle())
                            ? QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)
                            : QSize(835, 268);
  EXPECT_EQ(form->minimumSize(), QSize(835, 268));
  // Left free once the window has been painted.
  EXPECT_TRUE(WaitUntil([&] { return form->maximumSize() == largest; }))
      << "the largest size is " << form->maximumWidth() << " x " << form->maximumHeight();
  for (const QSize asked : {QSize(900, 300), QSize(400, 200)}) {
    form->resize(asked);
    EXPECT_EQ(form->size(), QSize(835, 268))
        << "asked for " << asked.width() << " x " << asked.height();
  }
}

}  // namespace
