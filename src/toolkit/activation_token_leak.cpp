#include "toolkit/activation_token_leak.h"

#include <QGuiApplication>
#include <QLibraryInfo>
#include <QVersionNumber>

void StopActivationTokenLeak(QGuiApplication& application) {
  // The Qt that runs: a binary built against 6.4 may meet 6.8, which needs none of it.
  if (QLibraryInfo::version() >= QVersionNumber(6, 8, 0) ||
      !QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
    return;
  }
  QObject::disconnect(&application, &QGuiApplication::focusObjectChanged, &application, nullptr);
}
