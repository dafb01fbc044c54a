#pragma once

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QWidget>

// Qt lets the close event of a window that a modal box blocks through only when the
// close comes from QWindow::close. The window manager's close request on X11
// (WM_DELETE_WINDOW) does not, and is dropped: the user would have to close the window
// again once the box is gone. While this watch lives, such a request for `window` is
// put off as a close met inside a handler is: carried out once the running handlers
// have returned, the box answered. (On Wayland no filter sees the compositor's close:
// the error box blocks no window there, see ErrorBox::Answer.)
class ModalBlockedCloseWatch : public QAbstractNativeEventFilter {
 public:
  explicit ModalBlockedCloseWatch(QWidget* window);
  ~ModalBlockedCloseWatch() override;
  ModalBlockedCloseWatch(const ModalBlockedCloseWatch&) = delete;
  ModalBlockedCloseWatch& operator=(const ModalBlockedCloseWatch&) = delete;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  QPointer<QWidget> window_;
  // X11's names of the request, found when the watch is made (none off X11).
  [[maybe_unused]] quint32 protocolsAtom_ = 0;
  [[maybe_unused]] quint32 deleteWindowAtom_ = 0;
};
