#pragma once

#include <functional>

#include <QToolButton>

// A button with a raised face that never takes the focus and answers the left
// button only. Buttons of the same parent with the same group number above 0 form
// an exclusive group: exactly one is pressed (down), clicking another presses it
// and releases the one before, and clicking the pressed one leaves it down and
// still fires onClick. A button of no group springs back after each click.
class TSpeedButton : public QToolButton {
  Q_OBJECT

 public:
  explicit TSpeedButton(QWidget* parent);

  int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }

  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int groupIndex);

  bool Down() const { return isChecked(); }
  void SetDown(bool down) { setChecked(down); }

  // Receives the button as the sender; runs through the handler guard.
  std::function<void(QObject* sender)> onClick;

 private:
  int tag_ = 0;
  int groupIndex_ = 0;
};
