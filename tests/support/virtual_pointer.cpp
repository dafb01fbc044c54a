// A mouse for a wlroots compositor that has none (headless sway): a client of the
// compositor's virtual-pointer protocol, which adds a pointer to the seat and moves
// and presses it as a real one would, so the compositor delivers the input to
// whichever window is under it. For the tests that click the real program from
// outside (tests/drivers/sway-window-test).
//
//   virtual-pointer WIDTH HEIGHT     the size of the output layout, in logical pixels
//
// Reads one command a line from standard input, and answers each with "ok" on
// standard output once the compositor has handled it:
//   move X Y     the pointer to X, Y of the layout
//   press [right]    the left (or the right) button down
//   release [right]  the left (or the right) button up
//   click X Y    move, press, release
//   rightclick X Y   the same with the right button
//
// Debian 12 ships no such tool and no copy of the protocol's description, so the two
// interfaces are declared here, as a generated binding would declare them.

#include <wayland-client.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

extern "C" {
extern const wl_interface zwlr_virtual_pointer_v1_interface;
extern const wl_interface zwlr_virtual_pointer_manager_v1_interface;
}

namespace {

const wl_interface* noTypes[] = {nullptr, nullptr, nullptr, nullptr, nullptr};
const wl_interface* createTypes[] = {&wl_seat_interface, &zwlr_virtual_pointer_v1_interface};

const wl_message managerRequests[] = {
    {"create_virtual_pointer", "?on", createTypes},
    {"destroy", "", noTypes},
};

const wl_message pointerRequests[] = {
    {"motion", "uff", noTypes},   {"motion_absolute", "uuuuu", noTypes},
    {"button", "uuu", noTypes},   {"axis", "uuf", noTypes},
    {"frame", "", noTypes},       {"axis_source", "u", noTypes},
    {"axis_stop", "uu", noTypes}, {"axis_discrete", "uufi", noTypes},
    {"destroy", "", noTypes},
};

// The requests' numbers, in the order above.
constexpr std::uint32_t createVirtualPointer = 0;
constexpr std::uint32_t motionAbsolute = 1;
constexpr std::uint32_t button = 2;
constexpr std::uint32_t frame = 4;
constexpr std::uint32_t destroy = 8;

constexpr std::uint32_t leftButton = 0x110;   // BTN_LEFT of linux/input-event-codes.h
constexpr std::uint32_t rightButton = 0x111;  // BTN_RIGHT

}  // namespace

extern "C" {
const wl_interface zwlr_virtual_pointer_v1_interface = {"zwlr_virtual_pointer_v1", 1, 9,
                                                        pointerRequests,           0, nullptr};
const wl_interface zwlr_virtual_pointer_manager_v1_interface = {
    "zwlr_virtual_pointer_manager_v1", 1, 2, managerRequests, 0, nullptr};
}

namespace {

struct Globals {
  wl_seat* seat = nullptr;
  wl_proxy* manager = nullptr;
};

void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
            std::uint32_t /*version*/) {
  auto* globals = static_cast<Globals*>(data);
  if (std::strcmp(interface, wl_seat_interface.name) == 0 && globals->seat == nullptr) {
    globals->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  } else if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
    globals->manager = static_cast<wl_proxy*>(
        wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
  }
}

void GlobalRemove(void* /*data*/, wl_registry* /*registry*/, std::uint32_t /*name*/) {}

const wl_registry_listener registryListener = {Global, GlobalRemove};

std::uint32_t NowMs() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<std::uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

int Fail(const std::string& message) {
  std::cerr << "virtual-pointer: " << message << '\n';
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    return Fail("usage: virtual-pointer WIDTH HEIGHT");
  }
  const auto width = static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 10));
  const auto height = static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10));
  if (width == 0 || height == 0) {
    return Fail("the layout's size must be positive");
  }
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) {
    return Fail("cannot connect to the compositor");
  }
  Globals globals;
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &registryListener, &globals);
  wl_display_roundtrip(display);
  if (globals.manager == nullptr) {
    return Fail("the compositor has no virtual pointers (zwlr_virtual_pointer_manager_v1)");
  }
  wl_proxy* pointer =
      wl_proxy_marshal_constructor(globals.manager, createVirtualPointer,
                                   &zwlr_virtual_pointer_v1_interface, globals.seat, nullptr);
  wl_display_roundtrip(display);

  const auto move = [&](std::uint32_t x, std::uint32_t y) {
    wl_proxy_marshal(pointer, motionAbsolute, NowMs(), x, y, width, height);
    wl_proxy_marshal(pointer, frame);
  };
  const auto press = [&](bool down, std::uint32_t which = leftButton) {
    wl_proxy_marshal(pointer, button, NowMs(), which, down ? 1U : 0U);
    wl_proxy_marshal(pointer, frame);
  };
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream words(line);
    std::string command;
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    words >> command;
    if (command == "move" && words >> x >> y) {
      move(x, y);
    } else if (command == "press" || command == "release") {
      std::string which;
      words >> which;
      press(command == "press", which == "right" ? rightButton : leftButton);
    } else if ((command == "click" || command == "rightclick") && words >> x >> y) {
      const std::uint32_t which = command == "click" ? leftButton : rightButton;
      move(x, y);
      press(true, which);
      press(false, which);
    } else {
      return Fail("unknown command: " + line);
    }
    if (wl_display_roundtrip(display) < 0) {
      return Fail("the compositor closed the connection");
    }
    std::cout << "ok\n" << std::flush;
  }
  wl_proxy_marshal(pointer, destroy);
  wl_proxy_destroy(pointer);
  wl_proxy_destroy(globals.manager);
  if (globals.seat != nullptr) {
    wl_seat_destroy(globals.seat);
  }
  wl_registry_destroy(registry);
  wl_display_disconnect(display);
  return 0;
}
