/*
 * Asks Qt anew on each call; versions compare number by number, so 6.10.0 is not older than 6.9.0.
 */
#include "toolkit/running_platform.h"

#include <QGuiApplication>
#include <QLibraryInfo>
#include <QVersionNumber>

QString PlatformName() {
  return QGuiApplication::platformName();
}

bool OnWayland() {
  return PlatformName().startsWith(QLatin1String("wayland"));
}

bool QtOlderThan(int major, int minor, int patch) {
  return QLibraryInfo::version() < QVersionNumber(major, minor, patch);
}
