#include "toolkit/form.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWindow>

#include "toolkit/frame_callback_race.h"
#include "toolkit/handler_guard.h"
#include "toolkit/maximise_room.h"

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
      surface_(this, clientWidth, clientHeight, color_),
      fixedSize_(clientWidth, clientHeight) {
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
  if (!paintedOnce_) {
    // After the first paint is committed: Qt's decoration is known by then, and a
    // compositor that reads the hints once, when the window is first shown, has read
    // them fixed.
    paintedOnce_ = true;
    QTimer::singleShot(0, this, [this] {
      if (QWindow* window = windowHandle(); window != nullptr && FixedSizeBreaksMaximise(*window)) {
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
      }
    });
  }
  if (unmaximiseAfterPaint_) {
    // Once this paint is committed: asked again, after the commit of the maximised
    // size, the compositor has a state to leave. Qt sends the request only while the
    // compositor's last word is still "maximised".
    unmaximiseAfterPaint_ = false;
    QTimer::singleShot(0, this, [this] {
      if (QWindow* window = windowHandle()) {
        window->setWindowStates(window->windowStates() & ~Qt::WindowMaximized);
      }
    });
  }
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
  // GNOME Shell carries a maximise out by moving the window to the corner at its own
  // size, and Qt's title bar then offers to restore it: this puts it back. Weston 14
  // gives Qt 6.8 the output's size, which Qt takes, and ignores a request to leave
  // the state that comes before the maximised size is committed: the request is made
  // again after the next paint. What each desktop and release does:
  // docs/window-frame.md.
  if (event->type() == QEvent::WindowStateChange && windowState().testFlag(Qt::WindowMaximized)) {
    maximisedByCompositor_ = true;
    setWindowState(windowState() & ~Qt::WindowMaximized);
    unmaximiseAfterPaint_ = true;
  }
}

void TForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (size() == fixedSize_) {
    maximisedByCompositor_ = false;
  } else if (maximumSize() != fixedSize_ && !maximisedByCompositor_) {
    // The hints leave the size free (paintEvent): a resize the user asks of the
    // compositor. The maximised size is kept until the compositor takes the state
    // back: a commit at another size would end the connection. Where the hints fix
    // the size, only a maximise changes it, and Qt 6.11 gives the window the
    // maximised size before it tells of the state.
    resize(fixedSize_);
  }
}
