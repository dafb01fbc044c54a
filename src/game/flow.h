#pragma once

#include "game/types.h"

// Board clicks are ignored while a move is under way.
extern bool busy;
extern TGameState gamestate;

// The game's one entry point for the window's events.
void GameStep(TGameAction action);
