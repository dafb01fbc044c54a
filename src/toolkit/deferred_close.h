#pragma once

class QWidget;

// A close asked for while a handler runs (inside a pause) would hide the window at
// once. This closes the widget once the outermost running handler has returned and
// the actions it kept have run; at once when no handler runs. The close itself runs
// from the message loop and is not a handler.
void CloseWhenHandlersDone(QWidget* widget);
