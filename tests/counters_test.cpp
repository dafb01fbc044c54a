#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>

#include "clock/counters.h"

namespace {

using Clock = std::chrono::steady_clock;

// The system's tick counter may advance in steps: Windows' default timer period
// is 15.6 ms.
constexpr std::int64_t kTickStepMs = 16;

std::int64_t Ms(Clock::duration duration) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(duration).count();
}

// Real intervals measured around the readings bracket what the counter may show, so
// a loaded machine stretches the wait but never fails the test.
TEST(Counters, TheTickCountAdvancesWithRealTimeInMilliseconds) {
  const Clock::time_point outerStart = Clock::now();
  const std::uint32_t before = SystemTickCount();
  const Clock::time_point innerStart = Clock::now();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const Clock::time_point innerEnd = Clock::now();
  const std::uint32_t after = SystemTickCount();
  const Clock::time_point outerEnd = Clock::now();

  const auto ticks = static_cast<std::int64_t>(static_cast<std::uint32_t>(after - before));
  EXPECT_GE(ticks, Ms(innerEnd - innerStart) - kTickStepMs);
  EXPECT_LE(ticks, Ms(outerEnd - outerStart) + kTickStepMs);
}

// The calibration measures the counter's rate; a counter that goes back, stands still
// or counts as coarsely as the tick counter would leave it nothing to measure.
TEST(Counters, TheHardwareCounterNeverGoesBackAndCountsAtLeastAMillionTimesASecond) {
  const std::int64_t first = HardwareCounter();
  std::int64_t last = first;
  for (int reading = 0; reading < 10'000; ++reading) {
    const std::int64_t next = HardwareCounter();
    ASSERT_GE(next, last) << "reading " << reading;
    last = next;
  }
  const std::int64_t atStart = HardwareCounter();
  const Clock::time_point innerStart = Clock::now();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const Clock::time_point innerEnd = Clock::now();
  const std::int64_t atEnd = HardwareCounter();
  // Every millisecond that surely passed between the readings, counted 1000 times.
  EXPECT_GE(atEnd - atStart, Ms(innerEnd - innerStart) * 1000);
  EXPECT_GT(atEnd, atStart);
}

TEST(Counters, TheSteadyCounterCountsNanoseconds) {
  const Clock::time_point outerStart = Clock::now();
  const std::int64_t before = SteadyNanoseconds();
  const Clock::time_point innerStart = Clock::now();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const Clock::time_point innerEnd = Clock::now();
  const std::int64_t after = SteadyNanoseconds();
  const Clock::time_point outerEnd = Clock::now();

  EXPECT_GE(after - before, std::chrono::nanoseconds(innerEnd - innerStart).count());
  EXPECT_LE(after - before, std::chrono::nanoseconds(outerEnd - outerStart).count());
}

}  // namespace
