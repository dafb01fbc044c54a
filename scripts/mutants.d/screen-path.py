# The way to the screen: how the paint box's strips reach the compositor, paced by
# its frames on Wayland (src/toolkit/retained_surface.cpp, frame_pacer.cpp).

SURFACE = "src/toolkit/retained_surface.cpp"
PACER = "src/toolkit/frame_pacer.cpp"
PLATFORM = "src/toolkit/running_platform.cpp"

FAULTS += [
    F("screens-images-made-before-the-surface", SURFACE,
      "  ratio_ = widget_->devicePixelRatioF();\n  image_ = MakeImage(width, height, ratio_);\n"
      "  canvas_.ImageReplaced(width, height);\n  if (ratioChanged_) {\n"
      "    const PaintScope scope;\n    RunHandler(ratioChanged_);\n  }\n",
      "  if (ratioChanged_) {\n    const PaintScope scope;\n    RunHandler(ratioChanged_);\n"
      "  }\n  ratio_ = widget_->devicePixelRatioF();\n  image_ = MakeImage(width, height, ratio_);\n"
      "  canvas_.ImageReplaced(width, height);\n",
      "the images are made again at the old screen's ratio, before the paint box has "
      "taken the new one",
      caught_by="window_between_screens_1_1.75/ScreenChangeOfABox.TheRatioHandlerRunsGuardedOnTheNewSurfaceBeforeThePaint"),
    F("screens-ratio-handler-unguarded", SURFACE,
      "    RunHandler(ratioChanged_);",
      "    ratioChanged_();",
      "an error while the images are made again for another screen ends the program",
      caught_by="window_between_screens_1_1.75/ScreenChangeOfABox.TheRatioHandlerRunsGuardedOnTheNewSurfaceBeforeThePaint"),
    F("screens-ratio-error-inside-paint", SURFACE,
      "  if (ratioChanged_) {\n    const PaintScope scope;\n",
      "  if (ratioChanged_) {\n",
      "an error while the images are made again for another screen opens its box inside "
      "the paint",
      caught_by="window_between_screens_1_1.75/ScreenChangeOfABox.TheRatioHandlerRunsGuardedOnTheNewSurfaceBeforeThePaint"),
    # --- Frames that agree with themselves (Wayland) -----------------------------------
    F("commit-strips-miss-qt-paint", PACER,
      "    JoinPaint();\n    return false;\n  }\n  if (watched != window_) {",
      "    return false;\n  }\n  if (watched != window_) {",
      "a label's new text is committed without the strips that wait for the next frame: "
      "\"Computer moving\" over the player's piece short of its target, or after a reveal "
      "\"Your move...\" over the board before the computer's move",
      caught_by="sway_window_reveals"),
    F("commit-joined-strips-dropped", SURFACE,
      "  widget_->update(std::exchange(deferred_, QRegion()));\n}",
      "  deferred_ = QRegion();\n}",
      "strips drawn while a frame is awaited are lost when Qt paints first: the computer's "
      "piece stays drawn at its old cell",
      caught_by="true_board_weston_1"),
    F("commit-strips-as-system-paints", PACER,
      "    surface->ShowAtFrame();",
      "    surface->JoinQtPaint();",
      "every frame of a slide counts as a paint the window system asked for and runs the "
      "game's paint handler, which redraws the whole board",
      caught_by="wayland_window"),
    # --- The way to the screen ---------------------------------------------------
    F("surface-strips-unpaced-on-wayland", SURFACE,
      "  if (FramePacer* pacer = Pacer()) {\n    GatherForNextFrame(*pacer, region);",
      "  if (FramePacer* pacer = Pacer(); false) {\n    GatherForNextFrame(*pacer, region);",
      "on Wayland every strip is committed by itself, not at the compositor's frame: "
      "frames that show a new status line over an old board",
      caught_by="wayland_window"),
    F("surface-repaint-inside-paint", SURFACE,
      "  if (InsidePaint()) {\n    // Qt refuses",
      "  if (false) {\n    // Qt refuses",
      "what a paint handler draws outside its own paint's region is never shown",
      caught_by="window_at_scale_1.25/ScaledWindow.DrawsAtTheScaleFactorUnroundedWhateverTheRoundingPolicy"),
    # --- One road: the platform's facts, the pacer's interface ------------------------
    F("platform-wayland-inverted", PLATFORM,
      "  return PlatformName().startsWith(QLatin1String(\"wayland\"));",
      "  return !PlatformName().startsWith(QLatin1String(\"wayland\"));",
      "on Wayland every strip of a slide is committed by itself and a close on Qt 6.4.2 "
      "does not wait for a quiet frame; on X11 the drawings wait for frames that never come",
      caught_by="Surfaces.DrawingOutsideAPaintIsOnScreenAtOnceWithoutThePaintHandler"),
    F("platform-qt-older-inverted", PLATFORM,
      "  return QLibraryInfo::version() < QVersionNumber(major, minor, patch);",
      "  return QLibraryInfo::version() >= QVersionNumber(major, minor, patch);",
      "on Qt 6.4.2 a window on Wayland closes while Qt may still await a frame callback, "
      "and the activation tokens leak",
      caught_by="RunningPlatform.QtOlderThanOpensOnlyAboveTheReleaseThatRuns"),
    F("pacer-request-never-kept", PACER,
      "  if (std::find(waiting_.begin(), waiting_.end(), surface) == waiting_.end()) {",
      "  if (std::find(waiting_.begin(), waiting_.end(), surface) != waiting_.end()) {",
      "on Wayland a drawing asks for the compositor's frame and is never shown",
      caught_by="true_board_weston_1"),
    F("pacer-notice-not-sent", PACER,
      "  if (notice) {\n    Q_EMIT FrameCame(!due.empty());",
      "  if (false && notice) {\n    Q_EMIT FrameCame(!due.empty());",
      "on Qt 6.4.2 a window on Wayland closes half a second after the close, at the "
      "limit, not at the first frame that shows nothing new",
      caught_by="true_board_weston_1"),
    F("pacer-notice-always-shown", PACER,
      "    Q_EMIT FrameCame(!due.empty());",
      "    Q_EMIT FrameCame(true);",
      "on Qt 6.4.2 a window on Wayland whose compositor keeps sending frames never "
      "closes",
      caught_by="sway_window_closes"),
    F("commit-strips-dropped-at-frame", SURFACE,
      "  Repaint(std::exchange(deferred_, QRegion()));\n}\n\nvoid RetainedSurface::JoinQtPaint",
      "  deferred_ = QRegion();\n}\n\nvoid RetainedSurface::JoinQtPaint",
      "on Wayland what is drawn while no paint of Qt's comes is never shown: a slide's "
      "piece stays where it started",
      caught_by="true_board_weston_1"),
    F("expose-join-left-out", PACER,
      "    JoinPaint();\n    PaintWhereALateFrameLostTheRequest(",
      "    PaintWhereALateFrameLostTheRequest(",
      "after a late frame the first picture shows a status line changed meanwhile over "
      "only the part of the slide drawn until then: the sliding piece torn or gone",
      caught_by="true_board_sway_1_late_150"),
    F("pacer-kept-for-another-window", SURFACE,
      "  if (window != pacedWindow_) {",
      "  if (pacedWindow_ == nullptr) {",
      "on Wayland a paint box moved into another window keeps asking the first window's "
      "pacer: its drawings wait for frames of a window they are not in",
      caught_by="wayland_window"),

]

# Considered and left out, with the reason.
#
# Equivalent (no behaviour can show them):
# - retained_surface.cpp ShowChange without its `!widget_->isVisible()` return: Qt's
#   repaint does nothing for a hidden widget, and on Wayland the strips wait for a
#   frame that a hidden window never gets; the expose of its next show paints them, as
#   the first show paints all of it.
# - retained_surface.cpp Paint without `system = widget_->rect()` after a change of
#   ratio: Qt repaints the whole window after a screen change, and only a flush asked
#   for inside a paint and not yet painted would be left out of the handler's part.
#
# Not a fault a player or a caller can name:
# - frame_pacer.cpp an update request of ours whose strips already went out with a
#   paint of Qt's passed on (`return ours` -> `return false`): Qt then repaints the
#   whole window once more, the same pixels; a cost for bench/, not a behaviour.
# - late_frame_lost_request.cpp painting the whole window (`topLevel.update()`) rather
#   than one pixel: the same pictures, one paint of the whole window more after a late
#   frame; but it would hide the expose's join, whose entry then survives.
