#include <benchmark/benchmark.h>

#include "clock/clock_unit.h"

namespace {

// Calibrates against the real counters once per run (half a second), as the program does.
void CalibrateOnce() {
  [[maybe_unused]] static const bool calibrated = (CalibrateClock(), true);
}

// One look at the clock, which Pause repeats between its passes of message processing.
void BM_ElapsedMs(benchmark::State& state) {
  CalibrateOnce();
  StartTiming();
  for (auto _ : state) {
    benchmark::DoNotOptimize(ElapsedMs());
  }
  state.counters["ticksPerMs"] = ticksPerMs;
}
BENCHMARK(BM_ElapsedMs);

void BM_ReadTSC(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(ReadTSC());
  }
}
BENCHMARK(BM_ReadTSC);

}  // namespace
