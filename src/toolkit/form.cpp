#include "toolkit/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QStyle>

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
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(),
                                    current->availableGeometry()));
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
  event->accept();
}
