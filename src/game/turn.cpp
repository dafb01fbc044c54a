/*
 * Holds the busy flag and a game counter that starts at zero.
 */
#include "game/turn.h"

bool busy = false;

namespace {

std::uint32_t gamenumber = 0;

}  // namespace

std::uint32_t GameNumber() {
  return gamenumber;
}

void CountNewGame() {
  ++gamenumber;
}
