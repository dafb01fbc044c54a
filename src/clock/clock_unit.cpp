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

int pausesWaiting = 0;

// Also when a test's message pump throws.
struct PauseCount {
  PauseCount() { ++pausesWaiting; }
  ~PauseCount() { --pausesWaiting; }
  PauseCount(const PauseCount&) = delete;
  PauseCount& operator=(const PauseCount&) = delete;
};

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
  while (static_cast<std::uint32_t>(ReadTickCount() - t0) == 0) {
  }
  tscMark = ReadTSC();
  constexpr std::uint32_t interval = 500;
  while (static_cast<std::uint32_t>(ReadTickCount() - t0) < interval) {
  }
  tscNow = ReadTSC();
  const std::int64_t d = TicksBetween(tscMark, tscNow);
  // The interval is taken as exactly 500 ms although it is about one tick step
  // shorter, so the clock runs fast by one tick step in 500: 0.2 % with a 1 ms counter.
  const float rate = static_cast<float>(static_cast<long double>(d) * 0.002L);
  if (rate > 0) {
    ticksPerMs = rate;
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
  const PauseCount counted;
  StartTiming();
  do {
    ProcessPendingMessages();
  } while (static_cast<long double>(ms) > static_cast<long double>(ElapsedMs()));
}

int PausesWaiting() {
  return pausesWaiting;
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
