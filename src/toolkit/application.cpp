#include "toolkit/application.h"

#include <QCoreApplication>

void ProcessMessages() {
  QCoreApplication::processEvents();
}
