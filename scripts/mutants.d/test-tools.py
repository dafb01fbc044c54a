# The test tools themselves: faults that would make the suite pass while the game
# is wrong (the waits, the true-board comparison, the drivers' screenshots, the
# layer check, the tests' names).

REAL_WINDOW_TEST = "tests/drivers/real-window-test"
BOARD = "src/game/board.cpp"
FONT = "src/drawing/font.cpp"
COUNTERS = "src/clock/counters.cpp"
BUTTON = "src/toolkit/speed_button.cpp"
CLOCK = "src/clock/clock_unit.cpp"
LAYOUT = "src/layout/form_layout.cpp"
IMAGE = "src/view/board_image.cpp"
BOARD_FRAME = "src/view/board_frame.cpp"
FLOW = "src/flow/flow.cpp"
WINDOW = "src/Unit1.cpp"
LAYERS_TABLE = "cmake/layers.cmake"
ARCHITECTURE_DOC = "docs/architecture.md"
SESSION_END_TEST = "tests/toolkit_session_end_test.cpp"
WAIT_BASH = "tests/drivers/lib/wait.bash"
WAIT_H = "tests/support/wait.h"
TRUE_BOARD = "tests/support/true_board.cpp"
TRUE_BOARD_TEST = "tests/drivers/true-board-test"
REAL_WINDOW_LIB = "tests/drivers/lib/real-window.bash"
SWAY_WINDOW_LIB = "tests/drivers/lib/sway-window.bash"
LATE_COMPOSITOR = "tests/support/late_compositor.cpp"
TEST_TIME = "cmake/test_time.cmake"
X11_WINDOW_IMAGE = "tests/support/x11_window_image.cpp"

FAULTS += [
    # --- The drivers' own judgement ---------------------------------------------
    F("scale-infinite-screen-factor-as-qt-6-8", REAL_WINDOW_TEST,
      "  if [[ $(printf '%s\\n' 6.8 \"$version\" | sort -V | head -n 1) == 6.8 ]]; then",
      "  if true; then",
      "the real-window test expects Qt 6.4 to ignore an infinite screen factor, as Qt "
      "6.8 does, where it takes it and the game must refuse",
      caught_by="real_window"),
    F("tools-true-board-reads-the-reference-twice", TRUE_BOARD,
      "const long long differ = Differing(reference, board, reference.rect());",
      "const long long differ = Differing(reference, reference, reference.rect());",
      "the true-board comparison compares the reference with itself: every settled "
      "board passes, whatever the screen shows",
      caught_by="true_board_tool"),
    F("tools-real-window-shot-never-taken", REAL_WINDOW_LIB,
      '  import -window "$rw_window" -depth 8 "txt:$1"',
      '  : >"$1"',
      "the real-window tests count the pixels of an empty screenshot",
      caught_by="real_window"),
    F("tools-sway-shot-never-taken", SWAY_WINDOW_LIB,
      '  grim -t ppm -o "${2:-HEADLESS-1}" "$1"',
      '  [[ -e $1 ]]',
      "the sway tests read the screenshot a look before took, or none",
      caught_by="sway_window_closes"),

    # --- The layers: an include above a file's own layer fails the build; the table
    # and the diagram of the layers say what there is ------------------------------
    # One include planted in each layer that has one above it (the program is the
    # top), in each way the compiler follows: quoted, in angle brackets, through
    # "..". Each compiles; before the build checked every file of src/ and both kinds
    # of include, the ones from drawing/, from the counters and in angle brackets
    # went through.
    F("layers-rules-reach-counters", BOARD,
      '#include "game/board.h"',
      '#include "game/board.h"\n#include "clock/counters.h"',
      "the rules, built without Qt and under Wine, depend on the clock's counters",
      by_build=True),
    F("layers-drawing-reaches-toolkit-angled", FONT,
      '#include "drawing/font.h"',
      '#include "drawing/font.h"\n#include <toolkit/paint_scope.h>',
      "the drawing primitives depend on the toolkit built on them",
      by_build=True),
    F("layers-counters-reach-toolkit", COUNTERS,
      '#include "clock/counters.h"',
      '#include "clock/counters.h"\n#include "toolkit/teardown_stall.h"',
      "the counters, the standard library only, depend on the toolkit",
      by_build=True),
    F("layers-toolkit-reaches-clock", BUTTON,
      '#include "toolkit/speed_button.h"',
      '#include "toolkit/speed_button.h"\n#include "clock/clock_unit.h"',
      "the toolkit depends on the clock that pauses through it",
      by_build=True),
    F("layers-clock-reaches-layout", CLOCK,
      '#include "clock/clock_unit.h"',
      '#include "clock/clock_unit.h"\n#include "layout/form_layout.h"',
      "the clock depends on the window's controls",
      by_build=True),
    F("layers-layout-reaches-view", LAYOUT,
      '#include "layout/form_layout.h"',
      '#include "layout/form_layout.h"\n#include "view/board_image.h"',
      "the controls' layout depends on the board's images",
      by_build=True),
    F("layers-view-reaches-flow-angled", IMAGE,
      '#include "view/board_image.h"',
      '#include "view/board_image.h"\n#include <flow/flow.h>',
      "the view depends on the game flow that drives it",
      by_build=True),
    F("layers-view-reaches-flow-relative", BOARD_FRAME,
      '#include "view/board_frame.h"',
      '#include "view/board_frame.h"\n#include "../flow/flow.h"',
      "the view depends on the game flow, through a path beside the file",
      by_build=True),
    F("layers-flow-reaches-window", FLOW,
      '#include "flow/flow.h"',
      '#include "flow/flow.h"\n#include "Unit1.h"',
      "the flow reaches the handlers that call it",
      by_build=True),
    F("layers-window-reaches-program", WINDOW,
      '#include "Unit1.h"',
      '#include "Unit1.h"\n#include "main.cpp"',
      "the window takes in the program's start-up",
      by_build=True),
    F("layers-check-skips-angle-brackets", LAYERS_TABLE,
      'elseif(line MATCHES "^[ \\t]*#[ \\t]*include[ \\t]*<([^>]*)>")',
      "elseif(FALSE)",
      "an include of the game's own header in angle brackets passes the layer check",
      caught_by="layer_check"),
    F("layers-check-not-beside-the-file", LAYERS_TABLE,
      "set(places ${beside} ${source_dir})",
      "set(places ${source_dir})",
      "an include through a path beside the file (\"../flow/flow.h\") is not followed "
      "to its layer",
      caught_by="layer_check"),
    F("layers-counters-in-clock", LAYERS_TABLE,
      '  "counters|clock/counters.|"\n',
      "",
      "the counters may include the toolkit, though they are built without Qt",
      caught_by="layer_check"),
    F("layers-diagram-arrow-missing", ARCHITECTURE_DOC,
      "  clock --> counters\n",
      "",
      "the diagram leaves out an include there is",
      caught_by="layer_diagram"),
    F("layers-diagram-arrow-extra", ARCHITECTURE_DOC,
      "  view --> drawing\n",
      "  view --> drawing\n  view --> toolkit\n",
      "the diagram draws an include there is not",
      caught_by="layer_diagram"),
    F("layers-drawing-may-reach-everything", LAYERS_TABLE,
      '  "drawing|drawing/|"\n',
      '  "drawing|drawing/|rules,counters,toolkit,clock,layout,view,flow,window,program"\n',
      "the layer table lets the drawing primitives include every layer above them",
      caught_by="layer_check"),

    # --- The tests' names and waits: each waits for its condition, with one deadline
    F("test-name-of-raw-bytes", SESSION_END_TEST,
      "void PrintTo(const FailureCase& failure, std::ostream* out) {",
      "[[maybe_unused]] void NamePrinter(const FailureCase& failure, std::ostream* out) {",
      "the platform-failure tests are listed with 128 raw bytes of their parameter",
      caught_by="testing_page"),
    F("waits-done-at-once", WAIT_BASH,
      "  until \"$@\"; do",
      "  until \"$@\" || true; do",
      "every driver's wait returns after its first look, whether what it waits for "
      "has come or not",
      caught_by="x11_window_tests_at_scale_1.25"),
    F("waits-first-look-only", WAIT_BASH,
      "    ((SECONDS < deadline)) || return 1",
      "    return 1",
      "a driver's wait gives up at its first look: a window not mapped at once fails",
      caught_by="x11_window_tests_at_scale_1.25"),
    F("waits-in-process-done-at-once", WAIT_H,
      "  return QTest::qWaitFor(std::forward<Condition>(condition), kWaitMs);",
      "  return static_cast<void>(condition), true;",
      "an in-process wait returns at once: a frame of the compositor, a hidden window "
      "taken as come",
      caught_by="Surfaces.ACloseWhileAPaintsErrorIsReportedWaitsForTheReport"),
    F("waits-exposed-at-once", WAIT_H,
      "  return QTest::qWaitForWindowExposed(window, kWaitMs);",
      "  return window != nullptr;",
      "the window tests read the window before the window system has exposed it",
      caught_by="true_board_weston_1_late_150"),
    # --- The late compositor: a proxy that must really be late when told -------------
    F("late-compositor-holds-nothing", LATE_COMPOSITOR,
      "        if (holdUntil || !held_.empty()) {",
      "        if (false && (holdUntil || !held_.empty())) {",
      "the late runs pass with a compositor that is never late: the lost update request "
      "after a late frame goes unseen",
      caught_by="true_board_weston_1_late_150"),
    F("late-compositor-releases-at-once", LATE_COMPOSITOR,
      "          held_.push_back({std::move(event), std::max(until, LastUntil()), Clock::now()});",
      "          held_.push_back({std::move(event), std::min(until, Clock::now()), Clock::now()});",
      "the compositor is made late by nothing: every frame callback goes on as it comes",
      caught_by="true_board_weston_1_late_150"),
    F("late-compositor-misses-frame-callbacks", LATE_COMPOSITOR,
      "      frameCallbacks_.insert(Word(bytes, at + 8));",
      "      static_cast<void>(frameCallbacks_);",
      "the proxy does not know the program's frame callbacks and holds none of them",
      caught_by="true_board_weston_1_late_150"),
    F("late-compositor-never-holds-the-first-picture", LATE_COMPOSITOR,
      "      if (commit && holdAfterCommit_ && !Holding()) {",
      "      if (false && commit && holdAfterCommit_ && !Holding()) {",
      "the first picture after a late frame is never kept on the screen: a torn slide "
      "there goes unseen",
      caught_by="true_board_sway_1_late_150"),

    # --- The suite on a slower machine: one time factor; the X11 screenshots of the
    # true board, read from the X server by the true-board tool on every processor ----
    F("time-factor-not-on-ctest-limits", TEST_TIME,
      'math(EXPR scaled "${seconds} * ${nim_time_factor}")',
      'math(EXPR scaled "${seconds}")',
      "under the emulator every test keeps its amd64 time limit: the window tests run "
      "past them",
      caught_by="time_factor"),
    F("time-factor-not-on-added-tests", TEST_TIME,
      "      set_tests_properties(${test} PROPERTIES TIMEOUT ${scaled})",
      "      set_tests_properties(${test} PROPERTIES TIMEOUT ${limit})",
      "under the emulator the tests of the real program keep their amd64 time limits",
      caught_by="time_factor"),
    F("time-factor-not-on-driver-waits", WAIT_BASH,
      "wait_seconds=$((60 * time_factor))",
      "wait_seconds=60",
      "under the emulator the drivers give up on a window or a frame after 60 s",
      caught_by="time_factor"),
    F("true-board-x11-shot-taken-once", TRUE_BOARD_TEST,
      '    x11 | x11-dpi) "$tool" grab "$rw_window" "$1" ;;',
      '    x11 | x11-dpi) [[ -e $1 ]] || "$tool" grab "$rw_window" "$1" ;;',
      "on X11 the true board reads its first screenshot again and again: a board that "
      "the program never showed counts as seen",
      caught_by="true_board_x11_1"),
    F("true-board-x11-red-blue-swapped", X11_WINDOW_IMAGE,
      "line[x] = qRgb(Channel(pixel, visual.red_mask),",
      "line[x] = qRgb(Channel(pixel, visual.blue_mask),",
      "the X11 screenshot reads the blue channel as red: every true board on X11 "
      "differs from the game's",
      caught_by="true_board_x11_1"),
    F("true-board-x11-byte-order-ignored", X11_WINDOW_IMAGE,
      "const int byte = mostSignificantFirst ? i : bytesPerPixel - 1 - i;",
      "const int byte = mostSignificantFirst ? bytesPerPixel - 1 - i : i;",
      "the X11 screenshot reads each pixel's bytes in the wrong order",
      caught_by="true_board_x11_1"),
]

# Considered and left out, with the reason.
#
# Not an entry, as no run can be sure to show it:
# - tests/packaging.cmake packaging.install without its lock on the build tree: its
#   install rewrites build/install_manifest.txt while the README test installs and
#   uninstalls by that list, which then leaves the README's install in /usr/local. A
#   race: a suite shows it only when the two run at once (the mutation check's
#   packaging faults, 15 at a time, showed it in most runs before the lock).
