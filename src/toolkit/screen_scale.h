#pragma once

#include <QString>

// Scale settings that Qt takes from the environment as they come (QT_SCALE_FACTOR,
// QT_SCREEN_SCALE_FACTORS, QT_FONT_DPI): zero, negative, NaN or absurdly large ones
// give a screen whose device pixel ratio or font resolution no window can be drawn
// at. Qt then crashes in its first paint, shows nothing, or takes gigabytes for the
// game's images; the game refuses to start instead.
//
// Empty when every screen of the application can be played on; otherwise one line
// that says which screen and which setting to look at. Call once the application
// object exists and before any window is made.
QString ScreenScaleProblem();

// What the game accepts: a ratio at which the 835-pixel window still fits the widest
// screens, and the same range for the fonts' resolution around 96 dpi.
inline constexpr double MinScreenRatio = 0.25;
inline constexpr double MaxScreenRatio = 8;
