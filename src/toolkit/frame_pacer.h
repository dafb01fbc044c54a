#pragma once

#include <vector>

#include <QObject>

class QEvent;
class QWidget;
class QWindow;

// What a frame pacer has shown at the compositor's frame: drawings of one surface
// that wait for it.
class PacedSurface {
 public:
  // Paints what waits, at the compositor's frame. May ask for the next frame again.
  virtual void ShowAtFrame() = 0;
  // Qt is about to paint and commit the window for its own reasons: marks what waits
  // for that paint (QWidget::update). Must not paint.
  virtual void JoinQtPaint() = 0;

 protected:
  PacedSurface() = default;
  ~PacedSurface() = default;
  PacedSurface(const PacedSurface&) = default;
  PacedSurface& operator=(const PacedSurface&) = default;
};

// On Wayland what a window shows changes only when the compositor draws its next
// frame, and it tells the window when that frame is drawn (a frame callback, which
// Qt turns into an update request). Each commit of a new picture has its price: with
// the compositor still holding the picture before, Qt before 6.8 first copies the
// whole window into a free buffer; from 6.8 on it copies only what changed, yet a
// commit still costs a good part of a slide's step (docs/benchmarks.md). So on Wayland, with
// every Qt, the retained surfaces show what was drawn at the compositor's pace: a
// drawing made while no frame is awaited is committed as soon as the message loop
// runs, and what is drawn while one is awaited is gathered and committed once, when
// it comes.
//
// Qt also paints and commits the window for its own reasons, at any time: a label's
// new text, the expose when a hidden window is shown again. What waits goes out in
// that same commit, painted first, or the window would show a picture that never
// was: a new status line over the board of a moment before.
//
// One pacer per top-level window, a child of its QWindow; none on other platforms,
// where a flush shows at once.
class FramePacer : public QObject {
  Q_OBJECT

 public:
  // The pacer of the widget's top-level window, made on first use; nullptr where the
  // platform is not Wayland or the window has no native window yet.
  static FramePacer* For(QWidget* widget);

  // Has what the surface keeps waiting shown: at the compositor's next frame by its
  // ShowAtFrame; or, when Qt paints the window for its own reasons first, by its
  // JoinQtPaint just before that paint. A second request before the frame changes
  // nothing.
  void Request(PacedSurface* surface);
  // Drops the surface's waiting request, if any (it shows at once or goes away).
  void Cancel(PacedSurface* surface);
  // Asks for the compositor's next frame, which then sends FrameCame.
  void NoticeNextFrame();

 Q_SIGNALS:
  // The frame that NoticeNextFrame asked for has come; `shown`: whether it showed what
  // was drawn for it.
  void FrameCame(bool shown);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The tests' and the benchmarks' view inside (tests/support/frame_pacer_probe.h).
  friend class FramePacerProbe;

  FramePacer(QWindow* window, QWidget* topLevel);
  void Ask();
  void JoinPaint();
  void Frame();

  QWindow* window_;
  QWidget* topLevel_;
  std::vector<PacedSurface*> waiting_;  // in the order of their first request
  bool noticeAsked_ = false;            // FrameCame is due at the next frame
  bool asked_ = false;                  // an update request of ours is on its way
};
