#pragma once

#include <functional>

#include "game/turn.h"
#include "game/types.h"

extern GameState gamestate;

// The game's one entry point for the window's events.
void GameStep(GameAction action);

// The computer's turn: choose, think for half a second, slide, hand back.
void ComputerTurn();
// The end test. In gsComputer it tests whether the player is jammed, in any other
// state whether the computer is: after a move, the side to move next; at the start,
// the side that does not move first, as if the first mover had just moved. True when
// that side is jammed: the game has then ended.
bool CheckEnd();
void EnableRowButtons(bool on);

// Starts an action that waits in pauses: the computer's turn or the player's slide.
// While an abandoned one is still waiting (a new game was laid out during its pause),
// the new action would run inside that pause, and with every new game and start one
// more inside the last, without end. So it is kept and started as soon as the
// abandoned one has unwound; busy is set meanwhile, and a new game laid out before
// then drops it.
void StartWaitingAction(std::function<void()> action);
