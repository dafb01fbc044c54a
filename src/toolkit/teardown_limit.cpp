/*
 * Times a teardown with a thread that sleeps until the destructor sets done_ or the limit passes,
 * and can end the process without any teardown.
 */
#include "toolkit/teardown_limit.h"

#include <cstdio>
#include <utility>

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

TeardownLimit::TeardownLimit(std::chrono::milliseconds limit, std::function<void()> stalled)
    : watch_([this, limit, stalled = std::move(stalled)] {
        std::unique_lock lock(mutex_);
        // The predicate also catches a done_ that was set before the wait began.
        if (!ended_.wait_for(lock, limit, [this] { return done_; })) {
          // Unlocked so that the destructor can set done_ while stalled runs; its join still waits
          // for stalled to return.
          lock.unlock();
          stalled();
        }
      }) {}

TeardownLimit::~TeardownLimit() {
  {
    const std::lock_guard lock(mutex_);
    done_ = true;
  }
  ended_.notify_one();
  watch_.join();
}

void EndProcessNow(int status, bool checkLeaks) {
#if defined(NIM_LEAK_CHECK)
  if (checkLeaks && __lsan_do_recoverable_leak_check() != 0) {
    status = 1;
  }
#else
  static_cast<void>(checkLeaks);
#endif
  // _exit writes out no stdio buffers, so they are flushed here.
  std::fflush(stderr);
  std::fflush(stdout);
  _exit(status);
}
