# The functions that run the real program under its own headless Weston with Qt's
# Wayland platform and look at its window: start and stop the compositor and the
# program, find the window in Weston's scene graph, read the program's requests from
# Weston's protocol dump, take screenshots. Weston runs with its headless backend and
# its pixman renderer, and with --debug, which lets weston-debug read those streams
# and weston-screenshooter take the screen. Sourced after tests/drivers/lib/real-window.bash,
# whose wait_until, rw_count and rw_expect_* work on these screenshots too (client
# coordinates, ImageMagick's text format); it runs nothing itself.
#
# Input cannot be sent to a Wayland window from outside: only the compositor delivers
# input, and Weston offers no way in for a test. Nor can anything ask the window to
# close but the compositor's own decorations and key bindings, which have no input
# here either. What needs input is done from inside a process (see
# tests/drivers/wayland-window-test).
#
# shellcheck shell=bash

wl_tools=(weston weston-debug weston-screenshooter convert)
wl_dir=""
wl_weston_pid=""
wl_proto_pid=""
wl_game_pid=""
wl_client=""  # "width height left top" of the window's client area on the output
wl_last_png=""

wl_fail() {
  echo "${0##*/}: $*" >&2
  return 1
}

# Exits with 77, the suite's "skipped", when a tool is missing.
wl_require_tools() { rw_require "${0##*/}" "${wl_tools[@]}"; }

wl_compositor_up() { weston-debug --list >/dev/null 2>&1; }
wl_proto_bound() { weston-debug --list >/dev/null 2>&1; [[ -s $wl_dir/proto.log ]]; }

# Starts Weston on a socket of its own, in a runtime directory of its own (mode 0700,
# as Wayland wants), without the animations of its desktop shell (a window fading in
# would not read back its own colours), and the dump of every client's requests,
# which the checks of the window read. Exports XDG_RUNTIME_DIR and WAYLAND_DISPLAY for
# what follows. The output is 1024 x 600 unless a width and a height are given.
wl_start_compositor() {
  local width=${1:-1024} height=${2:-600}
  wl_dir=$(mktemp -d "${TMPDIR:-/tmp}/nim-wayland.XXXXXX")
  mkdir "$wl_dir/shots"
  printf '[shell]\nanimation=none\nclose-animation=none\nstartup-animation=none\nfocus-animation=none\n' \
    >"$wl_dir/weston.ini"
  XDG_RUNTIME_DIR=$wl_dir weston --backend=headless-backend.so --use-pixman --debug \
    --config="$wl_dir/weston.ini" --idle-time=0 --socket=wayland-nim --width="$width" --height="$height" \
    >"$wl_dir/weston.log" 2>&1 &
  wl_weston_pid=$!
  export XDG_RUNTIME_DIR=$wl_dir WAYLAND_DISPLAY=wayland-nim
  wait_until wl_compositor_up ||
    { cat "$wl_dir/weston.log" >&2; wl_fail "weston did not start"; } || return 1
  weston-debug proto >"$wl_dir/proto.log" 2>&1 &
  wl_proto_pid=$!
  wait_until wl_proto_bound || wl_fail "weston's protocol dump did not start"
}

wl_start_game() {
  QT_QPA_PLATFORM=wayland "$1" >"$wl_dir/game.log" 2>&1 &
  wl_game_pid=$!
}

# Prints, for the program's top-level window "nim game", the rectangle of its view
# and of its opaque region (the client area, without Qt's decorations), each as
# "left top right bottom" in output coordinates. Weston up to 14 numbers a view
# "View 3 (", Weston 16 "View 3-2-1 (".
wl_scene_window() {
  weston-debug scene-graph 2>/dev/null | awk -v pid="$wl_game_pid" '
    /^[ \t]*View [0-9]+(-[0-9]+)* \(/ {
      mine = index($0, "role xdg_toplevel, PID " pid ",") > 0 && index($0, "top-level window '\''nim game'\''") > 0
      next
    }
    mine && /position:/ { gsub(/->/, " "); gsub(/[^0-9-]+/, " "); split($0, p, " "); view = p[1] " " p[2] " " p[3] " " p[4] }
    mine && /opaque:/ { gsub(/->/, " "); gsub(/[^0-9-]+/, " "); split($0, o, " "); print view, o[1], o[2], o[3], o[4]; exit }'
}

wl_find_window() {
  local view
  view=$(wl_scene_window) || return 1
  [[ -n $view ]] || return 1
  local -a r
  read -r -a r <<<"$view"
  wl_client="$((r[6] - r[4])) $((r[7] - r[5])) ${r[4]} ${r[5]}"
}

# Sets wl_client once the program's window "nim game" is on the output.
wl_wait_window() {
  # shellcheck disable=SC2154 # wait_seconds: tests/drivers/lib/wait.bash
  if ! wait_until wl_find_window; then
    cat "$wl_dir/game.log" >&2
    wl_fail "no window \"nim game\" of the program on the output within ${wait_seconds} s"
    return 1
  fi
}

# The requests of the program's window that name and size it: set_title, set_app_id,
# set_min_size, set_max_size of its xdg_toplevel, one a line.
wl_toplevel_requests() {
  grep -oE 'xdg_toplevel@[0-9]+\.(set_title|set_app_id|set_min_size|set_max_size)\(.*\)$' "$wl_dir/proto.log" |
    sed -E 's/^xdg_toplevel@[0-9]+\.//'
}

# Takes a screenshot of the output and writes the window's client area to `file` in
# ImageMagick's text format, one pixel a line, like rw_shot.
wl_shot() {
  local file=$1 width height left top
  read -r width height left top <<<"$wl_client"
  rm -f "$wl_dir/shots/"*.png
  (cd "$wl_dir/shots" && weston-screenshooter) >/dev/null 2>&1 || return 1
  local pngs=("$wl_dir/shots/"*.png)
  [[ -f ${pngs[0]} ]] || return 1
  # shellcheck disable=SC2034 # for the scripts that source this: the last screenshot
  wl_last_png=${pngs[0]}
  convert "${pngs[0]}" -crop "${width}x${height}+${left}+${top}" +repage -depth 8 "txt:$file"
}

wl_game_running() { [[ -n $wl_game_pid ]] && kill -0 "$wl_game_pid" 2>/dev/null; }

wl_stop() { rw_stop_session wl_dir wl_game_pid wl_proto_pid wl_weston_pid; }
