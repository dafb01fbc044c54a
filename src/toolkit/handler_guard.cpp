#include "toolkit/handler_guard.h"

#include <exception>

#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

int depth = 0;
int paintDepth = 0;
QPointer<QWidget> closePending;
QPointer<QWidget> boxParent;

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

}  // namespace

void RunHandler(const std::function<void()>& handler) {
  ++depth;
  try {
    handler();
  } catch (const std::exception& error) {
    Report(QString::fromLocal8Bit(error.what()));
  } catch (...) {
    Report(QStringLiteral("Unknown error"));
  }
  if (--depth == 0) {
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

void SetErrorReporter(std::function<void(const QString&)> reporter) {
  Reporter() = std::move(reporter);
}

void SetErrorBoxParent(QWidget* parent) {
  boxParent = parent;
}
