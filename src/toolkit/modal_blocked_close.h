#pragma once

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QWidget>

// Qt's X11 platform drops the window manager's close request (WM_DELETE_WINDOW) of a
// window that a modal box blocks: no close event reaches the window, and the user
// would have to close it again once the box is gone. (On Wayland the compositor's
// close reaches the window all the same.) While this watch lives, such a request for
// `window` is put off as a close met inside a handler is: carried out once the
// running handlers have returned, the box answered.
class ModalBlockedCloseWatch : public QAbstractNativeEventFilter {
 public:
  explicit ModalBlockedCloseWatch(QWidget* window);
  ~ModalBlockedCloseWatch() override;
  ModalBlockedCloseWatch(const ModalBlockedCloseWatch&) = delete;
  ModalBlockedCloseWatch& operator=(const ModalBlockedCloseWatch&) = delete;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  QPointer<QWidget> window_;
  quint32 protocolsAtom_ = 0;
  quint32 deleteWindowAtom_ = 0;
};
