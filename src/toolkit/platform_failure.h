#pragma once

#include <QString>
#include <QStringList>

// Without a display, or with a platform plugin that cannot load, Qt prints several
// lines of its own and aborts the program (a core dump). The game says in one line
// what was tried and how to set a display, and ends with status 1.

// The one line for what Qt said while it failed to start (its messages, in order) in
// an environment whose DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are given (empty:
// unset).
QString PlatformFailureLine(const QStringList& messages, const QString& display,
                            const QString& waylandDisplay, const QString& platform);

// While one exists, Qt's messages are held back; a fatal one (Qt's failure to start
// its platform) prints PlatformFailureLine on stderr and ends the process with
// status 1. When it goes, what was held back is passed on.
class PlatformFailureWatch {
 public:
  PlatformFailureWatch();
  ~PlatformFailureWatch();
  PlatformFailureWatch(const PlatformFailureWatch&) = delete;
  PlatformFailureWatch& operator=(const PlatformFailureWatch&) = delete;
};
