# The way to the screen: how the paint box's strips reach the compositor, paced by
# its frames on Wayland (src/toolkit/retained_surface.cpp, frame_pacer.cpp).

SURFACE = "src/toolkit/retained_surface.cpp"
PACER = "src/toolkit/frame_pacer.cpp"

FAULTS += [
    F("screens-images-made-before-the-surface", SURFACE,
      "  ratio_ = widget_->devicePixelRatioF();\n  image_ = MakeImage(width, height, ratio_);\n"
      "  canvas_.ImageReplaced(width, height);\n  if (ratioChanged_) {\n"
      "    const PaintScope scope;\n    RunHandler(ratioChanged_);\n  }\n",
      "  if (ratioChanged_) {\n    const PaintScope scope;\n    RunHandler(ratioChanged_);\n"
      "  }\n  ratio_ = widget_->devicePixelRatioF();\n  image_ = MakeImage(width, height, ratio_);\n"
      "  canvas_.ImageReplaced(width, height);\n",
      "the images are made again at the old screen's ratio, before the paint box has "
      "taken the new one"),
    F("screens-ratio-handler-unguarded", SURFACE,
      "    RunHandler(ratioChanged_);",
      "    ratioChanged_();",
      "an error while the images are made again for another screen ends the program"),
    F("screens-ratio-error-inside-paint", SURFACE,
      "  if (ratioChanged_) {\n    const PaintScope scope;\n",
      "  if (ratioChanged_) {\n",
      "an error while the images are made again for another screen opens its box inside "
      "the paint"),
    # --- Frames that agree with themselves (Wayland) -----------------------------------
    F("commit-strips-miss-qt-paint", PACER,
      "    JoinPaint();\n    return false;\n  }\n  if (watched != window_) {",
      "    return false;\n  }\n  if (watched != window_) {",
      "a label's new text is committed without the strips that wait for the next frame: "
      "\"Computer moving\" over the player's piece short of its target, or after a reveal "
      "\"Your move...\" over the board before the computer's move"),
    F("commit-joined-strips-dropped", SURFACE,
      "[this] { widget_->update(std::exchange(deferred_, QRegion())); });",
      "[this] { deferred_ = QRegion(); });",
      "strips drawn while a frame is awaited are lost when Qt paints first: the computer's "
      "piece stays drawn at its old cell"),
    F("commit-strips-as-system-paints", PACER,
      "      waiting.atFrame(true);  // may ask for the next frame again",
      "      waiting.intoQtPaint();",
      "every frame of a slide counts as a paint the window system asked for and runs the "
      "game's paint handler, which redraws the whole board"),
    # --- The way to the screen ---------------------------------------------------
    F("surface-strips-unpaced-on-wayland", SURFACE,
      "  if (FramePacer::For(widget_) != nullptr) {\n    GatherForNextFrame(region);",
      "  if (false) {\n    GatherForNextFrame(region);",
      "on Wayland every strip is committed by itself, not at the compositor's frame: "
      "frames that show a new status line over an old board"),
    F("surface-repaint-inside-paint", SURFACE,
      "  if (InsidePaint()) {\n    // Qt refuses",
      "  if (false) {\n    // Qt refuses",
      "what a paint handler draws outside its own paint's region is never shown"),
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
# - frame_pacer.cpp the expose without JoinPaint: the strips that wait join every
#   update request of Qt's, so what an expose paints is already with them; only an
#   update posted in the same pass of the event loop as the expose, whose request
#   comes after it, would go out without them, a race no test can time. Measured: the
#   sway reveals pass without it.
# - frame_pacer.cpp an update request of ours whose strips already went out with a
#   paint of Qt's passed on (`return ours` -> `return false`): Qt then repaints the
#   whole window once more, the same pixels; a cost for bench/, not a behaviour.
# - frame_pacer.cpp PaintWhereALateFrameLostTheRequest without its
#   `topLevel_->update()`: it shows only when the compositor is slow to send a frame
#   at the moment of a drawing; the true-board test under sway meets it now and then,
#   no test can time it.
