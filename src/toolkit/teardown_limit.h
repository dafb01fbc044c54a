#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// Bounds the time that the work between its construction and its destruction may take:
// when that has not ended `limit` after the start, `stalled` runs on a thread of its
// own (it may end the process). The destructor waits for nothing but that thread.
class TeardownLimit {
 public:
  TeardownLimit(std::chrono::milliseconds limit, std::function<void()> stalled);
  ~TeardownLimit();
  TeardownLimit(const TeardownLimit&) = delete;
  TeardownLimit& operator=(const TeardownLimit&) = delete;

 private:
  std::mutex mutex_;
  std::condition_variable ended_;
  bool done_ = false;
  std::thread watch_;
};

// How long the application object's destruction may take once the window is gone.
inline constexpr std::chrono::milliseconds kTeardownLimit{1000};

// Ends the process at once with `status`, without destructors or exit handlers. In a
// build under LeakSanitizer its leak check runs first unless `checkLeaks` is false,
// with everything still alive still reachable: only what was really lost is
// reported, and it turns the status to 1. In the middle of a session the libraries
// hold memory where the check cannot see it (fontconfig's parsed configuration, say)
// until their own teardown: a check there reports what is not lost.
[[noreturn]] void EndProcessNow(int status, bool checkLeaks = true);
