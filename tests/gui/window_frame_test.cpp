#include <gtest/gtest.h>

#include <QWindow>

#include "gui/test_window.h"
#include "support/wait.h"

namespace {

using Window = WindowTest;

// Where Qt draws the frame (Weston, GNOME's Wayland session), its maximise button, a
// touch on it and a double click on the title each toggle the window's maximised
// state, as this test does; the platform carries it out and tells the window. The
// offscreen platform gives a maximised window the screen's available area. Not run
// on X11, where the window manager refuses to maximise a window of fixed size and
// nothing answers, nor under Weston, which ends the connection (docs/window-frame.md).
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

}  // namespace
