#include "toolkit/error_box.h"

#include <utility>

#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "toolkit/frame_callback_race.h"
#include "toolkit/handler_guard.h"
#include "toolkit/modal_blocked_close.h"
#include "toolkit/paint_scope.h"

namespace {

// Becomes null when the widget is destroyed; the box then has no parent and an empty title.
QPointer<QWidget> boxParent;

// QMessageBox::critical's box, which on Wayland with Qt 6.4.2 goes at a quiet frame
// of the compositor when it is answered (see HideAtQuietFrame). A close of the window
// under it, asked for while it is open, is carried out once it is answered.
class ErrorBox : public QMessageBox {
 public:
  ErrorBox(QWidget* parent, const QString& title, const QString& text)
      : QMessageBox(QMessageBox::Critical, title, text, QMessageBox::Ok, parent),
        blockedCloseWatch_(parent) {}

  void done(int result) override {
    // A true result means the hide is only queued and exec goes on. The queued call enters done
    // again with the same result, gets false this time and closes the box.
    if (!HideAtQuietFrame(this, [this, result] { done(result); })) {
      QMessageBox::done(result);
    }
  }

 private:
  ModalBlockedCloseWatch blockedCloseWatch_;
};

std::function<void(const QString&)>& Reporter() {
  static std::function<void(const QString&)> reporter;
  return reporter;
}

void ShowError(const QString& text) {
  if (Reporter()) {
    Reporter()(text);
  } else {
    const QString title = boxParent ? boxParent->window()->windowTitle() : QString();
    ErrorBox box(boxParent, title, text);
    ExecKeepingTheCloseUnder(box);
  }
}

}  // namespace

void ReportError(const QString& text) {
  if (InsidePaint()) {
    // As a handler of its own: a close asked for while the box is open waits for its
    // answer, as it would have waited for the paint's handler.
    QTimer::singleShot(0, QCoreApplication::instance(),
                       [text] { RunHandler([text] { ShowError(text); }); });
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
