#pragma once

#include <QPoint>

class QImage;
class QRegion;
class QWindow;

// Sends the region of the image (one image pixel to one window pixel) to the X11
// window at the offset, as one PutImage request a rectangle, and flushes the
// connection: the pixels are on the X server when this returns. False, with nothing
// sent, where that does not fit: another platform, a scaled screen, another pixel
// layout than the server's 24-bit one, or a region too large for a few requests.
bool PutOnX11Window(QWindow* window, const QImage& image, const QRegion& region, QPoint offset);
