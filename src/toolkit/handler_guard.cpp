/*
 * Runs handlers under one nesting counter, reports what they throw, and holds back one input and
 * one window close while the counter is above 0. The held work is carried out by the call that
 * finds the counter at 0, input first.
 */
#include "toolkit/handler_guard.h"

#include <exception>
#include <utility>

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include "toolkit/error_box.h"

namespace {

int depth = 0;
std::function<void()> keptInput;
QPointer<QWidget> closePending;

void Guarded(const std::function<void()>& handler) {
  ++depth;
  try {
    handler();
  } catch (const std::exception& error) {
    // Reported before the count drops, so a handler run meanwhile still counts as nested.
    ReportError(QString::fromLocal8Bit(error.what()));
  } catch (...) {
    ReportError(QStringLiteral("Unknown error"));
  }
  --depth;
}

void CarryOutWhatWaited() {
  // One after the other, not one inside the other: a kept input may keep the next.
  while (keptInput) {
    // Emptied before the run, so an input kept meanwhile stays for the next turn.
    const std::function<void()> input = std::exchange(keptInput, nullptr);
    Guarded(input);
  }
  if (QWidget* window = closePending) {
    closePending = nullptr;
    QTimer::singleShot(0, window, [window] { window->close(); });
  }
}

}  // namespace

void RunHandler(const std::function<void()>& handler) {
  Guarded(handler);
  if (depth == 0) {
    CarryOutWhatWaited();
  }
}

int HandlerDepth() {
  return depth;
}

bool InsideAnotherHandlersPause() {
  return depth > 1;
}

void KeepInput(std::function<void()> input) {
  keptInput = std::move(input);
  if (depth == 0) {
    CarryOutWhatWaited();
  }
}

void CloseWhenHandlersDone(QWidget* window) {
  closePending = window;
  if (depth == 0) {
    CarryOutWhatWaited();
  }
}
