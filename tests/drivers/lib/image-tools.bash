# ImageMagick's convert and import for the drivers, run again when the emulator kills
# them: under qemu-user 7.2 (scripts/arm64-check) they crash now and then with a
# segmentation fault inside the emulator, about once in 600 runs, where the same
# command gives its answer at the next try. A command that fails by itself, or
# crashes a third time, fails so. Sourced by tests/drivers/lib/real-window.bash.
#
# shellcheck shell=bash

rerun_after_crash() {
  local status=0
  for _ in 1 2 3; do
    "$@" && return 0
    status=$?
    # Above 128: ended by a signal, not by an answer.
    ((status > 128)) || return "$status"
  done
  return "$status"
}

convert() { rerun_after_crash command convert "$@"; }
import() { rerun_after_crash command import "$@"; }
