#include "toolkit/handler_guard.h"

#include <exception>
#include <utility>

#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

int depth = 0;
int paintDepth = 0;
QPointer<QWidget> closePending;
QPointer<QWidget> boxParent;
std::function<void()> keptAction;

std::function<void(const QString&)>& Reporter() {
  static std::function<void(const QString&)> reporter;
  return reporter;
}

void ShowError(const QString& text) {
  if (Reporter()) {
    Reporter()(text);
  } else {
    QMessageBox::critical(boxParent, QStringLiteral("nim game"), text);
  }
}

void Report(const QString& text) {
  if (paintDepth > 0) {
    QTimer::singleShot(0, [text] { ShowError(text); });
  } else {
    ShowError(text);
  }
}

void PostPendingClose() {
  if (QWidget* widget = closePending) {
    closePending = nullptr;
    QTimer::singleShot(0, widget, [widget] { widget->close(); });
  }
}

void Guarded(const std::function<void()>& handler) {
  ++depth;
  try {
    handler();
  } catch (const std::exception& error) {
    Report(QString::fromLocal8Bit(error.what()));
  } catch (...) {
    Report(QStringLiteral("Unknown error"));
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
    PostPendingClose();
  }
}

int HandlerDepth() {
  return depth;
}

TPaintScope::TPaintScope() {
  ++paintDepth;
}

TPaintScope::~TPaintScope() {
  --paintDepth;
}

void CloseWhenHandlersDone(QWidget* widget) {
  closePending = widget;
  if (depth == 0) {
    PostPendingClose();
  }
}

void RunWhenHandlersDone(std::function<void()> action) {
  if (depth == 0) {
    RunHandler(action);
    return;
  }
  keptAction = std::move(action);
}

void SetErrorReporter(std::function<void(const QString&)> reporter) {
  Reporter() = std::move(reporter);
}

void SetErrorBoxParent(QWidget* parent) {
  boxParent = parent;
}
