# The view: the slide and its pace, and the board's images made again for another
# screen (src/view/).

MOVES = "src/view/piece_moves.cpp"
WINDOW = "src/Unit1.cpp"
REMAKE = "src/view/board_remake.cpp"
IMAGE = "src/view/board_image.cpp"

FAULTS += [
    # --- The slide and its pace ------------------------------------------------
    F("pace-1ms", MOVES,
      "Pause(3);",
      "Pause(1);",
      "a slide runs three times too fast: 1 ms a pixel instead of 3",
      caught_by="Interrupt.TheUninterruptedMoveIsTheOneTheOtherTestsCutShort"),
    F("pace-4ms", MOVES,
      "Pause(3);",
      "Pause(4);",
      "a slide runs a third too slow: 4 ms a pixel instead of 3",
      caught_by="Interrupt.TheUninterruptedMoveIsTheOneTheOtherTestsCutShort"),
    F("slide-two-pixels-a-step", MOVES,
      "x = Narrow<std::uint16_t>(x + direction);",
      "x = Narrow<std::uint16_t>(x + 2 * direction);",
      "a slide jumps two pixels a step: twice as fast and jerky",
      caught_by="Interrupt.TheUninterruptedMoveIsTheOneTheOtherTestsCutShort"),
    F("slide-no-erase", MOVES,
      "    RedrawStrip(x, y);\n",
      "",
      "a sliding piece leaves a smear along its way",
      caught_by="Interrupt.TheUninterruptedMoveIsTheOneTheOtherTestsCutShort"),
    F("slide-grid-half-redrawn", MOVES,
      "lineX <= x + CellSize)",
      "lineX <= x + CellSize / 2)",
      "a piece sliding left wipes out the grid lines it passes",
      caught_by="Interrupt.TheUninterruptedMoveIsTheOneTheOtherTestsCutShort"),
    F("slide-screen-half", MOVES,
      "ShowOnPaintBox({x - 1, y, x + CellSize + 1, y + CellSize});",
      "ShowOnPaintBox({x + CellSize / 2, y, x + CellSize + 1, y + CellSize});",
      "only the right half of a sliding piece reaches the screen: its left half is torn",
      caught_by="Interrupt.TheUninterruptedMoveIsTheOneTheOtherTestsCutShort"),
    F("slide-goes-on-after-new-game", MOVES,
      "if (GameNumber() != game) {",
      "if (false && GameNumber() != game) {",
      "\"new game\" during a slide: the old move slides on over the new board",
      caught_by="NewGameDuringMove.LaysOutTheNewGameAndDropsTheMove/PlayerSlide"),
    # --- Images that follow the screen ------------------------------------------------
    F("screens-images-keep-old-ratio", WINDOW,
      "  PaintBox1->onRatioChanged = [] { RemakeBoardImages(); };\n",
      "",
      "after a move to a screen of another scale the board is resampled: letters in "
      "doubled pixels, every step of a slide about 40 times slower",
      caught_by="window_between_screens_1_1.75/ScreenChange.AWindowFirstShownOnTheOtherScreenHasImagesAtItsRatio"),
    F("screens-tiles-keep-old-ratio", REMAKE,
      "  MakeTiles();\n",
      "",
      "after a move to another screen the pieces are resampled from the old tiles",
      caught_by="window_between_screens_1_1.75/ScreenChange.AWindowFirstShownOnTheOtherScreenHasImagesAtItsRatio"),
    F("screens-board-resampled", REMAKE,
      "  MakeBoardBitmap();\n  if (position) {",
      "  boardbmp->SetDevicePixelRatio(tiles[0]->DevicePixelRatio());\n  if (false && position) {",
      "after a move to another screen the board keeps the old picture, resampled",
      caught_by="window_between_screens_1_2/States/ScreenChangeIn.TheImagesAreMadeAgainAtTheNewRatioWithWhatTheBoardShowed/InTheSetup"),
    F("screens-pieces-not-redrawn", REMAKE,
      "  if (position) {",
      "  if (false && position) {",
      "after a move to another screen the board shows the empty grid in the middle of "
      "a game",
      caught_by="window_between_screens_1_2/States/ScreenChangeIn.TheImagesAreMadeAgainAtTheNewRatioWithWhatTheBoardShowed/InTheSetup"),
    F("screens-grid-shown-with-pieces", REMAKE,
      "  if (position) {",
      "  if (true || position) {",
      "after a change of the row count, a move to another screen shows the old "
      "position on the empty board",
      caught_by="window_between_screens_1_2/States/ScreenChangeIn.TheImagesAreMadeAgainAtTheNewRatioWithWhatTheBoardShowed/AfterTheRowCount"),
    F("screens-slide-piece-left-in-old-cell", MOVES,
      "  const Slide& slide = *slideUnderWay;\n"
      "  const TRect from = CellRect(slide.row, slide.from);\n"
      "  TCanvas& canvas = boardbmp->Canvas();\n"
      "  canvas.Draw(from.left, from.top, *tiles.at(pcEmpty));\n"
      "  canvas.Draw(slide.x, from.top, *tiles.at(slide.side));\n",
      "",
      "a move to another screen during a slide draws the moving piece back in its "
      "old cell: a second piece stays there after the slide",
      caught_by="window_between_screens_1_2/Moments/ScreenChangeDuring.EveryStepAfterTheMoveIsAsOnAWindowStartedThere/PlayerSlide"),
    F("screens-slide-piece-at-its-start", MOVES,
      "      slideUnderWay->x = x;\n",
      "",
      "a move to another screen during a slide draws the moving piece where the slide "
      "began, a ghost left behind",
      caught_by="window_between_screens_1_2/Moments/ScreenChangeDuring.EveryStepAfterTheMoveIsAsOnAWindowStartedThere/PlayerSlide"),
    F("screens-abandoned-slide-drawn", MOVES,
      "if (!slideUnderWay || slideUnderWay->game != GameNumber()) {",
      "if (!slideUnderWay) {",
      "a move to another screen after a new game laid out during a slide draws that "
      "slide's piece onto the new board",
      caught_by="window_between_screens_1_2/States/ScreenChangeIn.TheImagesAreMadeAgainAtTheNewRatioWithWhatTheBoardShowed/NewGameDuringASlide"),
    F("screens-tiles-replaced-under-a-slide", IMAGE,
      "    if (!tiles.at(code)) {\n      tiles.at(code) = std::make_unique<TBitmap>();",
      "    if (true) {\n      tiles.at(code) = std::make_unique<TBitmap>();",
      "a move to another screen during a slide frees the tile the slide draws",
      caught_by="window_between_screens_1_2/Moments/ScreenChangeDuring.EveryStepAfterTheMoveIsAsOnAWindowStartedThere/PlayerSlide"),
]

# Considered and left out, with the reason.
#
# Equivalent (no behaviour can show them):
# - piece_moves.cpp RedrawStrip `x <= lineX` -> `<`, `lineX <= x + CellSize` -> `<`:
#   lines at the tile's own edges fall in its transparent two-pixel margin, which
#   never covers them.
# - piece_moves.cpp RedrawStrip lines only down to `y + CellSize`: a slide covers
#   grid lines in its own row only.
# - piece_moves.cpp the screen rectangle of a step without its extra column on
#   either side: those columns lie in the tile's transparent margin; nothing there
#   changes in one step.
# - piece_moves.cpp `old > target` -> `old >= target`: equal columns take no step.
#
# Left out to keep a full run short: real faults, each of the same kind as an entry
# here, which stands for it (the name in brackets); to check one, add it back:
# - piece_moves.cpp the redrawn lines grey (draw-grid-colour); MovePiece without
#   `busy = true`, caller-only since the game's callers set busy themselves
#   (pause-computer-not-busy); `board[row][old] = pcEmpty` removed, a caller-only
#   fault seen by a redraw of the position (slide-no-erase).
# - Left out as caught by every game: the slide's `piecepos[side][row] = target`
#   removed.
