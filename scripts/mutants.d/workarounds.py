# The workarounds of Qt's and the platforms' faults: the quiet-frame hide, the
# bounded teardown, the locale (src/toolkit/).

RACE = "src/toolkit/frame_callback_race.cpp"
FORM = "src/toolkit/form.cpp"
ERROR_BOX = "src/toolkit/error_box.cpp"
TEARDOWN_STALL_H = "src/toolkit/teardown_stall.h"
LATE_FRAME = "src/toolkit/late_frame_lost_request.cpp"
TEARDOWN_STALL = "src/toolkit/teardown_stall.cpp"
APPLICATION = "src/toolkit/application.cpp"
UTF8_LOCALE = "src/toolkit/utf8_locale.cpp"

FAULTS += [
    F("hide-at-frame-that-shows-strips", RACE,
      "    if (!shown) {\n      HideNow();",
      "    if (!shown || true) {\n      HideNow();",
      "a window closed just after a drawing hides at the frame that commits it, while Qt "
      "awaits that commit's frame callback: the program may abort in libwayland as it "
      "closes",
      caught_by="wayland_window"),
    F("hide-close-at-once-on-wayland", FORM,
      "  if (HideAtQuietFrame(this, [this] { close(); })) {",
      "  if (false && HideAtQuietFrame(this, [this] { close(); })) {",
      "the window closes while Qt may still await a frame callback: the program may abort "
      "in libwayland as it closes",
      caught_by="wayland_window"),
    F("hide-error-box-at-once-on-wayland", ERROR_BOX,
      "    if (!HideAtQuietFrame(this, [this, result] { done(result); })) {",
      "    if (true || !HideAtQuietFrame(this, [this, result] { done(result); })) {",
      "the error box goes as soon as it is answered, while Qt may still await a frame "
      "callback: the program may abort in libwayland",
      caught_by="wayland_window"),
    F("hide-put-off-again-by-its-own-run", RACE,
      "  if (quiet->Running()) {",
      "  if (false) {",
      "the close that a quiet frame carries out is put off once more, at every frame: the "
      "window never closes on Wayland",
      caught_by="sway_window_closes"),
    F("hide-waits-for-a-frame-forever", RACE,
      "    limit_.start();\n    AskForFrame();\n  }\n\n  // True while",
      "    AskForFrame();\n  }\n\n  // True while",
      "a window whose frames stop coming while it stays exposed (a stalled compositor) "
      "cannot be closed",
      caught_by="wayland_window"),
    # --- Every session ends -----------------------------------------------------
    F("close-waits-5s", RACE,
      "    limit_.setInterval(kQuietFrameLimitMs);",
      "    limit_.setInterval(10 * kQuietFrameLimitMs);",
      "a window whose frames stop coming closes 5 s after the close instead of half a "
      "second",
      caught_by="wayland_window"),
    F("teardown-stall-never-ended", TEARDOWN_STALL,
      "          lock.unlock();\n          stalled();\n",
      "          lock.unlock();\n",
      "a teardown of Qt's that waits for ever keeps the process running after its window "
      "has gone",
      caught_by="TeardownLimit.RunsTheStallHandlerOnlyWhenTheTeardownOutlastsTheLimit"),
    F("hide-at-once-on-qt-6-4-2", RACE,
      "QtOlderThan(6, 4, 3)",
      "QtOlderThan(6, 4, 2)",
      "on Qt 6.4.2 a window closes while Qt may still await a frame callback: the "
      "program may abort in libwayland",
      caught_by="wayland_window"),
    # --- The workarounds' effects, seen from outside --------------------------------
    F("hide-hidden-window-waits", RACE,
      "  if (!window->isVisible() || handle == nullptr || !handle->isExposed()) {",
      "  if (!window->isVisible() || handle == nullptr) {",
      "on Qt 6.4.2 a window on another workspace or in the scratchpad closes half a "
      "second after the close: it waits for frames that cannot come",
      caught_by="sway_window_closes"),
    F("hide-just-hidden-window-waits", RACE,
      "    if (watched == window_ && event->type() == QEvent::Expose && !window_->isExposed() &&",
      "    if (false && watched == window_ && event->type() == QEvent::Expose &&",
      "on Qt 6.4.2 a window closed just as it is hidden closes half a second later",
      caught_by="sway_window_closes"),
    F("teardown-limit-a-minute", TEARDOWN_STALL_H,
      "inline constexpr std::chrono::milliseconds kTeardownLimit{1000};",
      "inline constexpr std::chrono::milliseconds kTeardownLimit{60000};",
      "a stalled teardown keeps the process running for a minute after its window has "
      "gone",
      caught_by="sway_window_closes"),
    F("teardown-unbounded-on-wayland", TEARDOWN_STALL,
      "  if (OnWayland()) {",
      "  if (!OnWayland()) {",
      "on Wayland a stalled teardown keeps the process running for ever after its window "
      "has gone",
      caught_by="sway_window_closes"),
    F("locale-fix-left-out", APPLICATION,
      "  UseUtf8LocaleWhereNone();\n",
      "",
      "without LANG the program runs in the C locale's ASCII, and Qt 6.8 and later warn "
      "of it in four lines on every start",
      caught_by="quiet_start"),
    F("locale-any-codeset-taken", UTF8_LOCALE,
      'utf8 = codeset.compare("UTF-8", Qt::CaseInsensitive) == 0 ||',
      'utf8 = !codeset.isEmpty() ||',
      "the C locale's ASCII counts as UTF-8: nothing is changed where it should be",
      caught_by="quiet_start"),
    F("locale-uninstalled-kept", UTF8_LOCALE,
      "  if (!EnvironmentLocaleIsUtf8()) {\n    qputenv(\"LC_ALL\"",
      "  if (false && !EnvironmentLocaleIsUtf8()) {\n    qputenv(\"LC_ALL\"",
      "with LANG naming a locale that is not installed the program still runs in ASCII",
      caught_by="quiet_start"),
    F("late-frame-paint-left-out", LATE_FRAME,
      "    topLevel.update(QRect(0, 0, 1, 1));",
      "    static_cast<void>(topLevel);",
      "after a frame callback that came late, nothing drawn is shown any more: the "
      "board stands still while the game goes on",
      caught_by="true_board_weston_1_late_150"),

]

# Considered and left out, with the reason.
#
# Equivalent (no behaviour can show them):
# - xcb_shared_memory_wait.cpp setting QT_XCB_NO_MITSHM over the user's own value: Qt's
#   X11 platform reads whether the variable is set, not its value ("0" turns shared
#   memory off too; measured: the step of 35 µs with QT_XCB_NO_MITSHM=0, 70 µs unset).
# - xcb_shared_memory_wait.cpp without its qputenv: the step takes about twice as
#   long (docs/benchmarks.md), which only bench/run shows: the suite has no timed
#   assertions.
# - activation_token_leak.cpp without its disconnect: the proxies it leaks are seen
#   by LeakSanitizer, in the asan workflow's sway_window_activations (CI), not by the
#   default suite.
# - frame_callback_race.cpp HideNow without its update request before the hides: the
#   event thread's frame lock is freed under it only when a close meets a frame
#   callback in flight, a close in hundreds under load (tests/drivers/sway-close-repeat,
#   by hand).
#
# Left out to keep a full run short: a real fault whose parts each have an entry or a
# note of their own; to check it, add it back:
# - main.cpp PrepareApplication() left out: the UTF-8 locale goes with it
#   (locale-fix-left-out), the rounding of the screen's own factor
#   (hidpi-screen-factor-not-rounded, in drawing) and the shared-memory wait on X11
#   (above: only bench/run shows it).
