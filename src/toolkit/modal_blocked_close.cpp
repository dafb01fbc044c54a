/*
 * Keeps a close asked for while a box stands over the window. On X11 a native event filter
 * recognises the window manager's request and passes it to CloseWhenHandlersDone, always returning
 * false so that Qt still handles the event. On Wayland the box runs in a local event loop without
 * Qt's modality.
 */
#include "toolkit/modal_blocked_close.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QGuiApplication>
#include <QWindow>

#include "toolkit/handler_guard.h"
#include "toolkit/running_platform.h"
#include "toolkit/window_input_block.h"

#if defined(NIM_LINKS_XCB)
#include <xcb/xcb.h>
#endif

namespace {

#if defined(NIM_LINKS_XCB)
quint32 InternAtom(xcb_connection_t* connection, const char* name) {
  // The 1 looks up existing atoms only: an unknown name yields 0, as a failed reply does.
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(std::strlen(name)), name);
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  if (reply == nullptr) {
    return 0;
  }
  const quint32 atom = reply->atom;
  // xcb allocates the reply with malloc and leaves it to the caller to free.
  std::free(reply);
  return atom;
}
#endif

}  // namespace

ModalBlockedCloseWatch::ModalBlockedCloseWatch(QWidget* window) : window_(window) {
#if defined(NIM_LINKS_XCB)
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  // Off X11 the atoms stay 0 and no filter is installed; the destructor's removal then has no
  // effect.
  if (x11 == nullptr || x11->connection() == nullptr) {
    return;
  }
  protocolsAtom_ = InternAtom(x11->connection(), "WM_PROTOCOLS");
  deleteWindowAtom_ = InternAtom(x11->connection(), "WM_DELETE_WINDOW");
  QCoreApplication::instance()->installNativeEventFilter(this);
#endif
}

ModalBlockedCloseWatch::~ModalBlockedCloseWatch() {
  if (QCoreApplication* application = QCoreApplication::instance()) {
    application->removeNativeEventFilter(this);
  }
}

bool ModalBlockedCloseWatch::nativeEventFilter(const QByteArray& eventType, void* message,
                                               qintptr* /*result*/) {
#if defined(NIM_LINKS_XCB)
  if (window_ == nullptr || deleteWindowAtom_ == 0 || eventType != "xcb_generic_event_t") {
    return false;
  }
  // A sent client message has type 161, which is 33 plus the top bit 128; the mask gives 33 back.
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  // The window manager sends the request: the top bit marks a sent event.
  if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) {
    return false;
  }
  const auto* request = static_cast<const xcb_client_message_event_t*>(message);
  QWidget* window = window_->window();
  // internalWinId, unlike winId, creates no native window: it is 0 until there is one.
  if (request->format != 32 || request->type != protocolsAtom_ ||
      request->data.data32[0] != deleteWindowAtom_ || window->internalWinId() == 0 ||
      request->window != window->internalWinId()) {
    return false;
  }
  // Only a blocked window's request is lost; any other reaches the window's close event.
  const QWindow* modal = QGuiApplication::modalWindow();
  if (modal != nullptr && modal != window->windowHandle()) {
    CloseWhenHandlersDone(window);
  }
#else
  (void)eventType;
  (void)message;
#endif
  return false;
}

void ExecKeepingTheCloseUnder(QDialog& box) {
  QWidget* window = box.parentWidget() != nullptr ? box.parentWidget()->window() : nullptr;
  if (window == nullptr || !OnWayland()) {
    box.exec();
    return;
  }
  const WindowInputBlock inputBlock(window);
  QEventLoop loop;
  // ErrorBox::done may put the hide off; finished comes only from the later QMessageBox::done, so
  // the loop, and with it inputBlock, lasts until then.
  QObject::connect(&box, &QDialog::finished, &loop, &QEventLoop::quit);
  // A message box makes itself modal: shown so, it would block the window all the same.
  box.setWindowModality(Qt::NonModal);
  box.show();
  loop.exec(QEventLoop::DialogExec);
}
