/*
 * Prepares the process for Qt, builds the application object and dispatches its events; the
 * preparation has to run first, because Qt takes it up during construction.
 */
#include "toolkit/application.h"

#include <QApplication>
#include <QCoreApplication>

#include "toolkit/activation_token_leak.h"
#include "toolkit/platform_failure.h"
#include "toolkit/utf8_locale.h"
#include "toolkit/xcb_shared_memory_wait.h"

void PrepareApplication() {
  UseUtf8LocaleWhereNone();
  AvoidSharedMemoryWaitOnX11();
  // A screen factor of 1.25 becomes 1, and 1.5 becomes 2.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
}

std::unique_ptr<QApplication> CreateApplication() {
  // Qt keeps references to both for the application's lifetime.
  static char programName[] = "nim-game";
  static char* arguments[] = {programName, nullptr};
  static int argumentCount = 1;
  std::unique_ptr<QApplication> application;
  {
    // The inner block ends the watch as soon as the constructor returns, so it covers nothing
    // later.
    const PlatformFailureWatch watch;
    application = std::make_unique<QApplication>(argumentCount, arguments);
  }
  StopActivationTokenLeak(*application);
  return application;
}

void ProcessMessages() {
  QCoreApplication::processEvents();
}
