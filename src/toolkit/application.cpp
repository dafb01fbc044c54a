#include "toolkit/application.h"

#include <QApplication>
#include <QCoreApplication>
#include <QtGlobal>

#include "toolkit/platform_failure.h"
#include "toolkit/teardown_limit.h"

void PrepareApplication() {
  // On X11 the shared-memory path waits for the server to take each image before
  // the next paint may write; for the small strips of an animation that wait costs
  // more than sending the pixels (docs/benchmarks.md gives both figures).
  qputenv("QT_XCB_NO_MITSHM", "1");
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
}

std::unique_ptr<QApplication> CreateApplication() {
  // Qt keeps references to both for the application's lifetime.
  static char programName[] = "nim-game";
  static char* arguments[] = {programName, nullptr};
  static int argumentCount = 1;
  std::unique_ptr<QApplication> application;
  {
    const PlatformFailureWatch watch;
    application = std::make_unique<QApplication>(argumentCount, arguments);
  }
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
  // Qt's Wayland platform asks the compositor for an activation token each time the
  // focus object changes (the compositor activated the window, or another), to have
  // the window activated that already is; before Qt 6.8 the token's object never
  // destroys its Wayland proxy, and every activation change leaks one. The window has
  // nothing that takes the focus: the platform's handler goes, on the application
  // object, nothing else.
  if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
    QObject::disconnect(application.get(), &QGuiApplication::focusObjectChanged, application.get(),
                        nullptr);
  }
#endif
  return application;
}

void EndApplication(std::unique_ptr<QApplication> application) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 3, 0)
  // Qt's Wayland connection reads from two threads of its own, and its destruction can
  // wait for ever: the main thread has prepared a read for the event thread and woken
  // it, the event thread sees the quit before it polls and ends without cancelling
  // that read, and the frame callbacks' thread then waits in wl_display_read_events
  // for a reader that is gone, while the destructor waits for that thread. It happens
  // on a loaded machine, a close in a few hundred; Qt 6.3 brought the two threads and
  // no release up to 6.8 cancels the read. The game has nothing left to do by then.
  if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
    const TeardownLimit limit(kTeardownLimit, [] { EndProcessNow(0); });
    application.reset();
    return;
  }
#endif
  application.reset();
}

void ProcessMessages() {
  QCoreApplication::processEvents();
}
