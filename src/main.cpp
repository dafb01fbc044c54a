#include <cstdio>
#include <utility>

#include <QApplication>

#include "Unit1.h"
#include "clock/clock_unit.h"
#include "toolkit/application.h"
#include "toolkit/screen_depth.h"
#include "toolkit/screen_scale.h"
#include "toolkit/teardown_stall.h"

int main() {
  PrepareApplication();
  // The window toolkit first: without a display it ends the program here, at once, with
  // status 1.
  auto application = CreateApplication();
  // The scale first, and the depth only where the scale can be drawn at: the depth
  // check paints, which a scale no window can have makes fail.
  for (QString (*check)() : {ScreenScaleProblem, ScreenDepthProblem}) {
    if (const QString problem = check(); !problem.isEmpty()) {
      std::fprintf(stderr, "nim-game: %s\n", qPrintable(problem));
      return 2;
    }
  }
  // A Wayland compositor finds the window's name and icon by its app id: the desktop entry's.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.nimgame.NimGame"));
  // Before anything is shown: the calibration holds start-up for about half a second.
  CalibrateClock();
  {
    TForm1 window;  // sets Form1 and runs FormCreate
    window.ShowCentred();
    EndOnUnplayableScreen(&window);
    application->exec();
  }  // FormDestroy
  DestroyApplicationWithinLimit(std::move(application));
  return 0;
}
