# The rules: the end tests, the computer's choice and the start positions
# (src/game/), and where the flow and the window apply them.

BOARD = "src/game/board.cpp"
FLOW = "src/flow/flow.cpp"
WINDOW = "src/Unit1.cpp"
COMPUTER = "src/game/computer.cpp"

FAULTS += [
    # --- The rules ------------------------------------------------------------
    F("rules-computer-stuck-gap", BOARD,
      "return AllRowsAt(1, 2);",
      "return AllRowsAt(1, 3);",
      "the computer counts as stuck with a free cell in every row (O in 1, X in 3), "
      "and not when it really is",
      caught_by="BoardTest.JammedTestsLookAtEveryRowInPlay"),
    F("rules-end-skips-last-row", BOARD,
      "row <= rowcount; ++row) {\n    if (piecepos[pcComputer][row] != computerCol",
      "row < rowcount; ++row) {\n    if (piecepos[pcComputer][row] != computerCol",
      "the end test ignores the last row: a game ends while that row can still move",
      caught_by="BoardTest.JammedTestsLookAtEveryRowInPlay"),
    F("rules-end-test-swapped", FLOW,
      "computerToMove ? ComputerJammed() : PlayerJammed()",
      "computerToMove ? PlayerJammed() : ComputerJammed()",
      "after a move the game looks whether the side that just moved is stuck: "
      "ends are missed or called early",
      caught_by="Play.AfterAGameTheRowCountStaysLockedUntilANewGame"),
    F("rules-start-skips-end-test", FLOW,
      "gamestate = gsPlayer;\n    if (CheckEnd()) {\n      return;\n    }\n",
      "gamestate = gsPlayer;\n",
      "with the player first in a start where the player is stuck, the game does not "
      "end: \"Your move...\" with no move to make",
      caught_by="Play.AfterAGameTheRowCountStaysLockedUntilANewGame"),
    F("rules-move-onto-o", WINDOW,
      "if (piecepos[pcComputer][row] < column) {",
      "if (piecepos[pcComputer][row] <= column) {",
      "a click on the O's cell slides the X onto the O",
      caught_by="Play.WithThePlayerToMoveEveryButtonMovesButOnlyRightOfTheComputersPiece"),
    F("rules-setup-buttons-swapped", WINDOW,
      "PlacePiece(pcPlayer, row, column);\n    } else if (Button == mbRight) {\n"
      "      PlacePiece(pcComputer, row, column);",
      "PlacePiece(pcComputer, row, column);\n    } else if (Button == mbRight) {\n"
      "      PlacePiece(pcPlayer, row, column);",
      "in the setup the left button places the O and the right one the X",
      caught_by="Play.WithThePlayerToMoveEveryButtonMovesButOnlyRightOfTheComputersPiece"),
    # --- The computer's choice -----------------------------------------------
    F("computer-sum-not-xor", COMPUTER,
      "sum ^= Gap(row);",
      "sum += Gap(row);",
      "the computer adds the gaps instead of xor-ing them: it loses won positions",
      caught_by="Play.WithThePlayerToMoveEveryButtonMovesButOnlyRightOfTheComputersPiece"),
    F("computer-win-skips-last-row", COMPUTER,
      "row <= rowcount; ++row) {\n    const std::uint8_t gap = Gap(row);",
      "row < rowcount; ++row) {\n    const std::uint8_t gap = Gap(row);",
      "when only the last row restores nim-sum 0 the computer fails "
      "(error box \"no row lowers the nim-sum\")",
      caught_by="ComputerTest.EveryGapVectorOfTwoToFiveRowsGetsALegalMove"),
    F("computer-win-column-off-by-one", COMPUTER,
      "piecepos[pcPlayer][row] - target - 1)",
      "piecepos[pcPlayer][row] - target)",
      "the computer's winning move goes one cell too far: it gives away won games "
      "or runs onto the X",
      caught_by="ComputerTest.EveryGapVectorOfTwoToFiveRowsGetsALegalMove"),
    F("computer-never-plays-to-win", COMPUTER,
      "return nimSum != 0 ? WinningMove(nimSum) : RandomMove();",
      "return false && nimSum != 0 ? WinningMove(nimSum) : RandomMove();",
      "the computer plays at random even when it could win",
      caught_by="ComputerTest.EveryGapVectorOfTwoToFiveRowsGetsALegalMove"),
    F("computer-random-may-pass", COMPUTER,
      "col = Narrow<std::uint8_t>(k + 2);",
      "col = Narrow<std::uint8_t>(k + 1);",
      "the computer's random move may land on its own cell: it passes",
      caught_by="ComputerTest.EveryGapVectorOfTwoToFiveRowsGetsALegalMove"),
    # --- The start positions ---------------------------------------------------
    F("start-o-column", BOARD,
      "SetPiece(pcComputer, row, Narrow<std::uint8_t>(1 + a));",
      "SetPiece(pcComputer, row, Narrow<std::uint8_t>(2 + a));",
      "the standard start puts the O in column 2 instead of 1",
      caught_by="BoardTest.StandardStartPutsEveryRowAtGapTen"),
    F("start-random-inverted", BOARD,
      "if (randomstart) {",
      "if (!randomstart) {",
      "\"random start\" unchecked deals a random start, checked the standard one",
      caught_by="BoardTest.StandardStartPutsEveryRowAtGapTen"),
    F("start-same-every-run", BOARD,
      "  Randomize();\n",
      "",
      "the generator is never seeded: every run of the program deals the same "
      "random starts and the computer repeats its random moves",
      caught_by="Play.FirstMoveAndRandomStartOnlyChangeTheirOwnState"),
    F("start-ghost-pieces", BOARD,
      "  board.Fill({});\n",
      "",
      "a new game keeps the old game's pieces in its grid: they show as extra pieces",
      caught_by="BoardTest.ClearBoardEmptiesAllRowsWhateverTheRowCount"),
]

# Considered and left out, with the reason.
#
# Equivalent (no behaviour can show them):
# - computer.cpp `target < gap` -> `target <= gap`: with a nim-sum other than 0,
#   gap ^ nimSum never equals gap.
#
# Not a fault a player or a caller can name:
# - computer.cpp RandomMove taking the last of equally far rows (`>=`): the rule says
#   "the row whose piece stands furthest right"; which of equal rows is not part of it.
#
# Left out to keep a full run short: real faults, each of the same kind as an entry
# here, which stands for it (the name in brackets); to check one, add it back:
# - board.cpp AllRowsAt(ColCount - 1, ColCount) -> ColCount - 2, the player's end
#   test (rules-computer-stuck-gap); `||` -> `&&` in AllRowsAt, one piece of a row
#   enough for its end (rules-end-skips-last-row); Gap without its `- 1`
#   (computer-sum-not-xor).
# - piece_moves.cpp PlacePiece `<` -> `<=` and `>` -> `>=`, a piece put onto the
#   other in the setup (rules-move-onto-o).
# - computer.cpp the nim-sum without the last row (computer-win-skips-last-row); the
#   random move never next to the X, `furthest - 2` -> `- 3`
#   (computer-random-may-pass).
# - board.cpp the standard X in column 11 (start-o-column); the last row of a new
#   game empty (start-ghost-pieces); `piecepos.Fill` removed, a caller-only fault;
#   `Random(6)` -> `Random(3)` for a or b (start-random-inverted).
