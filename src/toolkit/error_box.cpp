#include "toolkit/error_box.h"

#include <utility>

#include <QCoreApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "toolkit/frame_callback_race.h"
#include "toolkit/handler_guard.h"
#include "toolkit/modal_blocked_close.h"
#include "toolkit/paint_scope.h"
#include "toolkit/running_platform.h"
#include "toolkit/window_input_block.h"

namespace {

QPointer<QWidget> boxParent;

// QMessageBox::critical's box, which on Wayland with Qt 6.4.2 goes at a quiet frame
// of the compositor when it is answered (see HideAtQuietFrame). A close of the window
// under it, asked for while it is open, is carried out once it is answered.
class ErrorBox : public QMessageBox {
 public:
  ErrorBox(QWidget* parent, const QString& title, const QString& text)
      : QMessageBox(QMessageBox::Critical, title, text, QMessageBox::Ok, parent),
        blockedCloseWatch_(parent) {}

  // Shown until it is answered. From Qt 6.7 on, Qt's Wayland platform drops the
  // compositor's close of a window that a modal box blocks before the program can see
  // it. On Wayland the box is therefore no modal box of Qt's: it blocks the window's
  // input itself, and the close reaches the window, which puts it off as a close
  // asked for inside a handler.
  void Answer() {
    QWidget* window = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
    if (window == nullptr || !OnWayland()) {
      exec();
      return;
    }
    const WindowInputBlock inputBlock(window);
    QEventLoop loop;
    connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
    // A message box is made modal; shown so, it would block the window all the same.
    setWindowModality(Qt::NonModal);
    show();
    loop.exec(QEventLoop::DialogExec);
  }

  void done(int result) override {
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
    box.Answer();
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
