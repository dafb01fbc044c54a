#pragma once

#include <cstdint>
#include <functional>

#include <QWidget>

#include "drawing/canvas.h"
#include "toolkit/retained_surface.h"

enum TMouseButton : std::uint8_t { mbLeft, mbRight, mbMiddle };

// A plain drawing surface with no border or background of its own. Drawing on its
// canvas shows at once; the window system's paints call onPaint first; each press
// of the left, right or middle button calls onMouseDown with the position in the
// box's own coordinates. All three handlers run through the handler guard.
class TPaintBox : public QWidget {
  Q_OBJECT

 public:
  explicit TPaintBox(QWidget* parent);

  TCanvas& Canvas() { return surface_.Canvas(); }
  // Resizes the surface and has the window system repaint the box.
  void SetBounds(int left, int top, int width, int height);
  void SetSize(int width, int height) { SetBounds(x(), y(), width, height); }
  // Has the window system repaint the whole box, as after an expose.
  void Invalidate() {
    surface_.ShowWaiting();
    update();
  }

  std::function<void()> onPaint;
  // The box now has another device pixel ratio (the window went to a screen of another
  // scale): images drawn on it should be made again at that ratio. The paint that
  // follows (onPaint) draws all of the box; this must not draw on it.
  std::function<void()> onRatioChanged;
  std::function<void(TMouseButton button, int x, int y)> onMouseDown;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  RetainedSurface surface_;
};
