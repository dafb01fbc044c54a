#pragma once

#include <cstdint>
#include <functional>

// A millisecond clock on the processor's time-stamp counter, calibrated once at
// start-up against the system's millisecond tick counter, and a pause that keeps
// dispatching window messages while it waits.

extern std::int64_t tscMark;
extern std::int64_t tscNow;
extern float ticksPerMs;

std::int64_t ReadTSC();
void CalibrateClock();
void StartTiming();
float ElapsedMs();
void Pause(std::uint32_t ms);

// Test seams. The game never calls these; the real sources are the defaults.
//
// Every setter, the first time it is called after a Reset (or at all), remembers the
// clock's state: tscMark, tscNow, ticksPerMs and which counter ReadTSC reads. Reset
// brings back that state together with the real tick counter, time-stamp counter and
// message pump, so a fixture that calls Reset in its TearDown leaves the clock as it
// found it.
//
// Until the clock is calibrated ticksPerMs is 0, and ElapsedMs then divides by zero.
// GUI tests should therefore not rely on the clock as they find it: to make the
// pauses of the game short but still real, call SetTimeScale in SetUp, e.g.
//   clock_seams::SetTimeScale(100);  // Pause(500) now lasts 5 ms, Pause(3) 30 us
// and clock_seams::Reset() in TearDown.
namespace clock_seams {

// Replaces the system's millisecond tick counter read by CalibrateClock.
void SetTickCounter(std::function<std::uint32_t()> tickCounter);
// Replaces the counter read by ReadTSC.
void SetTimeStampCounter(std::function<std::int64_t()> timeStampCounter);
// Replaces the message processing that Pause runs on each pass. It may itself call
// Pause, as a real event handler can; it must not replace the pump while it runs.
void SetMessagePump(std::function<void()> messagePump);
// Makes the clock run `factor` times as fast as real time without calibrating it:
// ReadTSC reads the steady clock in nanoseconds, and ticksPerMs := 1e6 / factor.
void SetTimeScale(double factor);
void Reset();

}  // namespace clock_seams
