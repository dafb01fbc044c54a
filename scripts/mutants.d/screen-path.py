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
