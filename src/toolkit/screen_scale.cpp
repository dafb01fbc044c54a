#include "toolkit/screen_scale.h"

#include <cmath>

#include <QGuiApplication>
#include <QList>
#include <QScreen>

namespace {

constexpr double standardDpi = 96;

bool InRange(double value, double low, double high) {
  // NaN fails both comparisons.
  return value >= low && value <= high;
}

}  // namespace

QString ScreenScaleProblem() {
  const QString advice =
      QStringLiteral("check QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS and QT_FONT_DPI");
  const QList<QScreen*> screens = QGuiApplication::screens();
  for (const QScreen* screen : screens) {
    const double ratio = screen->devicePixelRatio();
    if (!InRange(ratio, MinScreenRatio, MaxScreenRatio)) {
      return QStringLiteral("screen \"%1\" has a scale of %2, outside %3 to %4: %5")
          .arg(screen->name())
          .arg(ratio)
          .arg(MinScreenRatio)
          .arg(MaxScreenRatio)
          .arg(advice);
    }
    const double dpi = screen->logicalDotsPerInch();
    if (!InRange(dpi, MinScreenRatio * standardDpi, MaxScreenRatio * standardDpi)) {
      return QStringLiteral("screen \"%1\" has a font resolution of %2 dpi, outside %3 to %4: %5")
          .arg(screen->name())
          .arg(dpi)
          .arg(MinScreenRatio * standardDpi)
          .arg(MaxScreenRatio * standardDpi)
          .arg(advice);
    }
  }
  return {};
}
