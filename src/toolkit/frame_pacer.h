#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <QObject>

class QEvent;
class QWidget;
class QWindow;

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

  // Has what waits shown: at the compositor's next frame by `atFrame`, which paints
  // it; or, when Qt paints the window for its own reasons first, by `intoQtPaint` just
  // before that paint, which marks it for the paint (QWidget::update) and must not
  // paint. One waiting request per key: a second one before the frame replaces the
  // first.
  void Request(const void* key, std::function<void()> atFrame, std::function<void()> intoQtPaint);
  // Drops the key's waiting request, if any (its owner is going away).
  void Cancel(const void* key);
  // Has `run` run at the compositor's next frame, told whether that frame showed
  // what was drawn for it. One waiting run per key, as for Request.
  void AtNextFrame(const void* key, std::function<void(bool shown)> run);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The tests' and the benchmarks' view inside (tests/support/frame_pacer_probe.h).
  friend class FramePacerProbe;

  enum class Kind : std::uint8_t { show, atFrame };
  struct Entry {
    const void* key;
    std::function<void(bool shown)> atFrame;
    std::function<void()> intoQtPaint;  // only for Kind::show
    Kind kind;
  };

  FramePacer(QWindow* window, QWidget* topLevel);
  void Add(Entry entry);
  void JoinPaint();
  // The workaround of a Qt fault: see docs/architecture.md, "Workarounds".
  void PaintWhereALateFrameLostTheRequest();
  void Frame();

  QWindow* window_;
  QWidget* topLevel_;
  std::vector<Entry> waiting_;
  bool asked_ = false;  // an update request of ours is on its way
};
