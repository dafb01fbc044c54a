#include "toolkit/application.h"

#include <QApplication>
#include <QCoreApplication>

void PrepareApplication() {
  // On X11 the shared-memory path waits for the server to take each image before
  // the next paint may write; for the small strips of an animation that wait costs
  // more than sending the pixels (the README's benchmark notes give both figures).
  qputenv("QT_XCB_NO_MITSHM", "1");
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
