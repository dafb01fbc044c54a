# The clock: the pauses, the calibration and its call at start-up, the counters
# (src/clock/, src/main.cpp).

CLOCK = "src/clock/clock_unit.cpp"
MAIN = "src/main.cpp"
COUNTERS = "src/clock/counters.cpp"

FAULTS += [
    F("pause-no-messages", CLOCK,
      "    ProcessPendingMessages();\n  } while",
      "    static_cast<void>(&ProcessPendingMessages);\n  } while",
      "the window takes no input during a pause: no \"new game\", no close during a move",
      caught_by="ClockTest.CalibrationWithoutCounterProgressFallsBackToSteadyClock"),
    F("pause-from-old-mark", CLOCK,
      "  StartTiming();\n  do {",
      "  do {",
      "a pause counts from the last mark, not from its own start: pauses end at once",
      caught_by="ClockTest.PauseAfterCoarseCalibrationEndsEarlyByTheCalibrationError"),
    # --- The clock's calibration and its call at start-up ----------------------
    F("clock-interval-short", CLOCK,
      "constexpr std::uint32_t interval = 500;",
      "constexpr std::uint32_t interval = 250;",
      "the calibration measures 250 ms but counts them as 500: every pause is half as long",
      caught_by="ClockTest.PauseAfterCoarseCalibrationEndsEarlyByTheCalibrationError"),
    F("clock-rate-doubled", CLOCK,
      "static_cast<long double>(d) * 0.002L",
      "static_cast<long double>(d) * 0.004L",
      "the clock runs at half speed: every pause is twice as long",
      caught_by="ClockTest.PauseAfterCoarseCalibrationEndsEarlyByTheCalibrationError"),
    F("clock-no-first-tick-wait", CLOCK,
      "  while (static_cast<std::uint32_t>(firstChange - t0) == 0) {\n"
      "    firstChange = ReadTickCount();\n  }\n",
      "",
      "the calibration starts in the middle of a tick: on a coarse tick counter "
      "(Windows' 15.6 ms) every pause is off by up to 3 %",
      caught_by="ClockTest.PauseAfterCoarseCalibrationEndsEarlyByTheCalibrationError"),
    F("clock-nominal-after-stall", CLOCK,
      "onTime ? static_cast<long double>(d) * 0.002L",
      "onTime || true ? static_cast<long double>(d) * 0.002L",
      "a stall during the start-up (a busy log-in, a stopped process) stretches every "
      "pause until the program ends: the slide and the computer's thinking crawl",
      caught_by="Stalls/CalibrationStallTest.ClockKeepsRealTime/right_after_the_mark_1s"),
    F("clock-stall-before-first-change", CLOCK,
      "  const bool startedLate = static_cast<std::uint32_t>(firstChange - t0) > coarsestTickStep;\n"
      "  const std::uint32_t from = startedLate ? firstChange : t0;",
      "  const std::uint32_t from = t0;",
      "a stall before the calibration's first tick leaves it nothing to measure: "
      "pauses end far too early",
      caught_by="Stalls/CalibrationStallTest.ClockKeepsRealTime/before_the_first_change_1s"),
    F("clock-stall-after-last-reading", CLOCK,
      "  tscNow = ReadTSC();\n  const std::uint32_t last = ReadTickCount();",
      "  const std::uint32_t last = ReadTickCount();\n  tscNow = ReadTSC();",
      "a stall right after the calibration's last tick reading goes unseen: every pause "
      "is stretched by it",
      caught_by="ClockTest.PauseAfterCoarseCalibrationEndsEarlyByTheCalibrationError"),
    F("clock-stall-measured-from-t0", CLOCK,
      "static_cast<long double>(last - firstChange)",
      "static_cast<long double>(last - t0)",
      "after a stall before the first tick the interval counts time the counter did not "
      "measure: every pause is too long",
      caught_by="Stalls/CalibrationStallTest.ClockKeepsRealTime/before_the_first_change_1s"),
    F("clock-fallback-keeps-counter", CLOCK,
      "    counter = Counter::steady;\n    ticksPerMs = steadyTicksPerMs;",
      "    ticksPerMs = steadyTicksPerMs;",
      "where the counter stands still the clock keeps reading it: every pause is endless",
      caught_by="ClockTest.CalibrationWithoutCounterProgressFallsBackToSteadyClock"),
    F("main-no-calibration", MAIN,
      "  CalibrateClock();\n",
      "",
      "the program never calibrates its clock: slides are instant and the computer "
      "does not think",
      caught_by="true_board_sway_1_late_150"),
    F("main-calibration-before-toolkit", MAIN,
      "  PrepareApplication();\n"
      "  // The window toolkit first: without a display it ends the program here, at once, with\n"
      "  // status 1.\n"
      "  auto application = CreateApplication();\n",
      "  CalibrateClock();\n  PrepareApplication();\n"
      "  auto application = CreateApplication();\n",
      "without a display the program first calibrates for half a second, then fails",
      caught_by="no_display"),
    # --- The clock's counters ---
    F("counters-tick-count-in-centiseconds", COUNTERS,
      "static_cast<std::uint64_t>(now.tv_nsec) / 1'000'000u",
      "static_cast<std::uint64_t>(now.tv_nsec) / 10'000'000u",
      "the tick counter jumps at every second: the calibration's half second is off and "
      "every pause with it",
      caught_by="Counters.TheTickCountAdvancesWithRealTimeInMilliseconds"),
    F("counters-hardware-is-the-tick-count", COUNTERS,
      "  return static_cast<std::int64_t>(__rdtsc());",
      "  return SystemTickCount();",
      "the clock counts whole milliseconds: the slide's 3 ms pauses last 2 to 4 ms",
      caught_by="Counters.TheHardwareCounterNeverGoesBackAndCountsAtLeastAMillionTimesASecond"),
    F("counters-steady-in-microseconds", COUNTERS,
      "std::chrono::duration_cast<std::chrono::nanoseconds>(",
      "std::chrono::duration_cast<std::chrono::microseconds>(",
      "where the processor's counter stands still, every pause lasts a thousand times "
      "as long",
      caught_by="ClockTest.CalibrationWithoutCounterProgressFallsBackToSteadyClock"),
]

# Considered and left out, with the reason.
#
# Equivalent (no behaviour can show them):
# - main.cpp CalibrateClock after window.ShowCentred(): on X11 the window is mapped
#   only when the message loop first runs, after the calibration either way: the
#   window appears as soon after the start with the fault as without it.
#
# Not a fault a player or a caller can name:
# - clock seams (SetTimeScale, SetTimeStampCounter, Reset, ...): the game never
#   calls them.
#
# Left out to keep a full run short: real faults, each of the same kind as an entry
# here, which stands for it (the name in brackets); to check one, add it back:
# - clock_unit.cpp Pause's `>` -> `>=`, one pass too long (pace-4ms); the rate 0
#   kept (clock-fallback-keeps-counter).
# - clock_unit.cpp TicksBetween reversed: an endless pause like
#   clock-fallback-keeps-counter; each endless pause costs a timeout.
