/*
 * Turns what Qt says while it starts into one line about the cause. A PlatformFailureWatch
 * installs HoldMessage as Qt's message handler; it stores each non-fatal message in held, and on a
 * fatal one gives them all to PlatformFailureLine, prints the result and ends the process.
 * Otherwise the watch's destructor puts the former handler back and replays what was held. Qt's
 * handler is a plain function that takes no data of ours, so held and previousHandler are shared
 * by the whole file and serve one watch at a time.
 */
#include "toolkit/platform_failure.h"

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include <QRegularExpression>
#include <QtGlobal>

namespace {

struct HeldMessage {
  QtMsgType type;
  QString text;
};

QtMessageHandler previousHandler = nullptr;
std::vector<HeldMessage> held;

QString Quoted(const QString& value) {
  return QLatin1Char('"') + value + QLatin1Char('"');
}

// The name of the plugin Qt could not find or load, from its message.
QString FailedPlugin(const QStringList& messages) {
  static const QRegularExpression plugin(
      QStringLiteral("Could not (?:find|load) the Qt platform plugin \"([^\"]*)\""));
  for (const QString& message : messages) {
    if (const QRegularExpressionMatch match = plugin.match(message); match.hasMatch()) {
      return match.captured(1);
    }
  }
  return {};
}

bool Said(const QStringList& messages, const QString& text) {
  for (const QString& message : messages) {
    if (message.contains(text, Qt::CaseInsensitive)) {
      return true;
    }
  }
  return false;
}

void HoldMessage(QtMsgType type, const QMessageLogContext& /*context*/, const QString& text) {
  if (type != QtFatalMsg) {
    held.push_back({type, text});
    return;
  }
  QStringList messages;
  for (const HeldMessage& message : held) {
    messages.append(message.text);
  }
  // The fatal text goes last and may lack the cause, which an earlier held message can carry.
  messages.append(text);
  const QString line = PlatformFailureLine(messages, qEnvironmentVariable("DISPLAY"),
                                           qEnvironmentVariable("WAYLAND_DISPLAY"),
                                           qEnvironmentVariable("QT_QPA_PLATFORM"));
  std::fprintf(stderr, "nim-game: %s\n", qPrintable(line));
  std::fflush(stderr);
  // Half made, the application object cannot be destroyed; nothing else is open yet.
  std::_Exit(1);
}

}  // namespace

QString PlatformFailureLine(const QStringList& messages, const QString& display,
                            const QString& waylandDisplay, const QString& platform) {
  const QString howToSet = QStringLiteral(
      "set DISPLAY to a running X server (DISPLAY=:0) or WAYLAND_DISPLAY to a "
      "Wayland compositor's socket (WAYLAND_DISPLAY=wayland-0)");
  // Tested before the plugin messages: Qt may also say that it could not load the plugin when the
  // display was the cause.
  if (Said(messages, QStringLiteral("could not connect to display"))) {
    if (display.isEmpty()) {
      return QStringLiteral("no display to open the window on: DISPLAY is not set; ") + howToSet;
    }
    return QStringLiteral("cannot connect to the X display %1 (DISPLAY); ").arg(Quoted(display)) +
           howToSet;
  }
  if (Said(messages, QStringLiteral("wl_display"))) {
    // Without WAYLAND_DISPLAY Qt tries the compositors' default socket.
    const QString tried =
        waylandDisplay.isEmpty()
            ? QStringLiteral("\"wayland-0\" (the default: WAYLAND_DISPLAY is not set)")
            : Quoted(waylandDisplay) + QStringLiteral(" (WAYLAND_DISPLAY)");
    return QStringLiteral("cannot connect to the Wayland display %1; ").arg(tried) + howToSet;
  }
  const QString plugin = FailedPlugin(messages);
  // An empty name, from no match or from empty quotes, falls back on QT_QPA_PLATFORM's value.
  const QString named = plugin.isEmpty() ? platform : plugin;
  const QString chosen = platform.isEmpty()
                             ? QString()
                             : QStringLiteral(" (chosen by QT_QPA_PLATFORM=%1)").arg(platform);
  const QString what = Said(messages, QStringLiteral("Could not find the Qt platform plugin"))
                           ? QStringLiteral("is not installed")
                           : QStringLiteral("could not be loaded");
  // One arg call fills the three places at once, so a %1 inside a value stays as it is. A message
  // that Qt could not find the plugin "foo", with QT_QPA_PLATFORM=foo, gives: "foo" (chosen by
  // QT_QPA_PLATFORM=foo) is not installed.
  return QStringLiteral(
             "Qt's platform plugin %1%2 %3; unset QT_QPA_PLATFORM or set it to xcb or "
             "wayland, or run with QT_DEBUG_PLUGINS=1 to see why")
      .arg(Quoted(named), chosen, what);
}

PlatformFailureWatch::PlatformFailureWatch() {
  held.clear();
  previousHandler = qInstallMessageHandler(HoldMessage);
}

PlatformFailureWatch::~PlatformFailureWatch() {
  // Comes before the replay: with HoldMessage still installed, qt_message_output would only put
  // the messages back into held.
  qInstallMessageHandler(previousHandler);
  for (const HeldMessage& message : std::exchange(held, {})) {
    qt_message_output(message.type, QMessageLogContext(), message.text);
  }
}
