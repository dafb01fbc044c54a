#pragma once

#include <memory>

class QApplication;

// What must be set before the application object exists: a UTF-8 locale where the
// environment names none (utf8_locale.h); on scaled screens the screen's own scale
// factor is rounded to a whole number (QT_SCALE_FACTOR is not rounded: it applies as
// given, fractions included, and the drawing keeps whole device pixels at any ratio);
// on X11 small repaints go to the server without shared memory
// (xcb_shared_memory_wait.h).
void PrepareApplication();

// The application object, made without the command line: it sees only a program
// name, so no argument can reach Qt.
std::unique_ptr<QApplication> CreateApplication();

// Dispatches every window message that is pending and returns as soon as the queue
// is empty, without waiting for new ones.
void ProcessMessages();
