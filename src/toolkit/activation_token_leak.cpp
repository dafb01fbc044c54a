#include "toolkit/activation_token_leak.h"

#include <QGuiApplication>

#include "toolkit/running_platform.h"

void StopActivationTokenLeak(QGuiApplication& application) {
  // The Qt that runs: a binary built against 6.4 may meet 6.8, which needs none of it.
  if (!QtOlderThan(6, 8, 0) || !OnWayland()) {
    return;
  }
  QObject::disconnect(&application, &QGuiApplication::focusObjectChanged, &application, nullptr);
}
