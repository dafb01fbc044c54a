/*
 * Destroys the application, on Wayland while a watchdog thread counts down until the end of the
 * destruction calls it off.
 */
#include "toolkit/teardown_stall.h"

#include <utility>

#include <QApplication>

#include "toolkit/process_end.h"
#include "toolkit/running_platform.h"

void DestroyApplicationWithinLimit(std::unique_ptr<QApplication> application) {
  if (OnWayland()) {
    const TeardownLimit limit(kTeardownLimit, [] { EndProcessNow(0); });
    application.reset();
    return;
  }
  application.reset();
}

// watch_ is declared last, so the members its thread uses already exist when it starts.
TeardownLimit::TeardownLimit(std::chrono::milliseconds limit, std::function<void()> stalled)
    : watch_([this, limit, stalled = std::move(stalled)] {
        std::unique_lock lock(mutex_);
        if (!ended_.wait_for(lock, limit, [this] { return done_; })) {
          lock.unlock();
          stalled();
        }
      }) {}

TeardownLimit::~TeardownLimit() {
  {
    const std::lock_guard lock(mutex_);
    // Set under the mutex, or the notification could fall between the watch's test and its wait.
    done_ = true;
  }
  ended_.notify_one();
  watch_.join();
}
