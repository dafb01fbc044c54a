#include "toolkit/maximise_room.h"

#include <QString>
#include <QWindow>

#include "toolkit/running_platform.h"

bool FixedSizeBreaksMaximise(const QWindow& window) {
  // Frame margins on Wayland are those of Qt's own decoration; the compositor's frame
  // has none.
  return OnWayland() && QtOlderThan(6, 7, 0) && !window.frameMargins().isNull() &&
         !qEnvironmentVariable("XDG_CURRENT_DESKTOP")
              .contains(QLatin1String("GNOME"), Qt::CaseInsensitive);
}
