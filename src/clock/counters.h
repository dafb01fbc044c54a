#pragma once

#include <cstdint>

// The counters the clock reads, each as the platform has it. The standard library and
// the operating system only: no Qt, so that they build and are tested wherever the
// rules are.

// The processor's fixed-rate counter: the time-stamp counter on x86, cntvct_el0 on
// AArch64, the steady clock in nanoseconds elsewhere. Its rate is the calibration's to
// find.
std::int64_t HardwareCounter();

// The steady clock in nanoseconds: the counter of known rate.
std::int64_t SteadyNanoseconds();

// The operating system's millisecond counter since start-up, 32 bits wide: it wraps
// after about 49.7 days.
std::uint32_t SystemTickCount();
