# The compositor made late on demand: tests/support/late_compositor.cpp between the
# program and its compositor, holding the compositor's frame callbacks back (or the
# program's requests after a commit) when told. Sourced after
# tests/drivers/lib/real-window.bash, whose wait_until it uses; it runs nothing itself.
#
# shellcheck shell=bash

lc_pid=""
lc_socket=""  # the proxy's socket: the program's WAYLAND_DISPLAY
lc_in=""
lc_out=""
lc_log=""

# Starts the proxy `late_compositor` in front of the compositor's socket, its own
# socket and log in `dir`.
lc_start() {
  local late_compositor=$1 compositor=$2 dir=$3
  lc_socket=$dir/late-compositor
  lc_log=$dir/late-compositor.log
  mkfifo "$dir/late.in" "$dir/late.out"
  "$late_compositor" "$compositor" "$lc_socket" <"$dir/late.in" >"$dir/late.out" 2>"$lc_log" &
  lc_pid=$!
  exec {lc_in}>"$dir/late.in" {lc_out}<"$dir/late.out"
  wait_until test -S "$lc_socket" || { echo "${0##*/}: the late compositor did not start" >&2; return 1; }
}

# One command of the proxy (see its source); its answer in lc_answer.
lc() {
  lc_answer=""
  echo "$*" >&"$lc_in"
  read -r -t 10 lc_answer <&"$lc_out" || true
  [[ -n $lc_answer && $lc_answer != error* ]] ||
    { echo "${0##*/}: the late compositor did not do: $*" >&2; return 1; }
}

# What the proxy has held back so far: lc_callbacks frame callbacks, the longest for
# lc_longest_ms, and lc_commits times the requests after a commit.
lc_tally() {
  lc held || return 1
  read -r _ lc_callbacks lc_longest_ms lc_commits <<<"$lc_answer"
}

lc_stop() {
  if [[ -n $lc_pid ]]; then
    exec {lc_in}>&- {lc_out}<&-
    kill "$lc_pid" 2>/dev/null || true
    wait "$lc_pid" 2>/dev/null || true
  fi
  lc_pid="" lc_socket=""
}
