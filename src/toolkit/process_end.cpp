/*
 * Ends the process through _exit, after an optional leak check and a flush of stdio's buffers,
 * which _exit would drop.
 */
#include "toolkit/process_end.h"

#include <cstdio>

#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define NIM_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define NIM_LEAK_CHECK 1
#endif
#endif
#if defined(NIM_LEAK_CHECK)
#include <sanitizer/lsan_interface.h>
#endif

void EndProcessNow(int status, bool checkLeaks) {
#if defined(NIM_LEAK_CHECK)
  // The recoverable check returns its finding instead of ending the process, so the flushes still
  // run.
  if (checkLeaks && __lsan_do_recoverable_leak_check() != 0) {
    status = 1;
  }
#else
  static_cast<void>(checkLeaks);
#endif
  std::fflush(stderr);
  std::fflush(stdout);
  _exit(status);
}
