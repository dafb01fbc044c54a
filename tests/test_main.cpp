#include <gtest/gtest.h>

#include <QApplication>

#include "toolkit/application.h"

// One application object for the whole run, set up as the program sets up its own, on
// the headless platform unless the environment asks for another.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  testing::InitGoogleTest(&argc, argv);
  PrepareApplication();
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
