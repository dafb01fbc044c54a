// Preloaded into the real program by tests/drivers/sway-window-test: the end of the
// Wayland connection never returns, as when Qt's teardown waits for a read that no
// thread will finish. It says so once on stderr, so that the test knows it stalled.
#include <unistd.h>

#include <cstdio>

struct wl_display;

extern "C" void wl_display_disconnect(wl_display* /*display*/) {
  std::fputs("stalled-teardown: the Wayland connection's end waits for ever\n", stderr);
  std::fflush(stderr);
  for (;;) {
    pause();
  }
}
