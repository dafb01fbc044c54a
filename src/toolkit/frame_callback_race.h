#pragma once

#include <functional>

class QWidget;

// Qt 6.4.2's Wayland platform destroys the frame callback of a window it hides on the
// calling thread, while its Wayland event thread may be destroying the same callback
// as it arrives; the second destroy aborts the program in libwayland. Qt 6.4.3 guards
// the callback with a lock of its own.
//
// Where the Qt that runs has that race, a shown window is hidden by `hide` at a quiet
// frame: a frame of the compositor at which nothing new is shown, so that its last
// commit awaits no frame callback. A window the compositor does not show (minimised,
// on another workspace, in a scratchpad) gets no frames: Qt marks it unexposed once
// its callback is late, and it is hidden at once then, as it is when no frame has come
// within kQuietFrameLimitMs.
//
// Returns true when the hide has been put off so; false, running nothing, where it may
// go ahead at once: off Wayland, on a Qt without the race, with the window not shown or
// not exposed, or inside `hide` itself, which can so ask again (a close, say) and be
// let through.
bool HideAtQuietFrame(QWidget* widget, std::function<void()> hide);

// True where the Qt that runs has that race: before 6.4.3.
bool HideNeedsQuietFrame();

// How long a hide waits for a quiet frame of an exposed window before it goes ahead
// without one.
inline constexpr int kQuietFrameLimitMs = 500;
