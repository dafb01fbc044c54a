/*
 * Sets an environment variable unless it exists already, even with an empty value.
 */
#include "toolkit/xcb_shared_memory_wait.h"

#include <QByteArray>
#include <QtGlobal>

void AvoidSharedMemoryWaitOnX11() {
  if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) {
    qputenv("QT_XCB_NO_MITSHM", QByteArrayLiteral("1"));
  }
}
