# The functions that run the real program on its own virtual X server with a real
# window manager and look at its window: start and stop the display, the window
# manager and the program, wait for the window, take screenshots, count pixels, click,
# close. Sourced by tests/drivers/real-window-test, scripts/screenshot and bench/run; it
# runs nothing itself.
#
# shellcheck shell=bash

# shellcheck source=tests/drivers/lib/wait.bash
. "$(dirname "${BASH_SOURCE[0]}")/wait.bash"
# shellcheck source=tests/drivers/lib/image-tools.bash
. "$(dirname "${BASH_SOURCE[0]}")/image-tools.bash"

rw_tools=(Xvfb openbox xdotool xwininfo xprop import wmctrl)

# The program runs without a locale, as on a minimal system or under a service: it
# must start in a UTF-8 one by itself, and the tests that read its stderr see the
# warning of a Qt that found none.
unset LANG LC_ALL LC_CTYPE
rw_dir=""
rw_xvfb_pid=""
rw_wm_pid=""
rw_game_pid=""
rw_window=""

# The board's place in the window, in the window's logical pixels, as the window's
# layout puts the paint box, and the size of a cell: read from the tests' statement of
# it, tests/support/board_geometry.h.
rw_geometry_value() {
  sed -n "s/^inline constexpr int $1 = \([0-9]*\);$/\1/p" \
    "$(dirname "${BASH_SOURCE[0]}")/../../support/board_geometry.h"
}
rw_board_left=$(rw_geometry_value kBoardLeft)
rw_board_top=$(rw_geometry_value kBoardTop)
rw_cell=$(rw_geometry_value kCell)

# Messages name the script that prints them.
rw_fail() {
  echo "${0##*/}: $*" >&2
  return 1
}

# Exits with 77, the suite's "skipped", when one of the tools named is missing; the
# first argument names the script that needs them.
rw_require() {
  local who=$1 tool
  shift
  for tool in "$@"; do
    # A program, not the functions of the same name (lib/image-tools.bash).
    if ! type -P "$tool" >/dev/null; then
      echo "$who: $tool not found: run scripts/install-deps" >&2
      exit 77
    fi
  done
}

rw_require_tools() { rw_require "${0##*/}" "${rw_tools[@]}"; }

rw_file_not_empty() { [[ -s $1 ]]; }

# Starts Xvfb on a display number that it picks itself (-displayfd): parallel runs and
# a desktop session on :0 do not collide. The screen is 1280 x 800 unless a size such
# as 800x600 is given, of 24 bits a pixel unless a depth is given after it.
rw_start_display() {
  local size=${1:-1280x800} depth=${2:-24}
  rw_dir=$(mktemp -d "${TMPDIR:-/tmp}/nim-window.XXXXXX")
  Xvfb -displayfd 3 -screen 0 "${size}x${depth}" -nolisten tcp -noreset \
    3>"$rw_dir/display" >"$rw_dir/xvfb.log" 2>&1 &
  rw_xvfb_pid=$!
  wait_until rw_file_not_empty "$rw_dir/display" ||
    { cat "$rw_dir/xvfb.log" >&2; rw_fail "Xvfb did not start"; } || return 1
  DISPLAY=":$(head -n 1 "$rw_dir/display")"
  export DISPLAY
}

rw_wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# A real window manager, so that the window gets a frame, the size hints are obeyed
# and a close request reaches the program as WM_DELETE_WINDOW.
rw_start_wm() {
  openbox --sm-disable >"$rw_dir/openbox.log" 2>&1 &
  rw_wm_pid=$!
  wait_until rw_wm_running ||
    { cat "$rw_dir/openbox.log" >&2; rw_fail "openbox did not start"; }
}

# Milliseconds of the wall clock, for lower bounds on what the program takes.
rw_now_ms() { echo $((${EPOCHREALTIME/[.,]/} / 1000)); }

rw_start_game() {
  # Its own runtime directory (mode 0700, as Qt wants) keeps Qt from warning about none.
  XDG_RUNTIME_DIR=$rw_dir QT_QPA_PLATFORM=xcb "$1" >"$rw_dir/game.log" 2>&1 &
  rw_game_pid=$!
}

rw_find_window() {
  rw_window=$(xdotool search --all --onlyvisible --pid "$rw_game_pid" --name '^nim game$' 2>/dev/null | head -n 1)
  [[ -n $rw_window ]]
}

# Sets rw_window to the id of the program's mapped window titled "nim game".
rw_wait_window() {
  wait_until rw_find_window ||
    { cat "$rw_dir/game.log" >&2; rw_fail "no window \"nim game\" within ${wait_seconds} s"; }
}

# The program's first picture has reached the X server: its window, unpainted, is of
# one colour (of the part on the screen, for a window larger than the screen).
rw_painted() {
  local colours
  colours=$(import -window "$rw_window" -format %k info: 2>/dev/null) && ((colours > 1))
}

# Prints "width height left top" of the window's client area, on the screen.
rw_client_geometry() {
  xwininfo -id "$rw_window" | awk '
    /Absolute upper-left X:/ { left = $NF }
    /Absolute upper-left Y:/ { top = $NF }
    /^ *Width:/ { width = $NF }
    /^ *Height:/ { height = $NF }
    END { print width, height, left, top }'
}

# Takes a screenshot of the client area as ImageMagick's text format, one pixel a line.
rw_shot() {
  import -window "$rw_window" -depth 8 "txt:$1"
}

# Counts the pixels of the rectangle x0..x1, y0..y1 (inclusive, client coordinates) of
# screenshot `file` that are of the kind named: black, board (the board colour, as it
# reads back from 15-bit storage or exactly), red, blue, or dark (text).
rw_count() {
  local file=$1 x0=$2 y0=$3 x1=$4 y1=$5 kind=$6
  awk -F'[,:() ]+' -v x0="$x0" -v y0="$y0" -v x1="$x1" -v y1="$y1" -v kind="$kind" '
    /^#/ { next }
    {
      x = $1; y = $2; r = $3; g = $4; b = $5
      if (y > y1) exit
      if (y < y0 || x < x0 || x > x1) next
      if (kind == "black") hit = r == 0 && g == 0 && b == 0
      else if (kind == "board") hit = r == 255 && g == 255 && (b == 247 || b == 240)
      else if (kind == "red") hit = r >= 200 && g <= 80 && b <= 80
      else if (kind == "blue") hit = b >= 200 && r <= 80 && g <= 80
      else if (kind == "dark") hit = r + g + b < 300
      n += hit
    }
    END { print n + 0 }' "$file"
}

# Fails unless exactly every pixel of the rectangle is of the kind.
rw_expect_all() {
  local what=$1 file=$2 x0=$3 y0=$4 x1=$5 y1=$6 kind=$7
  local want=$(((x1 - x0 + 1) * (y1 - y0 + 1)))
  local got
  got=$(rw_count "$file" "$x0" "$y0" "$x1" "$y1" "$kind")
  ((got == want)) || rw_fail "$what: $got of $want pixels in ($x0,$y0)-($x1,$y1) are $kind"
}

# Fails unless at least `least` pixels of the rectangle are of the kind.
rw_expect_some() {
  local what=$1 file=$2 x0=$3 y0=$4 x1=$5 y1=$6 kind=$7 least=$8
  local got
  got=$(rw_count "$file" "$x0" "$y0" "$x1" "$y1" "$kind")
  ((got >= least)) || rw_fail "$what: only $got pixels in ($x0,$y0)-($x1,$y1) are $kind, expected $least or more"
}

# Prints the colours of the inner square (x and y 2..37) of board cell (row, column) as
# the screen shows it now. A tile covers that square opaquely, so two cells that hold
# the same piece at rest print the same. A screenshot of the square alone is quick
# enough to poll for a moving piece.
rw_cell_inner() {
  local row=$1 column=$2
  local left=$((rw_board_left + (column - 1) * rw_cell + 2)) top=$((rw_board_top + (row - 1) * rw_cell + 2))
  import -window "$rw_window" -crop "36x36+${left}+${top}" +repage -depth 8 "txt:$rw_dir/cell.txt" &&
    awk '!/^#/ { print $2 }' "$rw_dir/cell.txt"
}

# A left click at client coordinates x, y.
rw_click() {
  xdotool mousemove --window "$rw_window" "$1" "$2" click 1
}

# The top-left corner of board cell (row, column) in client coordinates.
rw_cell_left() { echo $((rw_board_left + ($1 - 1) * rw_cell)); }
rw_cell_top() { echo $((rw_board_top + ($1 - 1) * rw_cell)); }

# Asks the window manager to close the window (_NET_CLOSE_WINDOW), which sends the
# program WM_DELETE_WINDOW, as the close button of the title bar does.
rw_close_window() {
  wmctrl -i -c "$rw_window"
}

# Destroys the window as another client can (XDestroyWindow), without asking the
# program: no WM_DELETE_WINDOW.
rw_destroy_window() {
  xdotool windowclose "$rw_window"
}

# Prints "left top" of the window's frame, title bar included, on the screen.
rw_frame_corner() {
  local left top border title
  read -r _ _ left top < <(rw_client_geometry)
  # _NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom
  read -r border title < <(xprop -id "$rw_window" _NET_FRAME_EXTENTS | tr -d ',' | awk '{ print $3, $5 }')
  echo $((left - ${border:-0})) $((top - ${title:-0}))
}

rw_game_running() { kill -0 "$rw_game_pid" 2>/dev/null; }
rw_game_gone() { ! rw_game_running; }
rw_process_gone() { ! kill -0 "$1" 2>/dev/null; }

# Waits for process `pid`, a child of this shell, to end and sets rw_exit_status to
# its exit status, or to 124 when it is still running after wait_seconds.
rw_exit_status=""
rw_wait_process_exit() {
  local pid=$1
  if ! wait_until rw_process_gone "$pid"; then
    rw_exit_status=124
    return
  fi
  rw_exit_status=0
  wait "$pid" || rw_exit_status=$?
}

# The same for the program; rw_game_pid is cleared once it has ended.
rw_wait_exit() {
  rw_wait_process_exit "$rw_game_pid"
  ((rw_exit_status == 124)) || rw_game_pid=""
}

# The state of process `pid`, and its threads' stacks where gdb is at hand.
rw_process_state() {
  grep -E '^(State|Threads):' "/proc/$1/status" >&2 || true
  if command -v gdb >/dev/null; then
    timeout 30 gdb -p "$1" -batch -ex 'thread apply all bt' 2>/dev/null | grep -E '^(#|Thread)' >&2 || true
  fi
}

# What a program that did not exit is doing: whether its window is still there, its
# state, and its threads' stacks.
rw_describe_stuck() {
  echo "--- the program (pid $rw_game_pid) is still running" >&2
  xwininfo -id "$rw_window" 2>&1 | grep -E 'Map State|error' >&2 || true
  rw_process_state "$rw_game_pid"
  cat "$rw_dir/game.log" >&2
}

# Ends each process named by its pid that still runs, in the order given: a polite
# signal first, a hard one after 5 s. A clean-up, which checks nothing: what the
# process does at its end is for the tests to wait for before this.
rw_end_processes() {
  local pid
  for pid in "$@"; do
    if [[ -n $pid ]] && kill -0 "$pid" 2>/dev/null; then
      kill "$pid" 2>/dev/null || true
      timeout 5 tail --pid="$pid" -s 0.05 -f /dev/null || kill -9 "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
    fi
  done
}

# Ends a session of a display or compositor: the processes whose pids the variables
# named after the first hold, in that order, then the directory that the first names;
# and clears them all.
rw_stop_session() {
  local dir_variable=$1 name
  shift
  for name in "$@"; do
    rw_end_processes "${!name}"
    printf -v "$name" '%s' ""
  done
  if [[ -n ${!dir_variable} ]]; then
    rm -rf "${!dir_variable}"
    printf -v "$dir_variable" '%s' ""
  fi
}

rw_stop() { rw_stop_session rw_dir rw_game_pid rw_wm_pid rw_xvfb_pid; }

# The window's first picture, as every window system must show it: the frame's two
# outlines round the paint box, the grid of two rows, empty cells of the board colour,
# the welcome message. `check` runs each expectation and records a failure; `shoot`
# takes a screenshot of the client area as ImageMagick's text format into `shot`.
rw_expect_first_picture() {
  local check=$1 shoot=$2 shot=$3
  local left=$((rw_board_left - 2)) top=$((rw_board_top - 2))
  local right=$((rw_board_left + 12 * rw_cell + 1)) bottom=$((rw_board_top + 2 * rw_cell + 1))
  # The first paint may still be on its way when the window is mapped.
  rw_frame_drawn() { "$shoot" "$shot" && (($(rw_count "$shot" "$left" "$top" "$left" "$bottom" black) == bottom - top + 1)); }
  wait_until rw_frame_drawn || true
  local i
  for i in 0 1; do
    "$check" rw_expect_all "frame left" "$shot" $((left + i)) $((top + i)) $((left + i)) $((bottom - i)) black
    "$check" rw_expect_all "frame right" "$shot" $((right - i)) $((top + i)) $((right - i)) $((bottom - i)) black
    "$check" rw_expect_all "frame top" "$shot" $((left + i)) $((top + i)) $((right - i)) $((top + i)) black
    "$check" rw_expect_all "frame bottom" "$shot" $((left + i)) $((bottom - i)) $((right - i)) $((bottom - i)) black
  done
  # The grid: vertical lines at board x = 40 and 440, the horizontal one at board y = 40.
  local board_right=$((rw_board_left + 12 * rw_cell - 1)) board_bottom=$((rw_board_top + 2 * rw_cell - 1))
  "$check" rw_expect_all "grid line x=40" "$shot" $((rw_board_left + rw_cell)) "$rw_board_top" $((rw_board_left + rw_cell)) "$board_bottom" black
  "$check" rw_expect_all "grid line x=440" "$shot" $((rw_board_left + 11 * rw_cell)) "$rw_board_top" $((rw_board_left + 11 * rw_cell)) "$board_bottom" black
  "$check" rw_expect_all "grid line y=40" "$shot" "$rw_board_left" $((rw_board_top + rw_cell)) "$board_right" $((rw_board_top + rw_cell)) black
  # Empty cells: the board colour between the lines, the first and the last cell.
  "$check" rw_expect_all "cell 1,1" "$shot" "$rw_board_left" "$rw_board_top" $((rw_board_left + rw_cell - 1)) $((rw_board_top + rw_cell - 1)) board
  "$check" rw_expect_all "cell 2,12" "$shot" $((rw_board_left + 11 * rw_cell + 1)) $((rw_board_top + rw_cell + 1)) "$board_right" "$board_bottom" board
  "$check" rw_expect_some "welcome message" "$shot" 24 232 816 249 dark 40
}

