// Preloaded into the real program by the window tests: the first time the status line
// is set to "Select < newgame>" (a "start" clicked before any "new game"), the call
// throws, as a fault of the game's would. The exception leaves the handler of "start",
// and the program shows its error box.
#include <dlfcn.h>

#include <stdexcept>

#include <QLabel>
#include <QString>

namespace {

bool thrown = false;

}  // namespace

void QLabel::setText(const QString& text) {
  // The member as the ABI calls it: the object first.
  using SetText = void (*)(QLabel*, const QString&);
  static const auto real =
      reinterpret_cast<SetText>(dlsym(RTLD_NEXT, "_ZN6QLabel7setTextERK7QString"));
  if (!thrown && text == QStringLiteral("Select < newgame>")) {
    thrown = true;
    throw std::runtime_error("thrown-handler: the status line refused its text");
  }
  real(this, text);
}
