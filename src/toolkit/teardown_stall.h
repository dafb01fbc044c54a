#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class QApplication;

// Qt's Wayland connection reads from two threads of its own, and its destruction can
// wait for ever: the main thread has prepared a read for the event thread and woken
// it, the event thread sees the quit before it polls and ends without cancelling that
// read, and the frame callbacks' thread then waits in wl_display_read_events for a
// reader that is gone, while the destructor waits for that thread. It happens on a
// loaded machine, a close in a few hundred. Qt 6.3 brought the two threads; the
// stall is in every release from 6.3 to at least 6.8, and none later is known to
// cancel the read, so it is bounded with every Qt. The game has nothing left to do by
// then.
//
// Destroys the application object once its window is gone, and with it the window
// system's connection; on Wayland, when that has not ended within kTeardownLimit, the
// process ends at once with status 0.
void DestroyApplicationWithinLimit(std::unique_ptr<QApplication> application);

// How long the application object's destruction may take once the window is gone.
inline constexpr std::chrono::milliseconds kTeardownLimit{1000};

// Bounds the time that the work between its construction and its destruction may take:
// when that has not ended `limit` after the start, `stalled` runs on a thread of its
// own (it may end the process). The destructor waits for nothing but that thread.
class TeardownLimit {
 public:
  TeardownLimit(std::chrono::milliseconds limit, std::function<void()> stalled);
  ~TeardownLimit();
  TeardownLimit(const TeardownLimit&) = delete;
  TeardownLimit& operator=(const TeardownLimit&) = delete;
  TeardownLimit(TeardownLimit&&) = delete;
  TeardownLimit& operator=(TeardownLimit&&) = delete;

 private:
  std::mutex mutex_;
  std::condition_variable ended_;
  bool done_ = false;
  std::thread watch_;
};
