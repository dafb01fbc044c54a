#pragma once

class QWindow;

// Before Qt 6.7, Qt's Wayland platform keeps a window whose minimum size is its
// maximum at that size when the compositor maximises it, and acknowledges the
// maximised state all the same; Weston takes the next commit for a protocol error and
// ends the connection. True where that can happen to the shown window: Qt draws its
// frame (the compositor leaves it to the program), and the desktop is not GNOME's,
// whose compositor lets a window keep its size in that state.
bool FixedSizeBreaksMaximise(const QWindow& window);
