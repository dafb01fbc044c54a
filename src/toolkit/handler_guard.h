#pragma once

#include <functional>

class QWidget;

// Every event handler of the game runs through RunHandler. An exception that leaves
// the handler is caught here and reported in the error box; the program then goes on
// with the next message, keeping whatever the handler had changed. (Qt itself would
// call std::terminate for an exception leaving a slot or an event override.)
void RunHandler(const std::function<void()>& handler);

// How many handlers are running, 0 in the message loop. A handler runs inside another
// only from the message processing of a pause in which the other waits, so every
// running handler but the innermost waits in a pause: this is the one count of how
// deeply the pauses nest.
int HandlerDepth();
// Asked by a handler: true when it runs inside the pause of another handler, which
// goes on only when this one has returned.
bool InsideAnotherHandlersPause();

// What must not happen inside a pause is put off until the outermost handler has
// returned, and carried out then in this order (at once when no handler runs):
//
// An input kept for then runs as a handler of its own. One input is kept: a later one
// replaces it. Kept inputs run one after the other, never one inside another.
void KeepInput(std::function<void()> input);
// Then the window closes: a close carried out inside a pause would hide the window in
// the middle of the action. The close runs from the message loop and is no handler.
void CloseWhenHandlersDone(QWidget* window);
