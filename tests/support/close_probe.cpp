// Preloaded into the real program by the X11 window test, says on stderr, one line
// each, when a close request reaches the program and when it unmaps a window:
//
//   close-probe: close requested        the window manager's WM_DELETE_WINDOW, as the
//                                       X connection reads it
//   close-probe: unmap WINDOW           an X window (decimal id, as xdotool gives it)
//
// so that a test can answer a box only once the close is in the program's queue, and
// see which window went first.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <xcb/xcb.h>

namespace {

template <typename Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

void Say(const char* line) {
  std::fprintf(stderr, "close-probe: %s\n", line);
  std::fflush(stderr);
}

// WM_DELETE_WINDOW's atom, from a connection of the probe's own: atoms are the server's.
xcb_atom_t DeleteWindowAtom() {
  static const xcb_atom_t atom = [] {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    xcb_atom_t found = XCB_ATOM_NONE;
    const char name[] = "WM_DELETE_WINDOW";
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, sizeof name - 1, name), nullptr);
    if (reply != nullptr) {
      found = reply->atom;
      std::free(reply);
    }
    xcb_disconnect(connection);
    return found;
  }();
  return atom;
}

xcb_generic_event_t* Seen(xcb_generic_event_t* event) {
  if (event != nullptr && (event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
    const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
    if (message->format == 32 && message->data.data32[0] == DeleteWindowAtom()) {
      Say("close requested");
    }
  }
  return event;
}

}  // namespace

extern "C" {

xcb_generic_event_t* xcb_wait_for_event(xcb_connection_t* connection) {
  static const auto next = Next<xcb_generic_event_t* (*)(xcb_connection_t*)>(__func__);
  return Seen(next(connection));
}

xcb_generic_event_t* xcb_poll_for_event(xcb_connection_t* connection) {
  static const auto next = Next<xcb_generic_event_t* (*)(xcb_connection_t*)>(__func__);
  return Seen(next(connection));
}

xcb_generic_event_t* xcb_poll_for_queued_event(xcb_connection_t* connection) {
  static const auto next = Next<xcb_generic_event_t* (*)(xcb_connection_t*)>(__func__);
  return Seen(next(connection));
}

xcb_void_cookie_t xcb_unmap_window(xcb_connection_t* connection, xcb_window_t window) {
  static const auto next = Next<xcb_void_cookie_t (*)(xcb_connection_t*, xcb_window_t)>(__func__);
  char line[40];
  std::snprintf(line, sizeof line, "unmap %u", window);
  Say(line);
  return next(connection, window);
}

}  // extern "C"
