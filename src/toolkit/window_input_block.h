#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

// While it lives, the user's input to `window` and its children (mouse, wheel, keys,
// touch, hover) is dropped, as a modal box over it would drop it; every other event,
// a close among them, still reaches the window. Input to other windows goes through.
class WindowInputBlock : public QObject {
 public:
  explicit WindowInputBlock(QWidget* window);
  ~WindowInputBlock() override;
  WindowInputBlock(const WindowInputBlock&) = delete;
  WindowInputBlock& operator=(const WindowInputBlock&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> window_;
};
