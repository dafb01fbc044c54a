#pragma once

#include <memory>

class QApplication;

// Qt's Wayland connection reads from two threads of its own, and its destruction can
// wait for ever: the main thread has prepared a read for the event thread and woken
// it, the event thread sees the quit before it polls and ends without cancelling that
// read, and the frame callbacks' thread then waits in wl_display_read_events for a
// reader that is gone, while the destructor waits for that thread. It happens on a
// loaded machine, a close in a few hundred; Qt 6.3 brought the two threads and no
// release up to 6.8 cancels the read. The game has nothing left to do by then.
//
// Destroys the application object; on Wayland, when that has not ended within
// kTeardownLimit, the process ends at once with status 0.
void DestroyApplicationWithinLimit(std::unique_ptr<QApplication> application);
