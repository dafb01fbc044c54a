#include "toolkit/handler_guard.h"

#include <exception>
#include <utility>
#include <vector>

#include <QString>

#include "toolkit/error_box.h"

namespace {

int depth = 0;
std::function<void()> keptAction;
std::vector<std::function<void()>> whenDone;

void Guarded(const std::function<void()>& handler) {
  ++depth;
  try {
    handler();
  } catch (const std::exception& error) {
    ReportError(QString::fromLocal8Bit(error.what()));
  } catch (...) {
    ReportError(QStringLiteral("Unknown error"));
  }
  --depth;
}

}  // namespace

void RunHandler(const std::function<void()>& handler) {
  Guarded(handler);
  if (depth == 0) {
    // One after the other, not one inside the other: a kept action may keep the next.
    while (keptAction) {
      const std::function<void()> action = std::exchange(keptAction, nullptr);
      Guarded(action);
    }
    for (const auto& then : std::exchange(whenDone, {})) {
      then();
    }
  }
}

int HandlerDepth() {
  return depth;
}

void RunWhenHandlersDone(std::function<void()> action) {
  if (depth == 0) {
    RunHandler(action);
    return;
  }
  keptAction = std::move(action);
}

void WhenHandlersDone(std::function<void()> then) {
  if (depth == 0) {
    then();
    return;
  }
  whenDone.push_back(std::move(then));
}
