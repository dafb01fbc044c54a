#include "toolkit/error_box.h"

#include <utility>

#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "toolkit/paint_scope.h"

namespace {

QPointer<QWidget> boxParent;

std::function<void(const QString&)>& Reporter() {
  static std::function<void(const QString&)> reporter;
  return reporter;
}

void ShowError(const QString& text) {
  if (Reporter()) {
    Reporter()(text);
  } else {
    const QString title = boxParent ? boxParent->window()->windowTitle() : QString();
    QMessageBox::critical(boxParent, title, text);
  }
}

}  // namespace

void ReportError(const QString& text) {
  if (InsidePaint()) {
    QTimer::singleShot(0, QCoreApplication::instance(), [text] { ShowError(text); });
  } else {
    ShowError(text);
  }
}

void SetErrorReporter(std::function<void(const QString&)> reporter) {
  Reporter() = std::move(reporter);
}

void SetErrorBoxParent(QWidget* parent) {
  boxParent = parent;
}
