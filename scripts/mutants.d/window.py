# The window: the handler guard and its error box, the deferred close, a window
# destroyed by another client, the placement (src/Unit1.cpp, src/toolkit/).

GUARD = "src/toolkit/handler_guard.cpp"
ERROR_BOX = "src/toolkit/error_box.cpp"
WINDOW = "src/Unit1.cpp"
PAINT_BOX = "src/toolkit/paint_box.cpp"
FORM = "src/toolkit/form.cpp"
MAXIMISE_ROOM = "src/toolkit/maximise_room.cpp"
DESTROYED = "src/toolkit/destroyed_window.cpp"
MODAL_CLOSE = "src/toolkit/modal_blocked_close.cpp"
INPUT_BLOCK = "src/toolkit/window_input_block.cpp"

FAULTS += [
    # --- The handler guard and its error box -----------------------------------
    F("guard-message-lost", GUARD,
      "ReportError(QString::fromLocal8Bit(error.what()));",
      "ReportError(QStringLiteral(\"Unknown error\"));",
      "the error box says \"Unknown error\" instead of what went wrong",
      caught_by="window_between_screens_1_1.75/ScreenChangeOfABox.TheRatioHandlerRunsGuardedOnTheNewSurfaceBeforeThePaint"),
    F("guard-box-inside-paint", ERROR_BOX,
      "  if (InsidePaint()) {",
      "  if (false) {",
      "an error in a paint opens the error box inside the paint",
      caught_by="window_between_screens_1_1.75/ScreenChangeOfABox.TheRatioHandlerRunsGuardedOnTheNewSurfaceBeforeThePaint"),
    F("guard-box-title", ERROR_BOX,
      "boxParent ? boxParent->window()->windowTitle() : QString();",
      "QString();",
      "the error box has no title instead of the window's \"nim game\"",
      caught_by="Surfaces.TheErrorBoxIsTheStandardOneTitledWithItsWindow"),
    F("guard-box-not-over-window", WINDOW,
      "  SetErrorBoxParent(this);\n",
      "",
      "the error box is not over the game's window (no parent: placed anywhere)",
      caught_by="Window.AnErrorInAHandlerOpensTheErrorBoxOverTheWindow"),
    F("guard-board-press-unguarded", PAINT_BOX,
      "RunHandler([&] { onMouseDown(button, x, y); });",
      "onMouseDown(button, x, y);",
      "an error in a board press ends the program instead of showing the error box",
      caught_by="Interrupt.AnErrorAfterANewGameInThePauseLeavesTheNewGameGoingOn"),
    # --- The deferred close ----------------------------------------------------
    F("close-not-deferred", FORM,
      "if (HandlerDepth() > 0) {",
      "if (HandlerDepth() > 1) {",
      "a close during a move closes the window at once, in the middle of the move",
      caught_by="Surfaces.ACloseWhileAPaintsErrorIsReportedWaitsForTheReport"),
    F("close-never-carried-out", GUARD,
      "  if (QWidget* window = closePending) {\n    closePending = nullptr;\n"
      "    QTimer::singleShot(0, window, [window] { window->close(); });\n  }\n",
      "  closePending = nullptr;\n",
      "a close asked for during a move is never carried out: the window stays open",
      caught_by="Surfaces.ACloseWhileAPaintsErrorIsReportedWaitsForTheReport"),
    F("destroyed-window-ignored", DESTROYED,
      "    CloseWhenHandlersDone(window_);\n",
      "",
      "a window destroyed by another client leaves the program running, invisible",
      caught_by="real_window"),
    F("placement-off-screen", FORM,
      "if (centred.left() >= available.left() && centred.top() >= available.top()) {",
      "if (true) {",
      "on a screen narrower than the window its left edge and title bar are off the screen",
      caught_by="real_window"),
    # --- A close asked for while the error box is open ---------------------------------
    F("close-under-error-box-dropped", MODAL_CLOSE,
      "    CloseWhenHandlersDone(window);\n",
      "",
      "on X11 a close through the window manager while the error box is open is lost: "
      "the window stays after the box is answered",
      caught_by="real_window"),
    F("close-under-error-box-unwatched", ERROR_BOX,
      "        blockedCloseWatch_(parent) {}",
      "        blockedCloseWatch_(nullptr) {}",
      "on X11 the error box watches no window: a close asked for while it is open is lost",
      caught_by="real_window"),
    F("close-under-error-box-modal-on-wayland", MODAL_CLOSE,
      "  box.setWindowModality(Qt::NonModal);\n",
      "",
      "on Wayland the error box is a modal box of Qt's: a close of the window while it is "
      "open is lost (from Qt's title bar; from Qt 6.7.1 on, the compositor's too)",
      caught_by="wayland_window"),
    F("error-box-window-takes-clicks-on-wayland", MODAL_CLOSE,
      "  const WindowInputBlock inputBlock(window);\n",
      "",
      "on Wayland the window takes clicks while the error box is open",
      caught_by="wayland_window"),
    F("error-box-takes-no-answer-on-wayland", INPUT_BLOCK,
      "  if (const auto* platformWindow = qobject_cast<const QWindow*>(watched)) {\n"
      "    return platformWindow == window_->windowHandle();",
      "  if (qobject_cast<const QWindow*>(watched) != nullptr) {\n    return true;",
      "on Wayland the error box takes no input while it is open, the window's block "
      "covering it too: it cannot be answered",
      caught_by="wayland_window"),
    F("close-under-paint-error-box-at-once", ERROR_BOX,
      "[text] { RunHandler([text] { ShowError(text); }); });",
      "[text] { ShowError(text); });",
      "a close asked for while the error box of a paint's error is open closes the window "
      "at once, behind the box",
      caught_by="Surfaces.ACloseWhileAPaintsErrorIsReportedWaitsForTheReport"),
    # --- The frame: no maximising, whoever asks for it ---------------------------------
    F("frame-maximise-button-given-back", FORM,
      "Qt::WindowMinimizeButtonHint |",
      "Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |",
      "the window asks the desktop for a maximise button",
      caught_by="Window.IsTheFixedSizeNimGameWindow"),
    F("frame-maximise-carried-out", FORM,
      "if (event->type() == QEvent::WindowStateChange && windowState().testFlag(Qt::WindowMaximized)) {",
      "if (event->type() == QEvent::WindowStateChange && false) {",
      "under GNOME Shell a click on the maximise button of Qt's title bar moves the "
      "window to the corner, and the button turns into a restore button",
      caught_by="Window.StaysAsItWasWhenTheTitleBarAsksToMaximiseIt"),
    F("frame-maximise-size-kept-fixed", FORM,
      "        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);\n",
      "",
      "under Weston 10 with Qt 6.4 a click on the maximise button of Qt's title bar "
      "ends the program: Weston takes the window's next drawing for a protocol error",
      caught_by="wayland_window"),
    F("frame-maximise-room-never", MAXIMISE_ROOM,
      "return OnWayland() && QtOlderThan(6, 7, 0) &&",
      "return OnWayland() && QtOlderThan(6, 4, 0) &&",
      "under Weston 10 with Qt 6.4 a click on the maximise button of Qt's title bar "
      "ends the program (the size stays fixed for the Qt that needs it free)",
      caught_by="wayland_window"),
    F("frame-maximised-size-refused", FORM,
      "  } else if (maximumSize() != fixedSize_ && !maximisedByCompositor_) {",
      "  } else if (maximumSize() != fixedSize_) {",
      "under Weston 10 with Qt 6.4 the window refuses the maximised size too: its next "
      "drawing breaks the protocol and the program ends",
      caught_by="wayland_window"),
    F("frame-other-size-taken", FORM,
      "    resize(fixedSize_);\n",
      "",
      "under Weston 10 with Qt 6.4 the window takes any size the user drags its border to",
      caught_by="wayland_window"),
    F("frame-maximise-asked-away-once", FORM,
      "    unmaximiseAfterPaint_ = true;\n",
      "",
      "under Weston a click on the maximise button leaves the window maximised: Weston "
      "drops the request to leave the state that comes before the maximised size is "
      "committed",
      caught_by="wayland_window"),

]

# Considered and left out, with the reason.
#
# Caught only on another release:
# - form.cpp the size refused also where the hints fix it (`maximumSize() !=
#   fixedSize_ &&` left out): Qt 6.11 gives the window the maximised size before it
#   tells of the state, and the refusal's commit at the window's own size ends the
#   connection; wayland_window catches it on unstable (scripts/debian-check sid), and
#   nothing differs on Debian 12, whose Qt holds the window to fixed hints itself.
#
# Caught only on another desktop:
# - maximise_room.cpp without the GNOME exception: the window would take GNOME Shell's
#   maximised size for one drawing where it now keeps its own; the suite has no GNOME
#   Shell (checked by hand, docs/window-frame.md).
#
# Equivalent (no behaviour can show them):
# - Unit1.cpp FormCreate outside RunHandler: nothing on its path can throw, and no
#   close can arrive before the window shows.
# - handler_guard.cpp the pending close carried out at once instead of through the
#   message loop: it runs when the outermost handler returns, so the window closes
#   at the same moment.
# - handler_guard.cpp `closePending = nullptr` removed: the program ends with the
#   first close; closing a closed window again does nothing.
# - window_input_block.cpp without `removeEventFilter`: Qt removes the filter of an
#   object that is destroyed.
#
# Left out to keep a full run short: real faults, each of the same kind as an entry
# here, which stands for it (the name in brackets); to check one, add it back:
# - handler_guard.cpp `catch (...)` silent, though nothing in the game throws
#   anything but a std::exception (guard-message-lost); CloseWhenHandlersDone
#   with no handler running, caller-only (close-never-carried-out); the box's
#   parent nullptr (guard-box-not-over-window).
# - retained_surface.cpp the PaintScope round the paint handler removed
#   (guard-box-inside-paint).
# - speed_button.cpp, retained_surface.cpp the button's and the paint handler's
#   RunHandler removed (guard-board-press-unguarded); plain buttons made checkable,
#   staying down (controls-group-not-exclusive).
# - form.cpp `event->ignore()` removed: the same early close as close-not-deferred.
