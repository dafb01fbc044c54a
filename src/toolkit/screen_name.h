#pragma once

#include <QString>

class QScreen;

// How a line for the user names a screen: by its name in quotes, as the desktop shows
// it (screen "HDMI-1"), or where the platform gives it none, as Qt's offscreen platform
// does, by its place among the application's screens (screen 1).
QString NamedScreen(const QScreen* screen);
