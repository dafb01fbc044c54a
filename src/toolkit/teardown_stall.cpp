#include "toolkit/teardown_stall.h"

#include <QApplication>
#include <QGuiApplication>

#include "toolkit/teardown_limit.h"

void DestroyApplicationWithinLimit(std::unique_ptr<QApplication> application) {
  if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
    const TeardownLimit limit(kTeardownLimit, [] { EndProcessNow(0); });
    application.reset();
    return;
  }
  application.reset();
}
