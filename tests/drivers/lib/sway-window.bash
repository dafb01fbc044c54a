# The functions that run the real program under its own headless sway with Qt's
# Wayland platform, and work its window as a user of sway would: hide it (another
# workspace, the scratchpad) and show it again, move it to a second output of another
# scale, click it, and take screenshots of what the compositor shows. Sourced after
# tests/drivers/lib/real-window.bash, whose wait_until, rw_require and rw_end_processes
# these use; it runs nothing itself.
#
# sway runs with wlroots' headless backend and pixman renderer. It refuses to run as
# root: as root it runs as the user nobody, in a runtime directory of that user's;
# the program and the tools, as root, reach its sockets by their paths. The clicks
# come from tests/support/virtual_pointer.cpp, a client of the compositor's
# virtual-pointer protocol: the headless seat has no pointer of its own.
#
# shellcheck shell=bash

sw_tools=(sway swaymsg grim jq convert setpriv)
sw_dir=""
sw_sway_pid=""
sw_game_pid=""
sw_pointer_pid=""
sw_pointer_in=""
sw_pointer_out=""
sw_rect=""  # "left top width height" of the window, in the layout's logical pixels
# "force" starts sway with an Xwayland, whose display sw_start_compositor exports as
# DISPLAY; X11 programs then run inside sway.
sw_xwayland=disable

sw_fail() {
  echo "${0##*/}: $*" >&2
  return 1
}

sw_require_tools() { rw_require "${0##*/}" "${sw_tools[@]}"; }

sw_msg() { swaymsg -s "$SWAYSOCK" "$@"; }
sw_quiet() { swaymsg -s "$SWAYSOCK" -q "$@"; }

# sway names its Wayland socket itself (wayland-1, or the next free number).
sw_socket_up() {
  local socket display
  for socket in "$sw_dir"/compositor/sway-ipc.*.sock; do
    for display in "$sw_dir"/compositor/wayland-[0-9]; do
      [[ -S $socket && -S $display ]] || return 1
      SWAYSOCK=$socket WAYLAND_DISPLAY=$display
      sw_quiet -t get_version
      return
    done
  done
  return 1
}

# Starts sway with one output, HEADLESS-1, of `size` (1280x800 by default) at a
# refresh rate of 20 Hz: a frame lasts 50 ms, longer than a screenshot takes, so
# screenshots taken one after the other see every frame the compositor draws. Exports
# SWAYSOCK and WAYLAND_DISPLAY (the socket's full path) for what follows.
sw_start_compositor() {
  local size=${1:-1280x800}
  sw_dir=$(mktemp -d "${TMPDIR:-/tmp}/nim-sway.XXXXXX")
  # Runtime directories of mode 0700, as Wayland and Qt want: the compositor's, owned
  # by the user it runs as, and the program's.
  chmod 0711 "$sw_dir"
  mkdir -m 0700 "$sw_dir/compositor" "$sw_dir/game" "$sw_dir/shots"
  local -a as_user=()
  if (($(id -u) == 0)); then
    chown "$(id -u nobody):$(id -g nobody)" "$sw_dir/compositor"
    as_user=(setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups)
  fi
  cat >"$sw_dir/compositor/config" <<EOF
xwayland $sw_xwayland
output HEADLESS-1 mode --custom ${size}@20Hz position 0 0
default_border none
default_floating_border none
focus_follows_mouse no
EOF
  HOME=$sw_dir/compositor XDG_RUNTIME_DIR=$sw_dir/compositor \
    WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    "${as_user[@]}" sway --config "$sw_dir/compositor/config" >"$sw_dir/sway.log" 2>&1 &
  sw_sway_pid=$!
  wait_until sw_socket_up ||
    { cat "$sw_dir/sway.log" >&2; sw_fail "sway did not start"; } || return 1
  export SWAYSOCK WAYLAND_DISPLAY
  if [[ $sw_xwayland == force ]]; then
    # sway gives its Xwayland's display to what it runs: ask it, as other runs may be
    # starting X servers of their own at the same time.
    sw_quiet exec "echo \$DISPLAY >$sw_dir/compositor/display"
    sw_xwayland_up() { [[ -s $sw_dir/compositor/display ]] && DISPLAY=$(<"$sw_dir/compositor/display") && [[ -S /tmp/.X11-unix/X${DISPLAY#:} ]]; }
    wait_until sw_xwayland_up || { cat "$sw_dir/sway.log" >&2; sw_fail "sway started no Xwayland"; } || return 1
    export DISPLAY
    # Its X server lets in only the user sway runs as; the program may run as another.
    if (($(id -u) == 0)); then
      wait_until "${as_user[@]}" xhost "+si:localuser:$(id -un)" >/dev/null 2>&1 ||
        { sw_fail "Xwayland took no clients"; return 1; }
    fi
  fi
}

# Through the late compositor (tests/drivers/lib/late-compositor.bash) where one runs.
sw_start_game() {
  XDG_RUNTIME_DIR=$sw_dir/game QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=${lc_socket:-$WAYLAND_DISPLAY} \
    "$1" >"$sw_dir/game.log" 2>&1 &
  sw_game_pid=$!
}

# The process that sway sees as the window's client: the program, or the late
# compositor between them.
sw_client_pid() { echo "${lc_pid:-$sw_game_pid}"; }

sw_game_running() { [[ -n $sw_game_pid ]] && kill -0 "$sw_game_pid" 2>/dev/null; }

sw_end_game() {
  rw_end_processes "$sw_game_pid"
  sw_game_pid=""
}

# The program's window in sway's tree: "left top width height output visible".
sw_window() {
  sw_msg -r -t get_tree | jq -r --argjson pid "$(sw_client_pid)" '
    recurse(.nodes[]?, .floating_nodes[]?) as $node
    | (if $node.type == "output" then $node.name else empty end) as $output
    | $node | recurse(.nodes[]?, .floating_nodes[]?)
    | select(.pid? == $pid and .name == "nim game")
    | "\(.rect.x) \(.rect.y) \(.rect.width) \(.rect.height) \($output) \(.visible)"' 2>/dev/null |
    head -n 1
}

sw_find_window() {
  local window
  window=$(sw_window)
  [[ -n $window && $window == *" true" ]] || return 1
  sw_rect=${window% * *}
}

# Sets sw_rect once the program's window is shown.
sw_wait_window() {
  # shellcheck disable=SC2154 # wait_seconds: tests/drivers/lib/wait.bash
  wait_until sw_find_window ||
    { cat "$sw_dir/game.log" >&2; sw_fail "no window \"nim game\" shown within ${wait_seconds} s"; }
}

# The output that shows the window.
sw_window_output() { sw_window | awk '{ print $5 }'; }

# Asks the program to close its window as sway does for a title bar's close button or
# a taskbar's: sway sends the window xdg_toplevel's close, wherever the window is.
sw_close_window() { sw_quiet "[pid=$(sw_client_pid)] kill"; }

# Waits for the program to end, as rw_wait_exit does (rw_exit_status).
sw_wait_exit() {
  rw_wait_process_exit "$sw_game_pid"
  # shellcheck disable=SC2154 # set by rw_wait_process_exit, lib/real-window.bash
  ((rw_exit_status == 124)) || sw_game_pid=""
}

# What a program that did not exit is doing: its window in sway's tree, its state,
# and its threads' stacks.
sw_describe_stuck() {
  echo "--- the program (pid $sw_game_pid) is still running; its window: $(sw_window)" >&2
  rw_process_state "$sw_game_pid"
}

# Starts the virtual pointer for a layout of `width` x `height` logical pixels.
sw_start_pointer() {
  local pointer=$1 width=$2 height=$3
  mkfifo "$sw_dir/pointer.in" "$sw_dir/pointer.out"
  "$pointer" "$width" "$height" <"$sw_dir/pointer.in" >"$sw_dir/pointer.out" 2>"$sw_dir/pointer.log" &
  sw_pointer_pid=$!
  exec {sw_pointer_in}>"$sw_dir/pointer.in" {sw_pointer_out}<"$sw_dir/pointer.out"
}

# One command of the virtual pointer (see its source); waits until the compositor
# has handled it.
sw_pointer() {
  local answer=""
  echo "$*" >&"$sw_pointer_in"
  read -r -t $((10 * time_factor)) answer <&"$sw_pointer_out" || true
  [[ $answer == ok ]] || { cat "$sw_dir/pointer.log" >&2; sw_fail "the virtual pointer did not do: $*"; }
}

# A left click at client coordinates x, y of the window; then the pointer leaves the
# window, so that screenshots do not show it.
sw_click() {
  local left top
  read -r left top _ <<<"$sw_rect"
  sw_pointer click $((left + $1)) $((top + $2))
  sw_pointer move 0 0
}

# A screenshot of `output` (HEADLESS-1 by default) at its own resolution, as a PPM
# file: the frame the compositor draws next.
sw_grab() {
  grim -t ppm -o "${2:-HEADLESS-1}" "$1"
}

# Cuts rectangles out of screenshot `file`, each as raw RGB bytes for comparing with
# cmp: the arguments after the file are pairs of an output file and a geometry
# (WxH+X+Y, in the screenshot's pixels). One process for them all.
sw_crop() {
  local file=$1
  shift
  local -a crops=()
  while (($# >= 2)); do
    crops+=('(' +clone -crop "$2" +repage -write "rgb:$1" +delete ')')
    shift 2
  done
  convert "$file" -depth 8 "${crops[@]}" null:
}

sw_stop_pointer() {
  if [[ -n $sw_pointer_in ]]; then
    exec {sw_pointer_in}>&- {sw_pointer_out}<&-
    sw_pointer_in="" sw_pointer_out=""
  fi
  rw_end_processes "$sw_pointer_pid"
  sw_pointer_pid=""
  [[ -z $sw_dir ]] || rm -f "$sw_dir/pointer.in" "$sw_dir/pointer.out"
}

sw_stop() {
  ! declare -F lc_stop >/dev/null || lc_stop
  sw_stop_pointer
  rw_stop_session sw_dir sw_game_pid sw_sway_pid
}
