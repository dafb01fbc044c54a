#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include <QCoreApplication>

#include "clock/clock_unit.h"

namespace {

std::int64_t SteadyNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// A wait that would never end fails the test instead of hanging it.
void FailIfEndless(bool endless) {
  if (endless) {
    throw std::runtime_error("the wait does not end");
  }
}

// Fake real time in microseconds. The fake time-stamp counter runs at 1000 ticks per
// millisecond; the fake tick counter advances in steps of `tickStep` ms, starting at
// `tickBase`, and every reading of it lets `usPerTickRead` pass. The first reading at
// or after `stallAtUs` comes `stallUs` late, as from a process that was stopped.
struct FakeTime {
  std::int64_t us = 0;
  std::uint32_t tickBase = 0;
  std::uint32_t tickStep = 1;
  std::int64_t usPerTickRead = 100;
  std::int64_t stallAtUs = -1;
  std::int64_t stallUs = 0;

  std::uint32_t Tick() {
    us += usPerTickRead;
    if (stallAtUs >= 0 && us >= stallAtUs) {
      us += stallUs;
      stallAtUs = -1;
    }
    FailIfEndless(us > 10'000'000);
    const auto ms = static_cast<std::uint32_t>(us / 1000);
    return tickBase + ms / tickStep * tickStep;
  }
};

class ClockTest : public testing::Test {
 protected:
  void SetUp() override {
    clock_seams::SetTickCounter([this] { return time.Tick(); });
    clock_seams::SetTimeStampCounter([this] { return time.us; });
  }
  void TearDown() override { clock_seams::Reset(); }

  // A pump that lets `usPerPass` of fake time pass and counts its passes.
  void PumpAdvancing(std::int64_t usPerPass) {
    clock_seams::SetMessagePump([this, usPerPass] {
      FailIfEndless(++passes > 1'000'000);
      time.us += usPerPass;
    });
  }

  FakeTime time;
  int passes = 0;
};

struct CalibrationCase {
  std::uint32_t tickStep;
  std::uint32_t tickBase;
  std::int64_t expectedMark;  // fake counter = microseconds of fake time
  std::int64_t expectedNow;
  float expectedRate;
};

void PrintTo(const CalibrationCase& c, std::ostream* out) {
  *out << "ticks of " << c.tickStep << " ms from " << c.tickBase;
}

class CalibrationTest : public ClockTest, public testing::WithParamInterface<CalibrationCase> {};

// The interval runs from the first change of the tick counter to the first reading at or
// beyond t0 + 500, yet is taken as 500 ms: 499, 490 and 496 ms for steps of 1, 10 and 16.
TEST_P(CalibrationTest, MeasuresFromFirstTickChangeToTargetCountedFromT0) {
  const CalibrationCase& c = GetParam();
  time.tickStep = c.tickStep;
  time.tickBase = c.tickBase;

  CalibrateClock();

  EXPECT_EQ(tscMark, c.expectedMark);
  EXPECT_EQ(tscNow, c.expectedNow);
  EXPECT_EQ(ticksPerMs, c.expectedRate);
  // The clock runs fast by 500 / interval: the interval itself reads as 500 ms.
  StartTiming();
  time.us += c.expectedNow - c.expectedMark;
  EXPECT_EQ(ElapsedMs(), 500.0f);
}

INSTANTIATE_TEST_SUITE_P(TickSteps, CalibrationTest,
                         testing::Values(CalibrationCase{1, 1000, 1000, 500'000, 998.0f},
                                         CalibrationCase{10, 1000, 10'000, 500'000, 980.0f},
                                         CalibrationCase{16, 1000, 16'000, 512'000, 992.0f},
                                         // The counter wraps between t0 and the first change ...
                                         CalibrationCase{1, 0xFFFF'FFFF, 1000, 500'000, 998.0f},
                                         // ... and during the wait for the target.
                                         CalibrationCase{10, 0xFFFF'FF00, 10'000, 500'000,
                                                         980.0f}));

struct StallCase {
  const char* where;
  std::int64_t atUs;  // the first tick reading at or after this comes late
};

void PrintTo(const StallCase& c, std::ostream* out) {
  *out << c.where;
}

class CalibrationStallTest : public ClockTest,
                             public testing::WithParamInterface<std::tuple<StallCase, int>> {};

// A stall during the calibration, before its first tick change, right after its mark, in
// the middle or just before the target, leaves the clock within 1 % of real time: the
// rate comes from the interval the tick counter says passed, not from a nominal 500 ms.
TEST_P(CalibrationStallTest, ClockKeepsRealTime) {
  const auto& [stall, seconds] = GetParam();
  time.stallAtUs = stall.atUs;
  time.stallUs = std::int64_t{seconds} * 1'000'000;

  CalibrateClock();

  StartTiming();
  time.us += 1'000'000;
  EXPECT_NEAR(ElapsedMs(), 1000.0f, 10.0f);
  PumpAdvancing(10);
  const std::int64_t start = time.us;
  Pause(500);
  EXPECT_NEAR(static_cast<double>(time.us - start), 500'000.0, 5'000.0);
}

// Readings come every 100 us; the first change of the 1 ms counter is read at 1000 us.
INSTANTIATE_TEST_SUITE_P(Stalls, CalibrationStallTest,
                         testing::Combine(testing::Values(StallCase{"before the first change", 150},
                                                          StallCase{"right after the mark", 1050},
                                                          StallCase{"in the middle", 250'000},
                                                          StallCase{"just before the target",
                                                                    499'950}),
                                          testing::Values(0, 1, 3)),
                         [](const auto& info) {
                           std::string name = std::get<0>(info.param).where;
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name + "_" + std::to_string(std::get<1>(info.param)) + "s";
                         });

// A reading equal to t0 does not count as the change; a reading of exactly t0 + 500
// reaches the target.
TEST_F(ClockTest, CalibrationBoundaryReadings) {
  // The last one is read after the time-stamp counter, to see that nothing stalled.
  const std::vector<std::uint32_t> readings = {7000, 7000, 7000, 7001, 7499, 7500, 7500};
  std::size_t next = 0;
  clock_seams::SetTickCounter([&] { return readings.at(next++); });
  clock_seams::SetTimeStampCounter([&] { return static_cast<std::int64_t>(next) * 1000; });

  CalibrateClock();

  EXPECT_EQ(tscMark, 4000);  // right after the reading 7001
  EXPECT_EQ(tscNow, 6000);   // right after the reading 7500
  EXPECT_EQ(ticksPerMs, 4.0f);
}

// A counter that stands still or runs backwards would leave every pause endless; the
// clock then runs on the steady clock in nanoseconds instead.
TEST_F(ClockTest, CalibrationWithoutCounterProgressFallsBackToSteadyClock) {
  for (const std::int64_t perRead : {0, -1}) {
    SCOPED_TRACE(perRead);
    std::int64_t fakeCounter = 1'000'000;
    clock_seams::SetTimeStampCounter([&] { return fakeCounter += perRead; });

    CalibrateClock();

    EXPECT_EQ(ticksPerMs, 1'000'000.0f);
    const std::int64_t before = SteadyNs();
    const std::int64_t reading = ReadTSC();
    EXPECT_LE(before, reading);
    EXPECT_LE(reading, SteadyNs());
    clock_seams::SetMessagePump([this] { FailIfEndless(++passes > 10'000'000); });
    Pause(1);  // ends, in about a millisecond of real time
    EXPECT_GE(passes, 1);
  }
}

class PauseTest : public ClockTest {
 protected:
  void SetUp() override {
    ClockTest::SetUp();
    ticksPerMs = 1000;  // one fake counter tick per microsecond
  }
};

TEST_F(PauseTest, ZeroProcessesMessagesExactlyOnce) {
  PumpAdvancing(0);
  Pause(0);
  EXPECT_EQ(passes, 1);
}

// 1 ms per pass: Pause(3) reads 1, 2, 3 and stops when the reading equals the request.
TEST_F(PauseTest, EndsWhenElapsedEqualsRequest) {
  PumpAdvancing(1000);
  Pause(3);
  EXPECT_EQ(passes, 3);
  EXPECT_EQ(time.us, 3000);
}

TEST_F(PauseTest, LongPassEndsPauseRightAfterIt) {
  PumpAdvancing(50'000);
  Pause(3);
  EXPECT_EQ(passes, 1);
}

// The mark is shared: a pause nested in the message processing of another moves it, so
// the outer pause ends its own length after the inner one began.
TEST_F(PauseTest, NestedPauseMovesTheOuterMark) {
  std::int64_t innerStart = -1;
  clock_seams::SetMessagePump([&] {
    time.us += 1000;
    FailIfEndless(time.us > 10'000'000);
    if (time.us == 100'000 && innerStart < 0) {
      innerStart = time.us;
      Pause(3);
      EXPECT_EQ(time.us, innerStart + 3000);
    }
  });

  Pause(500);

  EXPECT_EQ(innerStart, 100'000);
  EXPECT_EQ(time.us, innerStart + 500'000);
}

// Calibrated against a 10 ms tick the clock runs fast by 500/490: a pause ends after 98%
// of its length in real time, at the first check from then on.
TEST_F(ClockTest, PauseAfterCoarseCalibrationEndsEarlyByTheCalibrationError) {
  time.tickStep = 10;
  CalibrateClock();
  ASSERT_EQ(ticksPerMs, 980.0f);
  PumpAdvancing(10);

  struct Case {
    std::uint32_t ms;
    std::int64_t realUs;
  };
  for (const Case c : {Case{3, 2940}, Case{500, 490'000}}) {
    SCOPED_TRACE(c.ms);
    const std::int64_t start = time.us;
    Pause(c.ms);
    EXPECT_EQ(time.us - start, c.realUs);
  }
}

TEST(ClockSeamsTest, TimeScaleRunsOnSteadyClockAndResetRestoresTheClock) {
  const std::int64_t mark = tscMark;
  const float rate = ticksPerMs;

  clock_seams::SetTimeScale(1000);
  EXPECT_EQ(ticksPerMs, 1000.0f);
  const std::int64_t before = SteadyNs();
  StartTiming();
  EXPECT_LE(before, tscMark);
  EXPECT_LE(tscMark, SteadyNs());
  int passes = 0;
  clock_seams::SetMessagePump([&] { FailIfEndless(++passes > 10'000'000); });
  Pause(100);  // a tenth of a millisecond of real time
  EXPECT_GE(passes, 1);

  clock_seams::Reset();
  EXPECT_EQ(tscMark, mark);
  EXPECT_EQ(ticksPerMs, rate);
}

// Without a fake pump a pause dispatches what the application has queued.
TEST(ClockRealSourcesTest, PauseDispatchesQueuedEvents) {
  clock_seams::SetTimeScale(1);
  bool ran = false;
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [&] { ran = true; }, Qt::QueuedConnection);
  Pause(0);
  EXPECT_TRUE(ran);
  clock_seams::Reset();
}

// The real tick counter and time-stamp counter of this machine calibrate to a rate.
TEST(ClockRealSourcesTest, CalibrationMeasuresAPositiveRate) {
  clock_seams::SetMessagePump([] {});  // only so that Reset restores the clock after
  CalibrateClock();
  EXPECT_GT(ticksPerMs, 0.0f);
  EXPECT_GT(tscNow, tscMark);
  clock_seams::Reset();
}

}  // namespace
