#include <benchmark/benchmark.h>

#include <QApplication>

#include <chrono>
#include <cstdint>

#include "clock/clock_unit.h"
#include "toolkit/application.h"

namespace {

// The real calibrated clock, and an application for the message processing that every
// pass of Pause runs; another benchmark of this run may have made the application. It
// is never destroyed: among the static destructors, Qt's own globals may already be gone.
void PrepareRealPause() {
  [[maybe_unused]] static const bool calibrated = (CalibrateClock(), true);
  if (QCoreApplication::instance() == nullptr) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")) {
      qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    PrepareApplication();
    [[maybe_unused]] static const QApplication* const application = CreateApplication().release();
  }
}

// How long Pause(ms) really lasts by the steady clock: the time column is the length,
// `ratio` that length over the request.
void BM_Pause(benchmark::State& state) {
  PrepareRealPause();
  const auto ms = static_cast<std::uint32_t>(state.range(0));
  std::chrono::steady_clock::duration paused{};
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    Pause(ms);
    paused += std::chrono::steady_clock::now() - start;
  }
  const double averageMs = std::chrono::duration<double, std::milli>(paused).count() /
                           static_cast<double>(state.iterations());
  state.counters["requested_ms"] = ms;
  state.counters["ratio"] = averageMs / ms;
}
BENCHMARK(BM_Pause)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Pause)->Arg(500)->Iterations(4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
