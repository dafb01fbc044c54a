#pragma once

#include <QString>

// The facts of the platform the program runs on, read in one place: the program, its
// tests and its benchmarks ask the same questions and get the same answers. Each is
// read when it is asked, so an answer asked before the application object exists is
// not kept.

// The name of Qt's platform plugin ("xcb", "wayland", "offscreen", ...); empty before
// the application object exists.
QString PlatformName();

// True on Qt's Wayland platforms: "wayland", "wayland-egl", ...
bool OnWayland();

// True where the Qt that runs, not the one built against, is older than
// major.minor.patch: a binary built against one release may meet another, and a
// workaround of one release's fault is gated on the release that runs.
bool QtOlderThan(int major, int minor, int patch);
