# The flow: the status messages, the computer's pause, the controls' first states
# and locks, and input that comes again and again (src/flow/ and the controls).

FLOW = "src/flow/flow.cpp"
WINDOW = "src/Unit1.cpp"
LAYOUT = "src/layout/form_layout.cpp"
BOARD = "src/game/board.cpp"
BUTTON = "src/toolkit/speed_button.cpp"
GUARD = "src/toolkit/handler_guard.cpp"

FAULTS += [
    # --- Every status message ----------------------------------------------------
    F("msg-welcome", FLOW,
      "      ShowMessage(\"Welcome at the Nim puzzles\");\n",
      "",
      "no welcome on the status line at start-up",
      caught_by="Play.FirstMoveAndRandomStartOnlyChangeTheirOwnState"),
    F("msg-select-new-game", WINDOW,
      "  msglabel->setText(QStringLiteral(\"Select new game\"));\n",
      "",
      "a row-count button leaves the old status line instead of \"Select new game\"",
      caught_by="Play.AfterAGameTheRowCountStaysLockedUntilANewGame"),
    F("msg-select-newgame-on-start", FLOW,
      "        ShowMessage(\"Select < newgame>\");\n",
      "",
      "\"start\" outside the setup does not ask for a new game",
      caught_by="Play.WithThePlayerToMoveEveryButtonMovesButOnlyRightOfTheComputersPiece"),
    F("msg-computer-moving-first", FLOW,
      "    ShowMessage(\"Computer moving\");\n    ComputerTurn();",
      "    ComputerTurn();",
      "with the computer first, no \"Computer moving\" while it thinks and moves",
      caught_by="Play.ComputerFirstThinksThenMovesThenHandsOver"),
    F("msg-computer-moving-reply", FLOW,
      "      ShowMessage(\"Computer moving\");\n      gamestate = gsComputer;",
      "      gamestate = gsComputer;",
      "after the player's move, no \"Computer moving\" while the computer thinks and moves",
      caught_by="Interrupt.TheUninterruptedMoveIsTheOneTheOtherTestsCutShort"),
    F("msg-your-move-first", FLOW,
      "    ShowMessage(\"Your move...\");\n  }\n",
      "  }\n",
      "with the player first, no \"Your move...\" at the start",
      caught_by="Play.WithThePlayerToMoveEveryButtonMovesButOnlyRightOfTheComputersPiece"),
    F("msg-your-move-reply", FLOW,
      "      ShowMessage(\"Your move...\");\n      gamestate = gsPlayer;",
      "      gamestate = gsPlayer;",
      "after the computer's move the status line still says \"Computer moving\"",
      caught_by="Play.WithThePlayerToMoveEveryButtonMovesButOnlyRightOfTheComputersPiece"),
    F("msg-won-computer-stuck-at-start", FLOW,
      "      ShowMessage(\"You have won !\");\n      gamestate = gsIdle;",
      "      gamestate = gsIdle;",
      "with the computer first in a start where it is stuck, the game ends without "
      "\"You have won !\"",
      caught_by="Play.JammedStartsEndAtOnceOrPlayOn"),
    F("msg-end-swapped", FLOW,
      "computerToMove ? \"You have won !\" : \"Computer wins.\"",
      "computerToMove ? \"Computer wins.\" : \"You have won !\"",
      "the end of a game names the wrong winner",
      caught_by="Play.JammedStartsEndAtOnceOrPlayOn"),
    # --- Both pauses -----------------------------------------------------------
    F("pause-computer-5ms", FLOW,
      "Pause(500);",
      "Pause(5);",
      "the computer answers at once: 5 ms instead of half a second",
      caught_by="Interrupt.TheUninterruptedMoveIsTheOneTheOtherTestsCutShort"),
    F("pause-computer-1s", FLOW,
      "Pause(500);",
      "Pause(1000);",
      "the computer thinks a whole second instead of half a second",
      caught_by="Interrupt.TheUninterruptedMoveIsTheOneTheOtherTestsCutShort"),
    F("pause-computer-not-busy", FLOW,
      "    busy = true;\n    Pause(500);",
      "    Pause(500);",
      "a board press during the computer's pause is taken as the player's move",
      caught_by="Interrupt.TheUninterruptedMoveIsTheOneTheOtherTestsCutShort"),
    F("pause-computer-after-new-game", FLOW,
      "if (GameNumber() != game || !MovePiece(",
      "if ((false && GameNumber() != game) || !MovePiece(",
      "\"new game\" during the computer's pause: the computer moves on the new board",
      caught_by="Interrupt.AnErrorAfterANewGameInThePauseLeavesTheNewGameGoingOn"),
    # --- The controls' first states and the flow --------------------------------
    F("controls-row-button-down", LAYOUT,
      "  SpeedButton1->SetDown(true);",
      "  SpeedButton2->SetDown(true);",
      "at start-up the \"3\" button is down while the board has two rows",
      caught_by="Play.AfterAGameTheRowCountStaysLockedUntilANewGame"),
    F("controls-first-move-default", LAYOUT,
      "  compstartBtn->SetDown(true);",
      "  playerstartBtn->SetDown(true);",
      "at start-up \"player\" is chosen to move first instead of \"computer\"",
      caught_by="Window.PlacesEveryControlAsLaidOut"),
    F("controls-random-checked", LAYOUT,
      "  randomBox->setFocusPolicy(Qt::StrongFocus);\n",
      "  randomBox->setFocusPolicy(Qt::StrongFocus);\n  randomBox->setChecked(true);\n",
      "at start-up \"random start\" is checked",
      caught_by="Interrupt.TheUninterruptedMoveIsTheOneTheOtherTestsCutShort"),
    F("controls-three-rows-at-start", BOARD,
      "std::uint8_t rowcount = 2;",
      "std::uint8_t rowcount = 3;",
      "the first game after start-up is laid out with three rows on the two-row board: "
      "the third row is never seen",
      caught_by="BoardAtLoad.HasTwoRowsAndNoPieces"),
    F("controls-setup-at-start", FLOW,
      "      gamestate = gsIdle;\n      ShowMessage(\"Welcome",
      "      gamestate = gsSetup;\n      ShowMessage(\"Welcome",
      "\"start\" right after start-up starts a game on the empty board",
      caught_by="Play.FirstMoveAndRandomStartOnlyChangeTheirOwnState"),
    F("controls-row-buttons-not-locked", FLOW,
      "  EnableRowButtons(false);\n",
      "",
      "the row count can be changed in the middle of a game",
      caught_by="Play.JammedStartsEndAtOnceOrPlayOn"),
    F("controls-row-buttons-stay-locked", FLOW,
      "      EnableRowButtons(true);\n",
      "",
      "after the first game the row-count buttons stay disabled for good",
      caught_by="Play.JammedStartsEndAtOnceOrPlayOn"),
    F("controls-group-not-exclusive", BUTTON,
      "group->setExclusive(true);",
      "group->setExclusive(false);",
      "clicking the button already down releases it: no row count or first mover shows",
      caught_by="Interrupt.TheUninterruptedMoveIsTheOneTheOtherTestsCutShort"),
    F("flow-first-mover-inverted", FLOW,
      "if (Form1->compstartBtn->isChecked()) {",
      "if (Form1->playerstartBtn->isChecked()) {",
      "\"computer\" first lets the player move first, and the other way round",
      caught_by="Interrupt.TheUninterruptedMoveIsTheOneTheOtherTestsCutShort"),
    F("flow-busy-after-new-game", FLOW,
      "      gamestate = gsSetup;\n      busy = false;\n",
      "      gamestate = gsSetup;\n",
      "a new game clicked during a move ignores every board press",
      caught_by="Interrupt.AnErrorAfterANewGameInThePauseLeavesTheNewGameGoingOn"),
    # --- A hostile user and a hostile desktop ---------------------------------------
    F("nesting-unbounded", FLOW,
      "  if (!InsideAnotherHandlersPause()) {\n    action();",
      "  if (true) {\n    action();",
      "new game and start clicked again and again while the computer thinks nest one "
      "turn in the pause of the one before, until the stack overflows",
      caught_by="Nesting.OnePauseWaitsAtATimeAndTheLastInputIsCarriedOut/ComputerFirst"),
    F("nesting-kept-start-lost", GUARD,
      "    Guarded(input);\n  }\n",
      "  }\n",
      "a start clicked while an abandoned turn unwinds is never carried out",
      caught_by="Monkey.KeepsTheWindowSoundThroughRandomInput/Seed2"),
    F("nesting-kept-start-in-new-game", FLOW,
      "    if (GameNumber() == game) {\n      action();",
      "    if (true) {\n      action();",
      "a start kept for later runs although a further new game was laid out meanwhile",
      caught_by="KeptStart.RunsBeforeACloseAndNotAfterANewGame/ThenNewGame"),
]

# Considered and left out, with the reason.
#
# Equivalent (no behaviour can show them):
# - flow.cpp ChooseComputerMove after the pause instead of before: during the pause
#   presses are ignored and the row buttons are disabled; a new game ends the turn.
# - flow.cpp `busy = false` removed from gaPlayerMoved: ComputerTurn sets busy again
#   before any message is processed.
# - flow.cpp "Your move..." shown before CheckEnd in gaComputerMoved: CheckEnd
#   replaces it before anything is painted.
#
# Not a fault a player or a caller can name:
# - speed_button.cpp `setCheckable(groupIndex > 0)` -> true: the game calls
#   SetGroupIndex only with 1 and 2 (controls-group-not-exclusive stands for the
#   groups).
#
# Left out to keep a full run short: real faults, each of the same kind as an entry
# here, which stands for it (the name in brackets); to check one, add it back:
# - form_layout.cpp `int tag = 2` -> 3, one row too many per button; the check box
#   without the focus; the row-count buttons in no group; the "new game" caption's
#   colour; a row-count button that keeps the setup state (controls-* and
#   draw-board-position stand for the window's controls and layout).
# - turn.cpp `++gamenumber` removed (pause-computer-after-new-game,
#   slide-goes-on-after-new-game); `gamestate = gsComputer` removed in
#   gaPlayerMoved, `gaStart` accepted during a game (flow-first-mover-inverted,
#   rules-end-test-swapped).
# - Left out as caught by every game: `busy = false` removed from gaComputerMoved,
#   `gamestate = gsPlayer` removed.
