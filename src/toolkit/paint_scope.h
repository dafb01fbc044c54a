#pragma once

// Marks a paint handler running. Inside it no dialog may be opened, so an error met
// then is reported once the paint is over, and Qt refuses a synchronous repaint, so
// what the handler draws is shown by the paint itself or by a later one.
class PaintScope {
 public:
  PaintScope();
  ~PaintScope();
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;
};

// True while any paint scope is open.
bool InsidePaint();
