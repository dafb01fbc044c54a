#include "toolkit/screen_scale.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <QGuiApplication>
#include <QList>
#include <QLocale>
#include <QScreen>
#include <QStringList>
#include <QWidget>
#include <QWindow>

#include "toolkit/process_end.h"
#include "toolkit/screen_name.h"

#if defined(NIM_LINKS_XCB)
#include <xcb/xcb.h>
#endif

namespace {

constexpr double standardDpi = 96;

bool InRange(double value, double low, double high) {
  // NaN fails both comparisons.
  return value >= low && value <= high;
}

// As the value was found: 8.000001, not the six digits of %g that make it 8.
QString AsFound(double value) {
  return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// The value of the X resource Xft.dpi that Qt's X11 platform reads the fonts'
// resolution and the screens' scale from; empty off X11 or where it is not set.
QString XftDpi() {
#if defined(NIM_LINKS_XCB)
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || x11->connection() == nullptr) {
    return {};
  }
  xcb_connection_t* connection = x11->connection();
  const xcb_screen_t* root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  if (root == nullptr) {
    return {};
  }
  const xcb_get_property_cookie_t cookie = xcb_get_property(
      connection, 0, root->root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0, 1 << 16);
  xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
  if (reply == nullptr) {
    return {};
  }
  const QByteArray resources(static_cast<const char*>(xcb_get_property_value(reply)),
                             xcb_get_property_value_length(reply));
  std::free(reply);
  const QList<QByteArray> lines = resources.split('\n');
  for (const QByteArray& line : lines) {
    if (line.startsWith("Xft.dpi:")) {
      return QString::fromLatin1(line.mid(8).trimmed());
    }
  }
#endif
  return {};
}

ScaleSources CurrentSources() {
  return {qEnvironmentVariable("QT_SCALE_FACTOR"), qEnvironmentVariable("QT_SCREEN_SCALE_FACTORS"),
          qEnvironmentVariable("QT_FONT_DPI"), XftDpi()};
}

// "check A, B and C" for the settings that are set, each with its value; where none
// is, the scale or the fonts can only come from the desktop.
QString Advice(const QStringList& set, const QString& otherwise) {
  if (set.isEmpty()) {
    return QStringLiteral("check ") + otherwise;
  }
  QString list = set.first();
  for (qsizetype i = 1; i < set.size(); ++i) {
    list += (i + 1 == set.size() ? QStringLiteral(" and ") : QStringLiteral(", ")) + set[i];
  }
  return QStringLiteral("check ") + list;
}

QString XftDpiName(const ScaleSources& sources) {
  return QStringLiteral("Xft.dpi (%1, X resources: xrdb -query)").arg(sources.xftDpi);
}

}  // namespace

QString RatioProblemLine(const QString& screen, double ratio, const ScaleSources& sources) {
  QStringList set;
  if (!sources.scaleFactor.isEmpty()) {
    set.append(QStringLiteral("QT_SCALE_FACTOR (%1)").arg(sources.scaleFactor));
  }
  if (!sources.screenScaleFactors.isEmpty()) {
    set.append(QStringLiteral("QT_SCREEN_SCALE_FACTORS (%1)").arg(sources.screenScaleFactors));
  }
  // Qt derives a screen's scale from its logical resolution, which QT_FONT_DPI and
  // Xft.dpi set: 5000 dpi is a scale of 52.
  if (!sources.fontDpi.isEmpty()) {
    set.append(QStringLiteral("QT_FONT_DPI (%1)").arg(sources.fontDpi));
  }
  if (!sources.xftDpi.isEmpty()) {
    set.append(XftDpiName(sources));
  }
  return QStringLiteral("%1 has a scale of %2, outside %3 to %4: %5")
      .arg(screen, AsFound(ratio), AsFound(MinScreenRatio), AsFound(MaxScreenRatio),
           Advice(set, QStringLiteral("the desktop's scale for that screen")));
}

QString FontDpiProblemLine(const QString& screen, double dpi, const ScaleSources& sources) {
  QStringList set;
  if (!sources.fontDpi.isEmpty()) {
    set.append(QStringLiteral("QT_FONT_DPI (%1)").arg(sources.fontDpi));
  }
  if (!sources.xftDpi.isEmpty()) {
    set.append(XftDpiName(sources));
  }
  if (!sources.scaleFactor.isEmpty()) {
    set.append(QStringLiteral("QT_SCALE_FACTOR (%1)").arg(sources.scaleFactor));
  }
  return QStringLiteral("%1 has a font resolution of %2 dpi, outside %3 to %4: %5")
      .arg(screen, AsFound(dpi), AsFound(MinScreenRatio * standardDpi),
           AsFound(MaxScreenRatio * standardDpi),
           Advice(set, QStringLiteral("the desktop's font settings for that screen")));
}

QString ScreenScaleProblemOf(const QScreen* screen) {
  const double ratio = screen->devicePixelRatio();
  if (!InRange(ratio, MinScreenRatio, MaxScreenRatio)) {
    return RatioProblemLine(NamedScreen(screen), ratio, CurrentSources());
  }
  const double dpi = screen->logicalDotsPerInch();
  if (!InRange(dpi, MinScreenRatio * standardDpi, MaxScreenRatio * standardDpi)) {
    return FontDpiProblemLine(NamedScreen(screen), dpi, CurrentSources());
  }
  return {};
}

QString ScreenScaleProblem() {
  const QList<QScreen*> screens = QGuiApplication::screens();
  for (const QScreen* screen : screens) {
    if (QString problem = ScreenScaleProblemOf(screen); !problem.isEmpty()) {
      return problem;
    }
  }
  return {};
}

namespace {

void EndIfUnplayable(const QScreen* screen) {
  if (screen == nullptr) {
    return;
  }
  if (const QString problem = ScreenScaleProblemOf(screen); !problem.isEmpty()) {
    std::fprintf(stderr, "nim-game: %s\n", qPrintable(problem));
    // Mid-session, with the window where it cannot be drawn: no teardown, no leak check.
    EndProcessNow(2, false);
  }
}

void WatchScreen(QScreen* screen) {
  const auto check = [screen] { EndIfUnplayable(screen); };
  QObject::connect(screen, &QScreen::geometryChanged, screen, check);
  QObject::connect(screen, &QScreen::logicalDotsPerInchChanged, screen, check);
  QObject::connect(screen, &QScreen::physicalDotsPerInchChanged, screen, check);
}

}  // namespace

void EndOnUnplayableScreen(QWidget* widget) {
  // Qt's Wayland platform makes a window's buffers for the screen it enters at once,
  // before anything reaches the game, and at scale 100 the compositor cuts the
  // program off for the size of the buffer: a screen is refused when it comes or
  // changes, as at the start, before the window can be moved there.
  const QList<QScreen*> screens = QGuiApplication::screens();
  for (QScreen* screen : screens) {
    WatchScreen(screen);
  }
  QObject::connect(qGuiApp, &QGuiApplication::screenAdded, qGuiApp, [](QScreen* screen) {
    WatchScreen(screen);
    EndIfUnplayable(screen);
  });
  // Where the window meets a screen first, before its own signals.
  if (QWindow* window = widget->window()->windowHandle()) {
    QObject::connect(window, &QWindow::screenChanged, window, EndIfUnplayable);
  }
}
