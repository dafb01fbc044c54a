#include "toolkit/form.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QStyle>

#include "toolkit/frame_callback_race.h"
#include "toolkit/handler_guard.h"

namespace {

TColor ButtonFace() {
  return TColor::FromQColor(QApplication::palette().color(QPalette::Button));
}

}  // namespace

TForm::TForm(int clientWidth, int clientHeight)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      color_(ButtonFace()),
      surface_(this, clientWidth, clientHeight, color_) {
  setFixedSize(clientWidth, clientHeight);
  QPalette background = palette();
  background.setColor(QPalette::Window, color_.ToQColor());
  setPalette(background);
  setFocusPolicy(Qt::NoFocus);
}

void TForm::ShowCentred() {
  const QScreen* current = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
  if (current != nullptr) {
    const QRect available = current->availableGeometry();
    const QRect centred = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), available);
    if (centred.left() >= available.left() && centred.top() >= available.top()) {
      setGeometry(centred);
    } else {
      // Larger than the screen: the top-left corner goes on it, so that the title bar
      // with its buttons and the left edge can be seen. A move before the first show
      // places the frame, not only the client area.
      move(std::max(centred.left(), available.left()), std::max(centred.top(), available.top()));
    }
  }
  show();
}

void TForm::paintEvent(QPaintEvent* event) {
  surface_.Paint(event, onPaint);
}

void TForm::closeEvent(QCloseEvent* event) {
  if (HandlerDepth() > 0) {
    event->ignore();
    CloseWhenHandlersDone(this);
    return;
  }
  if (HideAtQuietFrame(this, [this] { close(); })) {
    event->ignore();
    return;
  }
  event->accept();
}

void TForm::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // GNOME Shell carries a maximise out by moving the window to the corner, at its own
  // size, and Qt's title bar then offers to restore it; this puts it back. Weston
  // ends the connection before the program hears of it (docs/window-frame.md).
  if (event->type() == QEvent::WindowStateChange && windowState().testFlag(Qt::WindowMaximized)) {
    setWindowState(windowState() & ~Qt::WindowMaximized);
  }
}
