#pragma once

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QWidget>

// Another client can destroy the X window outright (xdotool windowclose, a session
// manager, a window manager tidying up), without the close request WM_DELETE_WINDOW.
// Qt reports nothing of it: the widget stays "visible" and the program would run on
// without a window. While this watch lives, such a destruction closes the widget as a
// close request would, at once or when the running handlers have returned.
class DestroyedWindowWatch : public QAbstractNativeEventFilter {
 public:
  explicit DestroyedWindowWatch(QWidget* window);
  ~DestroyedWindowWatch() override;
  DestroyedWindowWatch(const DestroyedWindowWatch&) = delete;
  DestroyedWindowWatch& operator=(const DestroyedWindowWatch&) = delete;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  QPointer<QWidget> window_;
};
