#pragma once

class QWidget;
class QWindow;

// Qt (6.4, 6.8 and 6.11 alike) counts a window whose frame callback is late (100 ms)
// as not exposed, and when the callback comes it exposes it again without delivering
// the update request asked for meanwhile; the window then takes no other request until that one is
// delivered, at the frame after its next commit. A paint of its own makes that
// commit, or nothing drawn from then on would be shown. One pixel is enough for a
// commit; what waits for the frame has been joined to Qt's paint already, and a
// paint of the whole window would hide it if it had not. Not gated: no release is
// known to deliver the request, and the paint costs one frame where none was lost.
//
// For the expose of the top-level widget's native window, once what waited for the
// frame has joined Qt's paint: paints the window where it is exposed with an update
// request on its way (`requestOnItsWay`).
void PaintWhereALateFrameLostTheRequest(const QWindow& window, QWidget& topLevel,
                                        bool requestOnItsWay);
