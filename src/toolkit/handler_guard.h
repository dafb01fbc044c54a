#pragma once

#include <functional>

// Every event handler of the game runs through RunHandler. An exception that leaves
// the handler is caught here and reported in the error box; the program then goes on
// with the next message, keeping whatever the handler had changed. (Qt itself would
// call std::terminate for an exception leaving a slot or an event override.)
void RunHandler(const std::function<void()>& handler);

// How many handlers are running, nested in one another through pauses.
int HandlerDepth();

// Runs the action as a handler once the outermost running handler has returned, at
// once when none is running. One action is kept: a later one replaces it. Kept
// actions run one after the other, never one inside another.
void RunWhenHandlersDone(std::function<void()> action);

// Calls `then` (not as a handler) once no handler runs any more and every kept
// action has run; at once when none runs.
void WhenHandlersDone(std::function<void()> then);
