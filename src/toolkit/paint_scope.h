#pragma once

// Marks a paint in progress: no dialog may be opened inside a paint event, so an
// error met then is reported once the paint is over.
class TPaintScope {
 public:
  TPaintScope();
  ~TPaintScope();
  TPaintScope(const TPaintScope&) = delete;
  TPaintScope& operator=(const TPaintScope&) = delete;
};

// True while any paint scope is open.
bool InsidePaint();
