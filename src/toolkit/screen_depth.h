#pragma once

#include <QString>

// A screen whose colour depth the game cannot draw at: on an X server of 8 bits a
// window's image has no format Qt can paint on, and the window stays black. Empty when
// every screen of the application can be drawn on; otherwise one line that says which
// screen and what to change. Call once the application object exists and before any
// window is shown.
QString ScreenDepthProblem();

// The fewest bits a pixel may have: 15 (5 bits of red, green and blue) and more play.
inline constexpr int MinScreenDepth = 15;
