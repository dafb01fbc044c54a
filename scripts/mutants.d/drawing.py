# The drawing: the board's colours, its geometry, the frame, the grid and the letters,
# at every scale (src/drawing/, the board's images in src/view/).

IMAGE = "src/view/board_image.cpp"
IMAGE_H = "src/view/board_image.h"
WINDOW = "src/Unit1.cpp"
LAYOUT = "src/layout/form_layout.cpp"
FRAME = "src/view/board_frame.cpp"
CANVAS = "src/drawing/canvas.cpp"
APPLICATION = "src/toolkit/application.cpp"

FAULTS += [
    # --- The drawing: colours --------------------------------------------------
    F("draw-o-colour", IMAGE,
      "{\"O\", clRed},",
      "{\"O\", clBlue},",
      "the computer's O is drawn blue, like the player's X",
      caught_by="Tiles.HaveAWhiteMarginAndTheLetterInsideTheInnerSquare"),
    F("draw-board-colour", IMAGE_H,
      "BoardColor{255, 255, 240};",
      "BoardColor{240, 255, 255};",
      "the board is pale cyan instead of cream",
      caught_by="real_window"),
    F("draw-board-white", IMAGE_H,
      "BoardColor{255, 255, 240};",
      "BoardColor{255, 255, 255};",
      "the board colour is the tiles' transparent white: an erased or slid-away piece "
      "stays on the board",
      caught_by="Tiles.HaveAWhiteMarginAndTheLetterInsideTheInnerSquare"),
    F("draw-grid-colour", IMAGE,
      "canvas.pen.color = clBlack;",
      "canvas.pen.color = TColor{128, 128, 128};",
      "the grid is grey instead of black",
      caught_by="Tiles.ChangeOnlyTheInnerSquareOfACellAndNeverAGridLine"),
    F("draw-tile-margin-opaque", IMAGE,
      "tile->transparent = true;",
      "tile->transparent = false;",
      "every piece and every erased cell paints a white ring over the grid lines "
      "round its cell",
      caught_by="Tiles.HaveAWhiteMarginAndTheLetterInsideTheInnerSquare"),
    # --- The drawing: geometry -------------------------------------------------
    F("draw-cell-column", IMAGE,
      "const int left = Narrow<std::uint8_t>(col - 1) * CellSize;",
      "const int left = Narrow<std::uint8_t>(col) * CellSize;",
      "a piece placed in the setup is drawn one cell right of where it stands",
      caught_by="BoardImage.DrawBoardDrawsThePiecesOfTheRowsInPlayAndShowsThem"),
    F("draw-click-rounds", WINDOW,
      "Narrow<std::uint8_t>(X / CellSize + 1);",
      "Narrow<std::uint8_t>((X + CellSize / 2) / CellSize + 1);",
      "a click in the right half of a cell names the next cell",
      caught_by="Play.WithThePlayerToMoveEveryButtonMovesButOnlyRightOfTheComputersPiece"),
    F("draw-board-position", LAYOUT,
      "PaintBox1->SetBounds(336, 18, 480, 80);",
      "PaintBox1->SetBounds(336, 20, 480, 80);",
      "the board and its frame stand 2 px lower than laid out",
      caught_by="Window.IsTheFixedSizeNimGameWindow"),
    F("draw-new-game-not-shown", IMAGE,
      "  ShowBoard();\n",
      "",
      "\"new game\" lays out the pieces but the screen keeps the old picture",
      caught_by="BoardImage.DrawBoardDrawsThePiecesOfTheRowsInPlayAndShowsThem"),
    # --- The frame -------------------------------------------------------------
    F("frame-one-pixel", FRAME,
      "canvas.FrameAround({x0 + 2, y0 + 2, x1 - 1, y1 - 1}, 2);",
      "canvas.FrameAround({x0 + 2, y0 + 2, x1 - 1, y1 - 1}, 1);",
      "the frame is one pixel thick instead of two",
      caught_by="Frame.FollowsTheRowCountAndTheOldOneIsErased"),
    F("frame-scaled-rounds-each-side", CANVAS,
      "const int thick = ratio == 1 ? width : std::max(1, static_cast<int>(std::floor(width * ratio)));",
      "const int thick = ratio == 1 ? width : std::max(1, static_cast<int>(std::ceil(width * ratio)));",
      "on a screen scaled by 1.75 the frame is 4 device pixels thick and runs into the "
      "board's erased band",
      caught_by="x11_window_tests_at_scale_1.25"),
    F("hidpi-tiles-at-ratio-one", IMAGE,
      "    tile->SetDevicePixelRatio(ScreenRatio());\n",
      "",
      "on a screen scaled by 2 the letters are the 40 x 40 tiles doubled: 2 x 2 blocks",
      caught_by="window_at_scale_1.25/ScaledWindow.DrawsAtTheScaleFactorUnroundedWhateverTheRoundingPolicy"),
    F("hidpi-lines-one-device-pixel", CANVAS,
      "return std::max(1, qRound(image_->devicePixelRatio()));",
      "return 1;",
      "on a scaled screen the grid lines are one device pixel, thinner than the frame's "
      "proportion and uneven against the cells",
      caught_by="x11_window_tests_at_scale_2"),
    F("hidpi-screen-factor-not-rounded", APPLICATION,
      "  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);\n",
      "",
      "at Xft.dpi 144 the game draws at 1.5 device pixels a pixel, not at 2: grid lines "
      "of uneven width, and at 120 dpi letters resampled at 1.25 instead of a crisp 1",
      caught_by="true_board_x11-dpi_120"),
    F("frame-gap-left", FRAME,
      "Narrow<std::uint16_t>(box->x() - 2);",
      "Narrow<std::uint16_t>(box->x() - 3);",
      "the frame's left side stands off the board with a one-pixel gap",
      caught_by="Frame.FollowsTheRowCountAndTheOldOneIsErased"),
    F("frame-old-not-erased", FRAME,
      "top + box->height() + 2});",
      "top + box->height()});",
      "after a smaller row count the old frame's bottom line stays on the window",
      caught_by="Frame.FollowsTheRowCountAndTheOldOneIsErased"),
    F("frame-not-redrawn", WINDOW,
      "  ResizeBoard();\n  DrawFrame();\n",
      "  ResizeBoard();\n",
      "a row-count button erases the frame and does not draw it again",
      caught_by="Frame.TheRowCountButtonsDrawItAgainAtOnce"),
    # --- The grid --------------------------------------------------------------
    F("grid-top-edge-line", IMAGE,
      "for (int y = CellSize; y < image.Height(); y += CellSize) {",
      "for (int y = 0; y < image.Height(); y += CellSize) {",
      "a black line along the board's top edge",
      caught_by="Frame.FollowsTheRowCountAndTheOldOneIsErased"),
    F("grid-first-line-missing", IMAGE,
      "for (int x = CellSize; x < image.Width(); x += CellSize) {",
      "for (int x = 2 * CellSize; x < image.Width(); x += CellSize) {",
      "no line between columns 1 and 2",
      caught_by="Frame.FollowsTheRowCountAndTheOldOneIsErased"),
    F("grid-same-row-count-not-shown", WINDOW,
      "if (rowcount == previous) {",
      "if (rowcount != previous) {",
      "clicking the row count already down leaves the old pieces on the screen",
      caught_by="Play.ARowCountButtonDuringSetupDropsThePosition"),
    # --- The letters -----------------------------------------------------------
    F("letter-left", IMAGE,
      "canvas.TextOut(10, 2,",
      "canvas.TextOut(4, 2,",
      "the letter stands 6 px left of its place in the tile",
      caught_by="Tiles.PlaceTheLettersTextCellAtTenTwo"),
    F("letter-lower", IMAGE,
      "canvas.TextOut(10, 2,",
      "canvas.TextOut(10, 5,",
      "the letter stands 3 px below its place in the tile",
      caught_by="Tiles.PlaceTheLettersTextCellAtTenTwo"),
    F("letter-small", IMAGE,
      "{QString::fromLatin1(GameTypeface), 36, look.colour, true}",
      "{QString::fromLatin1(GameTypeface), 24, look.colour, true}",
      "the letters are drawn in a 24 px cell instead of 36 px",
      caught_by="Tiles.HaveAWhiteMarginAndTheLetterInsideTheInnerSquare"),
    F("letter-x-glyph", IMAGE,
      "{\"X\", clBlue},",
      "{\"+\", clBlue},",
      "the player's piece shows \"+\" instead of \"X\"",
      caught_by="Tiles.HaveAWhiteMarginAndTheLetterInsideTheInnerSquare"),
]

# Considered and left out, with the reason.
#
# Equivalent (no behaviour can show them):
# - board_image.cpp `canvas.brush.clear = true` -> false: the text cell
#   (10..10+advance, 2..38) lies inside the inner square, already filled with the
#   same brush colour.
# - board_image.cpp DrawGrid `x < image.Width()` -> `<=`: the extra line lies
#   outside the image and is clipped.
# - board_image.cpp DrawBoard without its DrawGrid: every cell's tile repaints its
#   inner square, and nothing but the grid is ever drawn in the margins it leaves.
# - canvas.cpp LineTo drawing its end point too: every line the game draws ends on
#   the edge of its surface (clipped) or where the next line of a closed outline
#   starts. Only a caller of the toolkit sees it.
#
# Left out to keep a full run short: real faults, each of the same kind as an entry
# here, which stands for it (the name in brackets); to check one, add it back:
# - board_image.cpp the tile's fill over its own grid lines, `{2, 2, ...}` ->
#   `{0, 0, ...}` (draw-tile-margin-opaque); DrawBoard without column 12
#   (draw-new-game-not-shown); letters not bold (letter-small); the tile's margin in
#   the board colour (draw-tile-margin-opaque).
# - board_frame.cpp the frame in blue, without its bottom side, the old place erased
#   in white, boardbmp not resized (frame-one-pixel, frame-old-not-erased).
# - color.h Widen5 without its low bits: colours read back darker
#   (draw-board-colour); it rebuilds everything twice.
# - canvas.cpp Draw without Changed(): a drawn bitmap not shown
#   (draw-new-game-not-shown); TextOut's baseline moved (letter-left, letter-lower).
# - Unit1.cpp a press at x = 480 taken as column 13 (draw-click-rounds).
# - font.cpp `>` -> `>=` in the cell-height search, letters a size smaller
#   (letter-small); setPixelSize -> setPointSize, larger captions
#   (draw-board-position).
# - board_image.h CellSize changed: every test sees it at once, and it rebuilds
#   everything twice.
