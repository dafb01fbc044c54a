#include "toolkit/paint_scope.h"

namespace {

int paintDepth = 0;

}  // namespace

TPaintScope::TPaintScope() {
  ++paintDepth;
}

TPaintScope::~TPaintScope() {
  --paintDepth;
}

bool InsidePaint() {
  return paintDepth > 0;
}
