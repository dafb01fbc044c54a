#include "toolkit/screen_depth.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include "toolkit/screen_name.h"

namespace {

void Silent(QtMsgType /*type*/, const QMessageLogContext& /*context*/, const QString& /*text*/) {}

// Paints one pixel into a window's image as the game's window would, on `screen`,
// and reads it back. The window is made but never shown. Qt's warnings of a painter
// that cannot begin are the answer here, not news for the player.
bool DrawsOn(QScreen* screen) {
  const QtMessageHandler previous = qInstallMessageHandler(Silent);
  QWindow window(screen);
  window.setSurfaceType(QSurface::RasterSurface);
  window.resize(4, 4);
  window.create();
  QBackingStore store(&window);
  store.resize(QSize(4, 4));
  const QRect all(0, 0, 4, 4);
  store.beginPaint(all);
  QPaintDevice* device = store.paintDevice();
  bool drawn = false;
  if (device != nullptr && device->paintEngine() != nullptr) {
    QPainter painter;
    if (painter.begin(device)) {
      painter.fillRect(all, QColor(255, 0, 0));
      painter.end();
      const auto* image = dynamic_cast<QImage*>(device);
      drawn = image == nullptr || image->pixelColor(0, 0).red() > 200;
    }
  }
  store.endPaint();
  qInstallMessageHandler(previous);
  return drawn;
}

}  // namespace

QString ScreenDepthProblem() {
  const QString advice = QStringLiteral(
      "the game draws at 15, 16, 24 or 30 bits a pixel: start the display with one of those");
  const QList<QScreen*> screens = QGuiApplication::screens();
  for (QScreen* screen : screens) {
    const int depth = screen->depth();
    if (depth < MinScreenDepth || !DrawsOn(screen)) {
      return QStringLiteral("%1 has a colour depth of %2 bits, which the game cannot draw at: %3")
          .arg(NamedScreen(screen))
          .arg(depth)
          .arg(advice);
    }
  }
  return {};
}
