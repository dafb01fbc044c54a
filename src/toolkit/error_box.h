#pragma once

#include <functional>

#include <QString>

class QWidget;

// Reports an error that ended an event handler: QMessageBox::critical's box over the main
// window, titled with the window's title, with the error's text. Inside a paint the
// box is opened once the paint is over.
void ReportError(const QString& text);

// Tests install a reporter to see the error without a modal box; an empty function
// restores the box.
void SetErrorReporter(std::function<void(const QString&)> reporter);
// The window the box stands over and takes its title from.
void SetErrorBoxParent(QWidget* parent);
