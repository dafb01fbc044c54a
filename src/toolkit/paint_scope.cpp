/*
 * Counts open paint scopes, so closing an inner one changes nothing.
 */
#include "toolkit/paint_scope.h"

namespace {

int paintDepth = 0;

}  // namespace

PaintScope::PaintScope() {
  ++paintDepth;
}

PaintScope::~PaintScope() {
  --paintDepth;
}

bool InsidePaint() {
  return paintDepth > 0;
}
