#pragma once

// Ends the process at once with `status`, without destructors or exit handlers. In a
// build under LeakSanitizer its leak check runs first unless `checkLeaks` is false,
// with everything still alive still reachable: only what was really lost is
// reported, and it turns the status to 1. In the middle of a session the libraries
// hold memory where the check cannot see it (fontconfig's parsed configuration, say)
// until their own teardown: a check there reports what is not lost.
[[noreturn]] void EndProcessNow(int status, bool checkLeaks = true);
