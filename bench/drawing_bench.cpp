#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QList>
#include <QPoint>
#include <QScreen>
#include <QWindow>

#include <chrono>
#include <cstdint>

#include "Unit1.h"
#include "clock/clock_unit.h"
#include "game/board.h"
#include "support/frame_pacer_probe.h"
#include "toolkit/application.h"
#include "toolkit/running_platform.h"
#include "view/board_image.h"
#include "view/piece_moves.h"

// The drawing of the move animation on whatever platform Qt is given:
//   QT_QPA_PLATFORM=offscreen nim_bench --benchmark_filter=Slide
//   QT_QPA_PLATFORM=xcb DISPLAY=:99 nim_bench --benchmark_filter=Slide
//   QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wayland-1 nim_bench --benchmark_filter=Slide

namespace {

// The application and the shown window, made once for the run like the program
// makes them. Both are left to the end of the process: destroyed from a static
// destructor, after Qt's own statics, they would crash.
TForm1& Window() {
  static TForm1* window = nullptr;
  if (window != nullptr) {
    return *window;
  }
  CalibrateClock();
  if (QCoreApplication::instance() == nullptr) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")) {
      qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    PrepareApplication();
    [[maybe_unused]] static const QApplication* const application = CreateApplication().release();
  }
  window = new TForm1;
  window->ShowCentred();
  QElapsedTimer waited;
  waited.start();
  while (!(window->windowHandle() && window->windowHandle()->isExposed()) &&
         waited.elapsed() < 5000) {
    ProcessMessages();
  }
  for (int round = 0; round < 20; ++round) {
    ProcessMessages();
  }
  return *window;
}

// A position with one piece, the player's, in row 1.
void LoneTile(std::uint8_t col) {
  ClearBoard();
  SetPiece(pcPlayer, 1, col);
  DrawBoard();
}

void Label(benchmark::State& state) {
  state.SetLabel(PlatformName().toStdString());
}

// The bitmap work of one step: blank tile, grid lines, the piece one pixel on; the
// piece runs to and fro over the row.
void StepInBoardImage(std::uint16_t& x, int& direction) {
  RedrawStrip(x, 0);
  x = static_cast<std::uint16_t>(x + direction);
  boardbmp->Canvas().Draw(x, 0, *tiles.at(pcPlayer));
  direction = x == 440 ? -1 : x == 0 ? 1 : direction;
}

void BM_StepInBoardImage(benchmark::State& state) {
  Window();
  LoneTile(1);
  std::uint16_t x = 0;
  int direction = 1;
  for (auto _ : state) {
    StepInBoardImage(x, direction);
  }
  Label(state);
}
BENCHMARK(BM_StepInBoardImage);

// The 42 x 40 copy onto the paint box, shown on screen before it returns; on Wayland
// gathered for the compositor's next frame (BM_FrameCommit).
void BM_StripToScreen(benchmark::State& state) {
  TForm1& window = Window();
  LoneTile(1);
  int x = 0;
  for (auto _ : state) {
    const TRect strip{x - 1, 0, x + 41, 40};
    window.PaintBox1->Canvas().CopyRect(strip, boardbmp->Canvas(), strip);
    x = x == 440 ? 0 : x + 1;
  }
  Label(state);
}
BENCHMARK(BM_StripToScreen);

// One whole step of a slide without its pause: what delays the next pause. On Wayland
// the copy only gathers the strip for the compositor's next frame (BM_FrameCommit).
void BM_AnimationStep(benchmark::State& state) {
  TForm1& window = Window();
  LoneTile(1);
  std::uint16_t x = 0;
  int direction = 1;
  for (auto _ : state) {
    StepInBoardImage(x, direction);
    const TRect strip{x - 1, 0, x + 41, 40};
    window.PaintBox1->Canvas().CopyRect(strip, boardbmp->Canvas(), strip);
  }
  Label(state);
}
BENCHMARK(BM_AnimationStep);

// The same step after the window moved to the second screen of the offscreen
// platform's configuration (QT_QPA_PLATFORM=offscreen:configfile=FILE), of another
// ratio: it should cost what it costs on a window started there.
void BM_AnimationStepOnSecondScreen(benchmark::State& state) {
  TForm1& window = Window();
  const QList<QScreen*> screens = QGuiApplication::screens();
  if (screens.size() < 2) {
    state.SkipWithError("needs a second screen");
    return;
  }
  const QPoint home = window.pos();
  window.move(screens.at(1)->geometry().topLeft() + QPoint(50, 50));
  ProcessMessages();
  BM_AnimationStep(state);
  window.move(home);
  ProcessMessages();
}
BENCHMARK(BM_AnimationStepOnSecondScreen);

// Wayland: the pass of the message loop in which the compositor's next frame comes
// and the strips drawn since the one before are committed, six steps' worth, as many
// as 3 ms steps fit into a frame at 60 Hz. Once per frame, inside a pause of the
// slide. Other platforms show each strip in its own step (BM_AnimationStep).
void BM_FrameCommit(benchmark::State& state) {
  TForm1& window = Window();
  if (!OnWayland()) {
    state.SkipWithError("only on Wayland");
    return;
  }
  LoneTile(1);
  std::uint16_t x = 0;
  int direction = 1;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    for (int step = 0; step < 6; ++step) {
      StepInBoardImage(x, direction);
      const TRect strip{x - 1, 0, x + 41, 40};
      window.PaintBox1->Canvas().CopyRect(strip, boardbmp->Canvas(), strip);
    }
    // Waits for the frame as a pause does, timing the pass in which it comes.
    double seconds = 0;
    const auto deadline = Clock::now() + std::chrono::seconds(1);
    while (WaitingForFrame(&window) && Clock::now() < deadline) {
      const auto start = Clock::now();
      ProcessMessages();
      if (!WaitingForFrame(&window)) {
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
      }
    }
    if (WaitingForFrame(&window)) {
      state.SkipWithError("no frame from the compositor within 1 s");
      return;
    }
    state.SetIterationTime(seconds);
  }
  Label(state);
}
BENCHMARK(BM_FrameCommit)->UseManualTime()->Iterations(200);

// A slide over eleven columns with its real 3 ms pauses: 440 steps, ideally 1320 ms.
void BM_SlideElevenColumns(benchmark::State& state) {
  Window();
  double seconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    LoneTile(1);
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    MovePiece(pcPlayer, 1, 12);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  constexpr double idealSeconds = 440 * 0.003;
  const double average = seconds / static_cast<double>(state.iterations());
  state.counters["ideal_ms"] = idealSeconds * 1000;
  state.counters["over_ideal_pct"] = (average - idealSeconds) / idealSeconds * 100;
  Label(state);
}
BENCHMARK(BM_SlideElevenColumns)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
