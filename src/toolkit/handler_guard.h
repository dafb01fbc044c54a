#pragma once

#include <functional>

#include <QString>

class QWidget;

// Every event handler of the game runs through RunHandler. An exception that leaves
// the handler is caught here and reported in an error box; the program then goes
// on with the next message, keeping whatever the handler had changed. (Qt itself
// would call std::terminate for an exception leaving a slot or an event override.)
void RunHandler(const std::function<void()>& handler);

// How many handlers are running, nested in one another through pauses.
int HandlerDepth();

// Marks a paint in progress: an error met then is reported once the paint is over,
// since no dialog may be opened inside a paint event.
class TPaintScope {
 public:
  TPaintScope();
  ~TPaintScope();
  TPaintScope(const TPaintScope&) = delete;
  TPaintScope& operator=(const TPaintScope&) = delete;
};

// Closes the widget once the outermost running handler has returned. The close
// itself runs from the message loop and is not a handler.
void CloseWhenHandlersDone(QWidget* widget);

// Runs the action as a handler once the outermost running handler has returned, at
// once when none is running. It runs before a close put off meanwhile, so that the
// close waits for it too. One action is kept: a later one replaces it.
void RunWhenHandlersDone(std::function<void()> action);

// Shows QMessageBox::critical (title "nim game") over the main window, unless a
// reporter is installed; tests install one to see the error without a modal box.
// An empty function restores the box.
void SetErrorReporter(std::function<void(const QString&)> reporter);
void SetErrorBoxParent(QWidget* parent);
