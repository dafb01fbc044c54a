#pragma once

#include <cstdint>

#include "game/types.h"

// Board clicks are ignored while a move is under way.
extern bool busy;
extern TGameState gamestate;

// The game's one entry point for the window's events.
void GameStep(TGameAction action);

// The computer's turn: choose, think for half a second, slide, hand back.
void ComputerTurn();
// True when the side to move next is jammed; the game has then ended.
bool CheckEnd();
void EnableRowButtons(bool on);

// Counts the games laid out. A move under way compares it after each of its pauses
// and gives up when a new game was laid out meanwhile, so that nothing of the old
// game reaches the new position.
std::uint32_t GameNumber();
