#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <QObject>
#include <QTimer>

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

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The tests' and the benchmarks' view inside (tests/support/frame_pacer_probe.h).
  friend class FramePacerProbe;
  // The one way to a quiet frame, and the one place that knows its own run.
  friend bool HideAtQuietFrame(QWidget* widget, std::function<void()> hide);

  enum class Kind : std::uint8_t { show, atFrame, atQuietFrame };
  struct Entry {
    const void* key;
    std::function<void()> atFrame;
    std::function<void()> intoQtPaint;  // only for Kind::show
    Kind kind;
  };

  FramePacer(QWindow* window, QWidget* topLevel);
  // Has `run` run at a frame of the compositor at which nothing new is shown, so that
  // the window's last commit awaits no frame callback; or when no frame has come for
  // kQuietFrameLimitMs (a window the compositor does not show gets none).
  void AtQuietFrame(const void* key, std::function<void()> run);
  // True while the key's quiet-frame run is under way.
  bool RunningAtQuietFrame(const void* key) const { return key != nullptr && runningQuiet_ == key; }
  void Add(Entry entry);
  std::vector<Entry> Take(Kind kind);  // the waiting entries of that kind, in order
  void JoinPaint();
  void Frame();
  void RunQuietOnes();
  void RunQuiet(const std::vector<Entry>& quiet);

  QWindow* window_;
  QWidget* topLevel_;
  std::vector<Entry> waiting_;
  bool asked_ = false;  // an update request of ours is on its way
  QTimer quietLimit_;
  const void* runningQuiet_ = nullptr;
};

// How long a hide waits for a quiet frame before it goes ahead without one.
inline constexpr int kQuietFrameLimitMs = 500;

// Hides the widget's shown top-level window by `hide` at a quiet frame (a frame of
// the compositor at which nothing new is shown, or kQuietFrameLimitMs without one) and
// returns true; returns false, running nothing, where the hide may
// go ahead at once: off Wayland, on a Qt without the race below, with the window not
// shown, or inside `hide` itself, which can so ask again (a close, say) and be let
// through. Qt 6.4.2 destroys the frame callback of a hidden window on the calling
// thread while its Wayland event thread may be destroying the same callback as it
// arrives; the second destroy aborts the program in libwayland. Qt 6.4.3 fixed it.
bool HideAtQuietFrame(QWidget* widget, std::function<void()> hide);
// True where the Qt that runs has that race: before 6.4.3.
bool HideNeedsQuietFrame();
