/*
 * Watches the raw X events for the destruction of one window and then has its widget closed
 * through CloseWhenHandlersDone. The filter is installed for the watch's lifetime, and without the
 * xcb header it ignores its events.
 */
#include "toolkit/destroyed_window.h"

#include <QCoreApplication>

#include "toolkit/handler_guard.h"

#if __has_include(<xcb/xcb.h>)
#include <xcb/xcb.h>
#define NIM_HAVE_XCB 1
#endif

DestroyedWindowWatch::DestroyedWindowWatch(QWidget* window) : window_(window) {
  // The application object must exist by now.
  QCoreApplication::instance()->installNativeEventFilter(this);
}

DestroyedWindowWatch::~DestroyedWindowWatch() {
  // The application may be gone before the watch, and instance() is then null.
  if (QCoreApplication* application = QCoreApplication::instance()) {
    application->removeNativeEventFilter(this);
  }
}

bool DestroyedWindowWatch::nativeEventFilter(const QByteArray& eventType, void* message,
                                             qintptr* /*result*/) {
#ifdef NIM_HAVE_XCB
  if (window_ == nullptr || eventType != "xcb_generic_event_t") {
    return false;
  }
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  // The top bit marks an event that a client sent; a destruction is the server's word.
  if (event->response_type != XCB_DESTROY_NOTIFY) {
    return false;
  }
  const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
  // internalWinId only reads the id, whereas winId would create a native window.
  if (window_->internalWinId() != 0 && destroyed->window == window_->internalWinId()) {
    CloseWhenHandlersDone(window_);
  }
#else
  (void)eventType;
  (void)message;
#endif
  return false;
}
