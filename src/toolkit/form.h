#pragma once

#include <functional>

#include <QWidget>

#include "drawing/canvas.h"
#include "drawing/color.h"
#include "toolkit/destroyed_window.h"
#include "toolkit/retained_surface.h"

// A top-level window of fixed client size, without a maximise button, whose client
// surface is retained under its child controls: it can be drawn on at any time and
// shows what is drawn at once. Its background is the desktop's button-face colour.
// The window system's paints call onPaint first (through the handler guard).
//
// A close asked for while a handler runs (inside a pause) is put off until the
// outermost handler has returned; the window stays visible until then. A window
// destroyed by another client is closed the same way. On Wayland the window then
// closes at the compositor's next frame that shows nothing new where Qt 6.4.2 needs
// it (HideAtQuietFrame).
//
// It is never maximised: a maximised state that reaches it is turned back to the
// normal one at once, and asked away once more after the next paint. Where the
// compositor leaves the frame to the program (Weston, GNOME's Wayland session), Qt's
// Wayland platform draws it, and none of its decorations reads the window's flags or
// its fixed size: each has a maximise button, or a double click on the title, that
// asks the compositor to maximise the window. Where a Qt before 6.7 would then break
// the protocol (FixedSizeBreaksMaximise), the size is not fixed by its hints once
// shown: the window takes the maximised size until the compositor takes the state
// back, and refuses every other size.
class TForm : public QWidget {
  Q_OBJECT

 public:
  TForm(int clientWidth, int clientHeight);

  TCanvas& Canvas() { return surface_.Canvas(); }
  TColor Color() const { return color_; }
  // Centred on the screen it is on, then shown.
  void ShowCentred();

  std::function<void()> onPaint;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  TColor color_;
  RetainedSurface surface_;
  DestroyedWindowWatch destroyedWatch_{this};
  bool unmaximiseAfterPaint_ = false;
  QSize fixedSize_;
  bool paintedOnce_ = false;
  // Between a maximised state and the compositor's answer to the request to leave it.
  bool maximisedByCompositor_ = false;
};
