#pragma once

#include <functional>
#include <utility>

#include <QImage>
#include <QPointer>
#include <QRegion>

#include "drawing/canvas.h"
#include "drawing/color.h"
#include "toolkit/frame_pacer.h"

class QPaintEvent;
class QPainter;
class QWidget;
class QWindow;

// The pixels of a widget, kept in an image of the widget's size at its device pixel
// ratio, so that the game can draw on the widget at any time and not only inside a
// paint event. The canvas takes the widget's logical coordinates; the image is
// shown one to one on the screen's device pixels, never scaled.
// What is drawn is shown at once: at the compositor's next frame on Wayland (see
// FramePacer), elsewhere by Qt's synchronous repaint, whose painter places the
// surface's pixels one to one at any ratio; while the widget is painting, by a later
// update of what that paint does not cover.
// A paint that the window system asks for (expose, resize) first runs the game's
// paint handler; the part of a paint that our own drawings asked for does not.
// After a move to a screen of another scale the surface starts anew at the new
// ratio: the ratio handler runs (the owner's images follow), then the paint handler
// draws all of it.
class RetainedSurface : private PacedSurface {
 public:
  RetainedSurface(QWidget* widget, int width, int height, TColor background);
  ~RetainedSurface();
  RetainedSurface(const RetainedSurface&) = delete;
  RetainedSurface& operator=(const RetainedSurface&) = delete;
  RetainedSurface(RetainedSurface&&) = delete;
  RetainedSurface& operator=(RetainedSurface&&) = delete;

  TCanvas& Canvas() { return canvas_; }
  const TCanvas& Canvas() const { return canvas_; }
  // Keeps the pixels both sizes share; new pixels take the background colour.
  void Resize(int width, int height);
  // For the widget's paintEvent. The handler runs through the handler guard.
  void Paint(QPaintEvent* event, const std::function<void()>& handler);
  // Runs, through the handler guard, when the surface has taken a new device pixel
  // ratio, before the paint handler draws it anew. It must not draw on the surface.
  void SetRatioHandler(std::function<void()> handler) { ratioChanged_ = std::move(handler); }
  // Shows now what waits for the compositor's next frame (Wayland). Before the window
  // system is asked to repaint the widget: Qt would merge that paint with the waiting
  // one, which would then pass for ours and not run the handler.
  void ShowWaiting();

 private:
  // Shows a rectangle the canvas has changed.
  void ShowChange(const TRect& rect);
  // The pacer of the widget's window (Wayland), found again only when the window has
  // another native window.
  FramePacer* Pacer();
  void GatherForNextFrame(FramePacer& pacer, const QRegion& region);
  void ShowAtFrame() override;
  // Into a paint of Qt's, which may be a system paint of the same pixels: it counts as
  // one and runs the handler, which draws them alike.
  void JoinQtPaint() override;
  void Repaint(const QRegion& region);
  // Remakes the surface when the widget's ratio has changed; true if it did.
  bool FollowRatio();
  QImage MakeImage(int width, int height, qreal ratio) const;
  // The game's handler for the system's part of a paint, unless our repaint paints.
  void RunPaintHandler(const QRegion& region, const QRegion& system,
                       const std::function<void()>& handler);
  // Draws the image's pixels of the region with the painter, one to one onto its
  // device pixels.
  void DrawInto(QPainter& painter, const QRegion& region) const;

  QWidget* widget_;
  TColor background_;
  qreal ratio_;  // kept here too: an empty image has none
  QImage image_;
  TCanvas canvas_{&image_};
  QRegion requested_;  // asked for by our own repaints and updates, not yet painted
  // What the paint under way shows once its handler has drawn.
  QRegion painting_;
  QRegion deferred_;               // drawn and waiting for the compositor's next frame (Wayland)
  QPointer<QWindow> pacedWindow_;  // the native window pacer_ was found for
  QPointer<FramePacer> pacer_;
  std::function<void()> ratioChanged_;
};
