#pragma once

#include <QImage>
#include <QString>

// The pixels of an X11 window as the X server holds them, read with GetImage, in RGB32:
// the same answer on every processor and byte order. A null image when there is no
// display, no such window, or a pixel format other than 16, 24 or 32 bits.
QImage X11WindowImage(const QString& windowId);
