#pragma once

#include <QString>

class QScreen;
class QWidget;

// Scale settings that Qt takes from the environment as they come (QT_SCALE_FACTOR,
// QT_SCREEN_SCALE_FACTORS, QT_FONT_DPI), the X server's Xft.dpi, a compositor's output
// scale: zero, negative, NaN or absurdly large ones give a screen whose device pixel
// ratio or font resolution no window can be drawn at. Qt then crashes in its first
// paint, shows nothing, takes gigabytes for the window's buffers or is cut off by the
// compositor for a buffer too large; the game refuses to start instead, and ends
// when its window is moved to such a screen later.
//
// Empty when every screen of the application can be played on; otherwise one line
// that says which screen and which setting to look at. Call once the application
// object exists and before any window is made.
QString ScreenScaleProblem();

// The same for one screen.
QString ScreenScaleProblemOf(const QScreen* screen);

// From now on, a screen that ScreenScaleProblemOf refuses, added or changed, or met by
// the widget's shown window, prints that line on stderr and ends the program with
// status 2, before the window is drawn there.
void EndOnUnplayableScreen(QWidget* widget);

// Where a screen's scale can have come from; empty: not set.
struct ScaleSources {
  QString scaleFactor;         // QT_SCALE_FACTOR
  QString screenScaleFactors;  // QT_SCREEN_SCALE_FACTORS
  QString fontDpi;             // QT_FONT_DPI
  QString xftDpi;              // the X resource Xft.dpi
};

// The refusal of a screen with a device pixel ratio of `ratio`, or a font resolution
// of `dpi`, outside the bounds: the screen as NamedScreen names it, the value as found,
// and the settings to look at.
QString RatioProblemLine(const QString& screen, double ratio, const ScaleSources& sources);
QString FontDpiProblemLine(const QString& screen, double dpi, const ScaleSources& sources);

// What the game accepts: a ratio at which the 835-pixel window still fits the widest
// screens, and the same range for the fonts' resolution around 96 dpi.
inline constexpr double MinScreenRatio = 0.25;
inline constexpr double MaxScreenRatio = 8;
