#pragma once

#include <cstdint>

struct ComputerMove {
  std::uint8_t row;
  std::uint8_t col;
  friend bool operator==(const ComputerMove&, const ComputerMove&) = default;
};

// The computer's move for the current position: the one that makes the nim-sum of
// the gaps zero in the first row where that is possible, otherwise a random move in
// the row whose player piece stands furthest right.
ComputerMove ChooseComputerMove();
