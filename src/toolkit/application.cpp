#include "toolkit/application.h"

#include <QApplication>
#include <QCoreApplication>

void PrepareApplication() {
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
}

std::unique_ptr<QApplication> CreateApplication() {
  // Qt keeps references to both for the application's lifetime.
  static char programName[] = "nim-game";
  static char* arguments[] = {programName, nullptr};
  static int argumentCount = 1;
  return std::make_unique<QApplication>(argumentCount, arguments);
}

void ProcessMessages() {
  QCoreApplication::processEvents();
}
