#pragma once

#include <functional>
#include <utility>
#include <vector>

#include <QObject>

class QEvent;
class QWidget;
class QWindow;

// On Wayland what a window shows changes only when the compositor draws its next
// frame, and it tells the window when that frame is drawn (a frame callback, which
// Qt turns into an update request). Each commit of a new picture has its price: with
// the compositor still holding the picture before, Qt 6.4 first copies the whole
// window (about 1 MB) into a free buffer. So on Wayland the retained
// surfaces show what was drawn at the compositor's pace: a drawing made while no
// frame is awaited is committed as soon as the message loop runs, and what is drawn
// while one is awaited is gathered and committed once, when it comes.
//
// One pacer per top-level window, a child of its QWindow; none on other platforms,
// where a flush shows at once.
class TFramePacer : public QObject {
  Q_OBJECT

 public:
  // The pacer of the widget's top-level window, made on first use; nullptr where the
  // platform is not Wayland or the window has no native window yet.
  static TFramePacer* For(QWidget* widget);

  // Has `show` run at the compositor's next frame. One waiting request per key: a
  // second one before the frame replaces the first.
  void Request(const void* key, std::function<void()> show);
  // Drops the key's waiting request, if any (its owner is going away).
  void Cancel(const void* key);
  bool Waiting() const { return !waiting_.empty(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit TFramePacer(QWindow* window);

  QWindow* window_;
  std::vector<std::pair<const void*, std::function<void()>>> waiting_;
};

// True while something drawn on the widget's window waits for the compositor's next
// frame; always false off Wayland. For tests that read the screen.
bool WaitingForFrame(QWidget* widget);
