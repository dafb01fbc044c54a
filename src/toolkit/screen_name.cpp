/*
 * Builds a screen's label from its name, or else from a search of the application's screen list.
 */
#include "toolkit/screen_name.h"

#include <QGuiApplication>
#include <QList>
#include <QScreen>

QString NamedScreen(const QScreen* screen) {
  if (!screen->name().isEmpty()) {
    return QStringLiteral("screen \"%1\"").arg(screen->name());
  }
  const QList<QScreen*> screens = QGuiApplication::screens();
  // Counts from 1; a screen missing from a list of two gives 3.
  qsizetype place = 1;
  while (place <= screens.size() && screens[place - 1] != screen) {
    ++place;
  }
  return QStringLiteral("screen %1").arg(place);
}
