#include "toolkit/paint_box.h"

#include <cmath>

#include <QMouseEvent>

#include "toolkit/handler_guard.h"

TPaintBox::TPaintBox(QWidget* parent)
    : QWidget(parent),
      surface_(this, 0, 0, TColor::FromQColor(parent->palette().color(QPalette::Window))) {
  // Without this each repaint of the box also repaints the form under it.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
  surface_.SetRatioHandler([this] {
    if (onRatioChanged) {
      onRatioChanged();
    }
  });
}

void TPaintBox::SetBounds(int left, int top, int width, int height) {
  surface_.ShowWaiting();
  surface_.Resize(width, height);
  setGeometry(left, top, width, height);
}

void TPaintBox::paintEvent(QPaintEvent* event) {
  surface_.Paint(event, onPaint);
}

void TPaintBox::mousePressEvent(QMouseEvent* event) {
  TMouseButton button = mbLeft;
  switch (event->button()) {
    case Qt::LeftButton:
      button = mbLeft;
      break;
    case Qt::RightButton:
      button = mbRight;
      break;
    case Qt::MiddleButton:
      button = mbMiddle;
      break;
    default:
      event->ignore();
      return;
  }
  // Floor, not round: on a scaled screen a press in the last device pixel of a cell
  // still names that cell.
  const int x = static_cast<int>(std::floor(event->position().x()));
  const int y = static_cast<int>(std::floor(event->position().y()));
  if (onMouseDown) {
    RunHandler([&] { onMouseDown(button, x, y); });
  }
}
