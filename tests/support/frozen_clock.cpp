// Preloaded into the program by tests/drivers/no-display-test: every clock stands still, so
// that a calibration which ran before the window toolkit started would never end.
#include <time.h>

extern "C" int clock_gettime(clockid_t /*clock*/, timespec* now) noexcept {
  now->tv_sec = 1'000'000;
  now->tv_nsec = 0;
  return 0;
}
