#pragma once

#include <cstdint>

// What a move under way shares with the game flow that runs it.

// Board presses are ignored while a move is under way: set when a move begins, cleared
// only by the game flow.
extern bool busy;

// Counts the games laid out. A move under way compares it after each of its pauses
// and gives up when a new game was laid out meanwhile, so that nothing of the old
// game reaches the new position.
std::uint32_t GameNumber();
// A new game is laid out: every move under way now belongs to no game.
void CountNewGame();
