#include "toolkit/late_frame_lost_request.h"

#include <QWidget>
#include <QWindow>

void PaintWhereALateFrameLostTheRequest(const QWindow& window, QWidget& topLevel,
                                        bool requestOnItsWay) {
  if (requestOnItsWay && window.isExposed()) {
    topLevel.update();
  }
}
