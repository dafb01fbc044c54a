/*
 * Filters events at the application object, ahead of their receivers, and swallows the input bound
 * for one window.
 */
#include "toolkit/window_input_block.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

WindowInputBlock::WindowInputBlock(QWidget* window) : window_(window) {
  QCoreApplication::instance()->installEventFilter(this);
}

WindowInputBlock::~WindowInputBlock() {
  if (QCoreApplication* application = QCoreApplication::instance()) {
    application->removeEventFilter(this);
  }
}

bool WindowInputBlock::eventFilter(QObject* watched, QEvent* event) {
  // window_ turns null when the widget is destroyed; from then on nothing is dropped.
  if (window_ == nullptr || !event->isInputEvent()) {
    return false;
  }
  // The platform's window first, then the widget it hands the input on to.
  if (const auto* platformWindow = qobject_cast<const QWindow*>(watched)) {
    return platformWindow == window_->windowHandle();
  }
  if (const auto* widget = qobject_cast<const QWidget*>(watched)) {
    // window() gives the top-level widget, so input to children matches too.
    return widget->window() == window_;
  }
  return false;
}
