// Qt's own floor for bench/run's start-up figure: the application made as the game
// makes it, and one bare window of the game's size that paints itself black, shown
// at once. No clock, no controls, no images, no fonts.

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include "toolkit/application.h"

namespace {

class TBareWindow : public QWidget {
 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter(this).fillRect(event->rect(), Qt::black);
  }
};

}  // namespace

int main() {
  PrepareApplication();
  const auto application = CreateApplication();
  TBareWindow window;
  window.setWindowTitle(QStringLiteral("bare window"));
  window.setFixedSize(835, 268);
  window.show();
  return application->exec();
}
