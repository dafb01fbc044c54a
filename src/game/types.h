#pragma once

#include <cstdint>

// Piece codes, also used as side numbers and as the index of the piece image.
inline constexpr std::uint8_t pcEmpty = 0;
inline constexpr std::uint8_t pcComputer = 1;
inline constexpr std::uint8_t pcPlayer = 2;

inline constexpr std::uint8_t MaxRows = 5;
inline constexpr std::uint8_t ColCount = 12;

enum GameState : std::uint8_t { gsIdle = 0, gsSetup = 1, gsPlayer = 2, gsComputer = 3 };

enum GameAction : std::uint8_t {
  gaStartup = 0,
  gaNewGame = 1,
  gaStart = 2,
  gaPlayerMoved = 3,
  gaComputerMoved = 4,
};
