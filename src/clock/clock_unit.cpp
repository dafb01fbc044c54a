#include "clock/clock_unit.h"

#include <optional>
#include <utility>

#include "clock/counters.h"
#include "toolkit/application.h"

std::int64_t tscMark = 0;
std::int64_t tscNow = 0;
float ticksPerMs = 0;

namespace {

// What ReadTSC reads: the processor's counter, the steady clock (after a calibration
// that saw the counter stand still, or under a time scale), or a test's fake.
enum class Counter : std::uint8_t { hardware, steady, fake };

Counter counter = Counter::hardware;
std::function<std::int64_t()> fakeCounter;
std::function<std::uint32_t()> fakeTickCounter;
std::function<void()> fakeMessagePump;

constexpr float steadyTicksPerMs = 1'000'000.0f;

// The coarsest step of a millisecond tick counter in use (Windows' 15.6 ms): a
// reading further from the one expected than that tells of a stall, not of the step.
constexpr std::uint32_t coarsestTickStep = 16;

std::uint32_t ReadTickCount() {
  return fakeTickCounter ? fakeTickCounter() : SystemTickCount();
}

void ProcessPendingMessages() {
  if (fakeMessagePump) {
    fakeMessagePump();
  } else {
    ProcessMessages();
  }
}

// Counter values differ by far less than 2^63; subtracting as unsigned keeps even a
// wrapped counter from being undefined behaviour.
std::int64_t TicksBetween(std::int64_t from, std::int64_t to) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(to) -
                                   static_cast<std::uint64_t>(from));
}

struct ClockState {
  std::int64_t mark;
  std::int64_t now;
  float rate;
  Counter counter;
};

std::optional<ClockState> stateBeforeSeams;

void RememberState() {
  if (!stateBeforeSeams) {
    stateBeforeSeams = ClockState{tscMark, tscNow, ticksPerMs, counter};
  }
}

}  // namespace

std::int64_t ReadTSC() {
  switch (counter) {
    case Counter::hardware:
      return HardwareCounter();
    case Counter::steady:
      return SteadyNanoseconds();
    case Counter::fake:
      return fakeCounter();
  }
  return HardwareCounter();
}

void CalibrateClock() {
  // The tick counter may wrap during the half second; comparing differences from t0
  // rather than raw readings keeps the wait finite and the interval right.
  const std::uint32_t t0 = ReadTickCount();
  std::uint32_t firstChange = ReadTickCount();
  while (static_cast<std::uint32_t>(firstChange - t0) == 0) {
    firstChange = ReadTickCount();
  }
  tscMark = ReadTSC();
  constexpr std::uint32_t interval = 500;
  // A stall before the first change (a busy log-in, a stopped process) would leave
  // little or nothing of the half second to measure: then it is counted from the change.
  const bool startedLate = static_cast<std::uint32_t>(firstChange - t0) > coarsestTickStep;
  const std::uint32_t from = startedLate ? firstChange : t0;
  while (static_cast<std::uint32_t>(ReadTickCount() - from) < interval) {
  }
  tscNow = ReadTSC();
  const std::uint32_t last = ReadTickCount();
  const std::int64_t d = TicksBetween(tscMark, tscNow);
  const bool onTime = static_cast<std::uint32_t>(last - t0) < interval + coarsestTickStep;
  // On time the interval is taken as exactly 500 ms although it is about one tick step
  // shorter, so the clock runs fast by one tick step in 500: 0.2 % with a 1 ms counter.
  // After a stall it is what the tick counter says passed between the two time-stamp
  // readings; taken as 500 ms it would stretch every pause by the stall.
  const long double rate =
      onTime ? static_cast<long double>(d) * 0.002L
             : static_cast<long double>(d) / static_cast<long double>(last - firstChange);
  if (rate > 0) {
    ticksPerMs = static_cast<float>(rate);
  } else {
    // A counter that did not advance would make ElapsedMs divide by zero and every
    // pause endless; the steady clock has a known rate and needs no calibration.
    counter = Counter::steady;
    ticksPerMs = steadyTicksPerMs;
  }
}

void StartTiming() {
  tscMark = ReadTSC();
}

float ElapsedMs() {
  tscNow = ReadTSC();
  return static_cast<float>(static_cast<long double>(TicksBetween(tscMark, tscNow)) /
                            static_cast<long double>(ticksPerMs));
}

void Pause(std::uint32_t ms) {
  StartTiming();
  do {
    ProcessPendingMessages();
  } while (static_cast<long double>(ms) > static_cast<long double>(ElapsedMs()));
}

namespace clock_seams {

void SetTickCounter(std::function<std::uint32_t()> tickCounter) {
  RememberState();
  fakeTickCounter = std::move(tickCounter);
}

void SetTimeStampCounter(std::function<std::int64_t()> timeStampCounter) {
  RememberState();
  fakeCounter = std::move(timeStampCounter);
  counter = fakeCounter ? Counter::fake : Counter::hardware;
}

void SetMessagePump(std::function<void()> messagePump) {
  RememberState();
  fakeMessagePump = std::move(messagePump);
}

void SetTimeScale(double factor) {
  RememberState();
  counter = Counter::steady;
  ticksPerMs = static_cast<float>(static_cast<double>(steadyTicksPerMs) / factor);
}

void Reset() {
  fakeTickCounter = nullptr;
  fakeCounter = nullptr;
  fakeMessagePump = nullptr;
  if (stateBeforeSeams) {
    tscMark = stateBeforeSeams->mark;
    tscNow = stateBeforeSeams->now;
    ticksPerMs = stateBeforeSeams->rate;
    counter = stateBeforeSeams->counter;
    stateBeforeSeams.reset();
  }
}

}  // namespace clock_seams
