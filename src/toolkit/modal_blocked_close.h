#pragma once

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QWidget>

class QDialog;

// Qt lets the close event of a window that a modal box blocks through only when the
// close comes from QWindow::close. The window manager's close request on X11
// (WM_DELETE_WINDOW) does not, and is dropped: the user would have to close the window
// again once the box is gone. While this watch lives, such a request for `window` is
// put off as a close met inside a handler is: carried out once the running handlers
// have returned, the box answered. (On Wayland no filter sees such a close: see
// ExecKeepingTheCloseUnder.)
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

// Shows `box` until it is answered, as QDialog::exec does. On Wayland Qt drops the
// close of a window that a modal box of its own blocks before the program can see
// it: the close button of the title bar that Qt draws (Weston, GNOME) on every
// release, and the compositor's close from Qt 6.7.1 on. There the box is therefore no
// modal box of Qt's: the input of the window under it is dropped while it is open,
// and the window's close reaches its close event, which puts it off as a close asked
// for inside a handler.
void ExecKeepingTheCloseUnder(QDialog& box);
