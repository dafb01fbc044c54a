/*
 * Marks the top-left pixel dirty, so that Qt schedules a repaint instead of painting within the
 * expose.
 */
#include "toolkit/late_frame_lost_request.h"

#include <QRect>
#include <QWidget>
#include <QWindow>

void PaintWhereALateFrameLostTheRequest(const QWindow& window, QWidget& topLevel,
                                        bool requestOnItsWay) {
  if (requestOnItsWay && window.isExposed()) {
    topLevel.update(QRect(0, 0, 1, 1));
  }
}
