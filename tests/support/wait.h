#pragma once

#include <QCoreApplication>
#include <QTest>
#include <QWidget>

#include <utility>

// The one way the in-process window tests wait: for a condition they can test (the
// window exposed, a frame of the compositor come, a window hidden), running the event
// loop until it holds. One deadline for all of them, generous, the drivers' own
// (tests/drivers/lib/wait.bash): on a loaded machine a wait only takes longer, and a
// condition that never comes costs that much once. A slower machine, an emulator,
// lengthens it by the suite's one factor (cmake/test_time.cmake).
[[nodiscard]] inline int TimeFactor() {
  bool ok = false;
  const int factor = qEnvironmentVariableIntValue("NIM_TEST_TIME_FACTOR", &ok);
  return ok && factor >= 1 ? factor : 1;
}
inline const int kWaitMs = 60000 * TimeFactor();

template <typename Condition>
[[nodiscard]] bool WaitUntil(Condition&& condition) {
  return QTest::qWaitFor(std::forward<Condition>(condition), kWaitMs);
}

// The window shown and exposed by the window system.
[[nodiscard]] inline bool WaitExposed(QWidget* window) {
  return QTest::qWaitForWindowExposed(window, kWaitMs);
}

// Lets Qt finish what it has posted, without waiting for anything to come: an update
// asked for inside a paint takes a few rounds of the queue to be painted.
inline void DrainEvents() {
  for (int round = 0; round < 8; ++round) {
    QCoreApplication::processEvents();
  }
}
