# The one way the drivers wait: for a condition they can test (a window mapped, a
# frame shown, the status line's text, the board at rest), polled until it holds. One
# deadline for all of them, generous: on a loaded machine (the sanitizers, two cores,
# every core busy beside the suite) a wait only takes longer; a condition that never
# comes costs that much once, and the test fails saying what did not come.
#
# Nothing here may be used to order steps by time: a step that needs the program to
# have done something waits for that to show.
#
# shellcheck shell=bash

# How many times as long as on the machines the suite is written for everything may
# take: the suite's one factor for a slower machine, an emulator (cmake/test_time.cmake).
time_factor=${NIM_TEST_TIME_FACTOR:-1}
[[ $time_factor =~ ^[1-9][0-9]*$ ]] || time_factor=1

# Seconds a condition gets to come true.
wait_seconds=$((60 * time_factor))

# Runs "$@" every 50 ms until it succeeds; status 1 when it has not within wait_seconds.
wait_until() {
  local deadline=$((SECONDS + wait_seconds))
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
}
