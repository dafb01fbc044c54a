/*
 * Keeps one widget waiting and closes it from the event loop once the running handlers are done.
 */
#include "toolkit/deferred_close.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "toolkit/handler_guard.h"

namespace {

QPointer<QWidget> closePending;

void PostPendingClose() {
  if (QWidget* widget = closePending) {
    closePending = nullptr;
    QTimer::singleShot(0, widget, [widget] { widget->close(); });
  }
}

}  // namespace

void CloseWhenHandlersDone(QWidget* widget) {
  // While a request waits, another replaces the widget without queuing a second action.
  const bool waiting = closePending != nullptr;
  closePending = widget;
  if (!waiting) {
    WhenHandlersDone(PostPendingClose);
  }
}
