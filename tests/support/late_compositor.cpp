// A compositor made late on demand: a Wayland proxy between the program and the
// compositor that holds back the compositor's frame callbacks (the wl_callback.done of
// a wl_surface.frame) for a chosen time when told, and passes everything else as it
// comes. To the program the compositor then looks as if it drew its next frame late,
// exactly when the test wants it, the same in every run; a stopped compositor
// (SIGSTOP) is late at random moments and also stops taking the program's requests.
// For the tests that prove what depends on frames coming late
// (tests/drivers/late-compositor-test).
//
//   late-compositor COMPOSITOR_SOCKET OWN_SOCKET
//
// Listens on OWN_SOCKET (a path: set WAYLAND_DISPLAY to it) and connects each client
// that comes to COMPOSITOR_SOCKET. Reads one command a line from standard input and
// answers each on standard output:
//   late MS       the frame callbacks that arrive within the next MS milliseconds reach
//                 the program when they are over, in the order they came; "ok"
//   late-next MS  the next frame callback to arrive, and those after it until then, is
//                 held MS milliseconds from its arrival; "ok" at once
//   hold-after-late MS
//                 once the frame callbacks held back now have reached the program, its
//                 requests after its next commit of a surface reach the compositor MS
//                 milliseconds later: the compositor shows the first picture the
//                 program sends after a late frame alone for that long; "ok"
//   held          "held N LONGEST COMMITS": how many frame callbacks have been held back
//                 so far, the longest time one was held, in milliseconds, and how many
//                 times the requests after a commit were held
//   released      waits until nothing is held any more; "ok"
// Each callback held and released is logged on standard error with its time, and so is
// every frame callback that the compositor itself sent late.
//
// The proxy reads the program's requests only as far as it must to know which
// objects are frame callbacks: the registry, the compositor global, its surfaces and
// their frame requests. Bytes and file descriptors pass unchanged, in order; a held
// callback's done event, and the display's delete_id that follows it, are the only
// events that reach the program later than they came, and after hold-after-late the
// requests that follow a commit reach the compositor later, in order.

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint32_t displayId = 1;
// Request and event numbers of the core protocol (wayland.xml).
constexpr std::uint16_t displayGetRegistry = 1;
constexpr std::uint16_t displayDeleteId = 1;  // event
constexpr std::uint16_t registryBind = 0;
constexpr std::uint16_t compositorCreateSurface = 0;
constexpr std::uint16_t surfaceDestroy = 0;
constexpr std::uint16_t surfaceFrame = 3;
constexpr std::uint16_t surfaceCommit = 6;
constexpr std::uint16_t callbackDone = 0;  // event

// A frame callback that takes the compositor longer than this is logged: a client asks
// for one as it commits, so it comes within a frame or two of an output that shows it.
constexpr double lateOfItsOwnMs = 90;

// libwayland sends at most 28 descriptors with one message.
constexpr std::size_t maxFdsPerSend = 28;

double Since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

const Clock::time_point started = Clock::now();

std::uint32_t Word(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  std::uint32_t word = 0;
  std::memcpy(&word, bytes.data() + at, sizeof word);
  return word;
}

// The header of the message at `at`, when the whole message is there.
struct Header {
  std::uint32_t object;
  std::uint16_t opcode;
  std::size_t size;
};
std::optional<Header> WholeMessageAt(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  if (bytes.size() - at < 8) {
    return std::nullopt;
  }
  const std::uint32_t sizeAndOpcode = Word(bytes, at + 4);
  const Header header{Word(bytes, at), static_cast<std::uint16_t>(sizeAndOpcode & 0xffff),
                      sizeAndOpcode >> 16};
  if (header.size < 8 || bytes.size() - at < header.size) {
    return std::nullopt;
  }
  return header;
}

void SetNonBlocking(int fd) {
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// One direction of a connection: what was read and not yet parsed, what is to be
// written, and the descriptors to go with the next bytes written.
struct Stream {
  std::vector<std::uint8_t> unparsed;
  std::vector<std::uint8_t> out;
  std::deque<int> fds;
};

struct HeldEvent {
  std::vector<std::uint8_t> bytes;
  Clock::time_point until;
  Clock::time_point arrived;
};

// What the proxy has done so far, for the tests to see that it did what they asked.
struct Tally {
  int callbacks = 0;
  double longestMs = 0;
  int commits = 0;
};
Tally tally;

// Reads what is there into `stream`; false when the peer has gone.
bool ReadInto(int fd, Stream& stream) {
  std::array<std::uint8_t, 4096> buffer{};
  std::array<char, CMSG_SPACE(sizeof(int) * maxFdsPerSend)> control{};
  iovec io{buffer.data(), buffer.size()};
  msghdr message{};
  message.msg_iov = &io;
  message.msg_iovlen = 1;
  message.msg_control = control.data();
  message.msg_controllen = control.size();
  const ssize_t got = recvmsg(fd, &message, MSG_CMSG_CLOEXEC | MSG_DONTWAIT);
  if (got < 0) {
    return errno == EAGAIN || errno == EINTR;
  }
  if (got == 0) {
    return false;
  }
  for (cmsghdr* header = CMSG_FIRSTHDR(&message); header != nullptr;
       header = CMSG_NXTHDR(&message, header)) {
    if (header->cmsg_level == SOL_SOCKET && header->cmsg_type == SCM_RIGHTS) {
      const std::size_t count = (header->cmsg_len - CMSG_LEN(0)) / sizeof(int);
      for (std::size_t i = 0; i < count; ++i) {
        int passed = -1;
        std::memcpy(&passed, CMSG_DATA(header) + i * sizeof(int), sizeof(int));
        stream.fds.push_back(passed);
      }
    }
  }
  stream.unparsed.insert(stream.unparsed.end(), buffer.begin(), buffer.begin() + got);
  return true;
}

// Writes what it can of `stream.out`, the descriptors with the first bytes; false when
// the peer has gone.
bool WriteFrom(int fd, Stream& stream) {
  while (!stream.out.empty()) {
    std::array<char, CMSG_SPACE(sizeof(int) * maxFdsPerSend)> control{};
    iovec io{stream.out.data(), stream.out.size()};
    msghdr message{};
    message.msg_iov = &io;
    message.msg_iovlen = 1;
    const std::size_t count = std::min(stream.fds.size(), maxFdsPerSend);
    if (count > 0) {
      message.msg_control = control.data();
      message.msg_controllen = CMSG_SPACE(sizeof(int) * count);
      cmsghdr* header = CMSG_FIRSTHDR(&message);
      header->cmsg_level = SOL_SOCKET;
      header->cmsg_type = SCM_RIGHTS;
      header->cmsg_len = CMSG_LEN(sizeof(int) * count);
      for (std::size_t i = 0; i < count; ++i) {
        std::memcpy(CMSG_DATA(header) + i * sizeof(int), &stream.fds[i], sizeof(int));
      }
    }
    const ssize_t sent = sendmsg(fd, &message, MSG_DONTWAIT | MSG_NOSIGNAL);
    if (sent < 0) {
      return errno == EAGAIN || errno == EINTR;
    }
    for (std::size_t i = 0; i < count; ++i) {
      close(stream.fds.front());
      stream.fds.pop_front();
    }
    stream.out.erase(stream.out.begin(), stream.out.begin() + sent);
  }
  return true;
}

class Connection {
 public:
  Connection(int client, int compositor, int number)
      : client_(client), compositor_(compositor), number_(number) {}
  ~Connection() {
    close(client_);
    close(compositor_);
    for (Stream* stream : {&toCompositor_, &toClient_}) {
      for (const int fd : stream->fds) {
        close(fd);
      }
    }
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  int Client() const { return client_; }
  int Compositor() const { return compositor_; }
  bool WantsToWriteClient() const { return !toClient_.out.empty(); }
  bool WantsToWriteCompositor() const { return !toCompositor_.out.empty(); }
  bool Holding() const { return !held_.empty(); }
  bool Busy() const { return Holding() || requestsHeldUntil_ || holdAfterCommit_; }
  std::optional<Clock::time_point> NextRelease() const {
    std::optional<Clock::time_point> next = requestsHeldUntil_;
    if (!held_.empty()) {
      next = next ? std::min(*next, held_.front().until) : held_.front().until;
    }
    return next;
  }

  bool FromClient() {
    if (!ReadInto(client_, fromClient_)) {
      return false;
    }
    // Descriptors go with the next bytes written: never later than their request.
    std::move(fromClient_.fds.begin(), fromClient_.fds.end(),
              std::back_inserter(toCompositor_.fds));
    fromClient_.fds.clear();
    std::vector<std::uint8_t>& bytes = fromClient_.unparsed;
    std::size_t at = 0;
    while (const auto header = WholeMessageAt(bytes, at)) {
      const auto [object, opcode, size] = *header;
      const bool commit = Request(bytes, object, opcode, at, size);
      std::vector<std::uint8_t>& to = requestsHeldUntil_ ? heldRequests_ : toCompositor_.out;
      to.insert(to.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                bytes.begin() + static_cast<std::ptrdiff_t>(at + size));
      at += size;
      if (commit && holdAfterCommit_ && !Holding()) {
        requestsHeldUntil_ = Clock::now() + *holdAfterCommit_;
        holdAfterCommit_.reset();
        ++tally.commits;
        std::fprintf(stderr,
                     "late-compositor: %.1f ms: connection %d: requests after a commit held\n",
                     Since(started), number_);
      }
    }
    bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    return WriteFrom(compositor_, toCompositor_);
  }

  // The requests after the next commit made once nothing is held back any more reach
  // the compositor `ms` later.
  void HoldAfterLate(std::chrono::milliseconds ms) { holdAfterCommit_ = ms; }

  // `holdUntil`: where the frame callbacks that come now are to be held, if they are.
  bool FromCompositor(const std::optional<Clock::time_point>& holdUntil) {
    if (!ReadInto(compositor_, fromCompositor_)) {
      return false;
    }
    std::move(fromCompositor_.fds.begin(), fromCompositor_.fds.end(),
              std::back_inserter(toClient_.fds));
    fromCompositor_.fds.clear();
    std::vector<std::uint8_t>& bytes = fromCompositor_.unparsed;
    std::size_t at = 0;
    while (const auto header = WholeMessageAt(bytes, at)) {
      const auto [object, opcode, size] = *header;
      std::vector<std::uint8_t> event(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                      bytes.begin() + static_cast<std::ptrdiff_t>(at + size));
      at += size;
      if (opcode == callbackDone && frameCallbacks_.erase(object) > 0) {
        // What the compositor itself took, held or not: a late frame of its own shows.
        if (const auto asked = frameAsked_.find(object); asked != frameAsked_.end()) {
          const double took =
              std::chrono::duration<double, std::milli>(Clock::now() - asked->second).count();
          if (took > lateOfItsOwnMs) {
            std::fprintf(stderr,
                         "late-compositor: %.1f ms: connection %d: frame callback %u came %.1f ms "
                         "after it was asked for\n",
                         Since(started), number_, object, took);
          }
          frameAsked_.erase(asked);
        }
        if (holdUntil || !held_.empty()) {
          // Those after a held one wait with it: the program sees them in order.
          const Clock::time_point until = holdUntil ? *holdUntil : held_.back().until;
          std::fprintf(stderr, "late-compositor: %.1f ms: connection %d: frame callback %u held\n",
                       Since(started), number_, object);
          held_.push_back({std::move(event), std::max(until, LastUntil()), Clock::now()});
          heldIds_.insert(object);
          ++tally.callbacks;
          continue;
        }
      } else if (object == displayId && opcode == displayDeleteId && size >= 12 &&
                 heldIds_.count(Word(event, 8)) > 0) {
        // The id goes free only after its done event.
        held_.push_back({std::move(event), LastUntil(), Clock::now()});
        continue;
      }
      toClient_.out.insert(toClient_.out.end(), event.begin(), event.end());
    }
    bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    return WriteFrom(client_, toClient_);
  }

  bool Release(Clock::time_point now) {
    if (requestsHeldUntil_ && *requestsHeldUntil_ <= now) {
      requestsHeldUntil_.reset();
      toCompositor_.out.insert(toCompositor_.out.end(), heldRequests_.begin(), heldRequests_.end());
      heldRequests_.clear();
      std::fprintf(stderr, "late-compositor: %.1f ms: connection %d: requests released\n",
                   Since(started), number_);
      if (!WriteFrom(compositor_, toCompositor_)) {
        return false;
      }
    }
    bool any = false;
    while (!held_.empty() && held_.front().until <= now) {
      const std::vector<std::uint8_t>& event = held_.front().bytes;
      if (Word(event, 0) != displayId) {
        std::fprintf(stderr,
                     "late-compositor: %.1f ms: connection %d: frame callback %u released\n",
                     Since(started), number_, Word(event, 0));
        heldIds_.erase(Word(event, 0));
        tally.longestMs = std::max(
            tally.longestMs,
            std::chrono::duration<double, std::milli>(now - held_.front().arrived).count());
      }
      toClient_.out.insert(toClient_.out.end(), event.begin(), event.end());
      held_.pop_front();
      any = true;
    }
    return !any || WriteFrom(client_, toClient_);
  }

  bool FlushToClient() { return WriteFrom(client_, toClient_); }
  bool FlushToCompositor() { return WriteFrom(compositor_, toCompositor_); }

 private:
  Clock::time_point LastUntil() const {
    return held_.empty() ? Clock::time_point::min() : held_.back().until;
  }

  // Notes the objects that a request makes; true for a surface's commit.
  bool Request(const std::vector<std::uint8_t>& bytes, std::uint32_t object, std::uint16_t opcode,
               std::size_t at, std::size_t size) {
    if (object == displayId && opcode == displayGetRegistry && size >= 12) {
      registries_.insert(Word(bytes, at + 8));
    } else if (registries_.count(object) > 0 && opcode == registryBind && size >= 16) {
      // bind(name, interface string, version, new id)
      const std::uint32_t length = Word(bytes, at + 12);
      const std::size_t padded = (length + 3u) & ~std::size_t{3};
      if (16 + padded + 8 <= size && length > 0) {
        const std::string interface(reinterpret_cast<const char*>(bytes.data() + at + 16),
                                    length - 1);
        if (interface == "wl_compositor") {
          compositors_.insert(Word(bytes, at + 16 + padded + 4));
        }
      }
    } else if (compositors_.count(object) > 0 && opcode == compositorCreateSurface && size >= 12) {
      surfaces_.insert(Word(bytes, at + 8));
    } else if (surfaces_.count(object) > 0 && opcode == surfaceFrame && size >= 12) {
      frameCallbacks_.insert(Word(bytes, at + 8));
      frameAsked_[Word(bytes, at + 8)] = Clock::now();
    } else if (surfaces_.count(object) > 0 && opcode == surfaceDestroy) {
      surfaces_.erase(object);
    } else if (surfaces_.count(object) > 0 && opcode == surfaceCommit) {
      return true;
    }
    return false;
  }

  int client_;
  int compositor_;
  int number_;
  Stream fromClient_;
  Stream toCompositor_;
  Stream fromCompositor_;
  Stream toClient_;
  std::vector<std::uint8_t> heldRequests_;
  std::optional<Clock::time_point> requestsHeldUntil_;
  std::optional<std::chrono::milliseconds> holdAfterCommit_;
  std::set<std::uint32_t> registries_;
  std::set<std::uint32_t> compositors_;
  std::set<std::uint32_t> surfaces_;
  std::set<std::uint32_t> frameCallbacks_;
  std::set<std::uint32_t> heldIds_;
  std::map<std::uint32_t, Clock::time_point> frameAsked_;
  std::deque<HeldEvent> held_;
};

int Listen(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) {
    return -1;
  }
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    return -1;
  }
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  unlink(path.c_str());
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 8) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

int Connect(const std::string& path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    return -1;
  }
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  SetNonBlocking(fd);
  return fd;
}

struct Commands {
  std::string pending;  // read from standard input, not yet a whole line
  std::optional<Clock::time_point> lateUntil;
  std::optional<std::chrono::milliseconds> lateNext;
  std::optional<std::chrono::milliseconds> holdAfterCommit;  // for every connection
  bool answerWhenReleased = false;
};

void Answer(const std::string& line) {
  std::cout << line << '\n' << std::flush;  // the driver waits for each answer
}

// Runs one command line; false for an unknown one.
bool Command(const std::string& line, Commands& commands) {
  std::istringstream words(line);
  std::string verb;
  long ms = 0;
  words >> verb;
  if (verb == "late" && (words >> ms) && ms >= 0) {
    if (ms > 0) {
      commands.lateUntil = Clock::now() + std::chrono::milliseconds(ms);
    }
    Answer("ok");
  } else if (verb == "late-next" && (words >> ms) && ms >= 0) {
    commands.lateNext = std::chrono::milliseconds(ms);
    Answer("ok");
  } else if (verb == "hold-after-late" && (words >> ms) && ms >= 0) {
    commands.holdAfterCommit = std::chrono::milliseconds(ms);
    Answer("ok");
  } else if (verb == "held") {
    Answer("held " + std::to_string(tally.callbacks) + " " +
           std::to_string(static_cast<long>(tally.longestMs)) + " " +
           std::to_string(tally.commits));
  } else if (verb == "released") {
    commands.answerWhenReleased = true;
  } else {
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: late-compositor COMPOSITOR_SOCKET OWN_SOCKET\n");
    return 2;
  }
  const std::string compositorPath = argv[1];
  const int listener = Listen(argv[2]);
  if (listener < 0) {
    std::fprintf(stderr, "late-compositor: cannot listen on %s: %s\n", argv[2],
                 std::strerror(errno));
    return 1;
  }
  SetNonBlocking(STDIN_FILENO);
  std::vector<std::unique_ptr<Connection>> connections;
  Commands commands;
  int opened = 0;
  bool inputOpen = true;
  while (inputOpen || !connections.empty()) {
    const Clock::time_point now = Clock::now();
    if (commands.lateUntil && *commands.lateUntil <= now) {
      commands.lateUntil.reset();
    }
    // Release what is due, and see when the next is.
    std::optional<Clock::time_point> next = commands.lateUntil;
    bool holding = false;
    for (auto it = connections.begin(); it != connections.end();) {
      if (!(*it)->Release(now)) {
        it = connections.erase(it);
        continue;
      }
      if (const auto release = (*it)->NextRelease()) {
        next = next ? std::min(*next, *release) : *release;
      }
      holding = holding || (*it)->Busy();
      ++it;
    }
    if (commands.answerWhenReleased && !holding && !commands.lateUntil && !commands.lateNext) {
      commands.answerWhenReleased = false;
      Answer("ok");
    }

    std::vector<pollfd> fds;
    fds.push_back({listener, POLLIN, 0});
    fds.push_back({inputOpen ? STDIN_FILENO : -1, POLLIN, 0});
    for (const auto& connection : connections) {
      fds.push_back({connection->Client(),
                     static_cast<short>(POLLIN | (connection->WantsToWriteClient() ? POLLOUT : 0)),
                     0});
      fds.push_back(
          {connection->Compositor(),
           static_cast<short>(POLLIN | (connection->WantsToWriteCompositor() ? POLLOUT : 0)), 0});
    }
    // The connections the poll is for: one accepted below has no entry in `fds` yet.
    const std::size_t polled = connections.size();
    int timeout = -1;
    if (next) {
      const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*next - Clock::now());
      timeout = static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, wait.count()));
    }
    if (poll(fds.data(), fds.size(), timeout) < 0 && errno != EINTR) {
      std::perror("late-compositor: poll");
      return 1;
    }

    if ((fds[0].revents & POLLIN) != 0) {
      const int client = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
      if (client >= 0) {
        const int compositor = Connect(compositorPath);
        if (compositor < 0) {
          std::fprintf(stderr, "late-compositor: cannot reach %s\n", compositorPath.c_str());
          close(client);
        } else {
          connections.push_back(std::make_unique<Connection>(client, compositor, ++opened));
        }
      }
    }
    if ((fds[1].revents & (POLLIN | POLLHUP)) != 0) {
      std::array<char, 256> buffer{};
      const ssize_t got = read(STDIN_FILENO, buffer.data(), buffer.size());
      if (got <= 0) {
        inputOpen = got < 0 && errno == EAGAIN;
      } else {
        commands.pending.append(buffer.data(), static_cast<std::size_t>(got));
        for (std::size_t end; (end = commands.pending.find('\n')) != std::string::npos;) {
          const std::string line = commands.pending.substr(0, end);
          commands.pending.erase(0, end + 1);
          if (!line.empty() && !Command(line, commands)) {
            Answer("error: " + line);
          }
        }
      }
    }
    if (commands.holdAfterCommit) {
      for (const auto& connection : connections) {
        connection->HoldAfterLate(*commands.holdAfterCommit);
      }
      commands.holdAfterCommit.reset();
    }
    for (std::size_t i = 0; i < polled && i < connections.size();) {
      Connection& connection = *connections[i];
      const pollfd& client = fds[2 + 2 * i];
      const pollfd& compositor = fds[3 + 2 * i];
      std::optional<Clock::time_point> holdUntil = commands.lateUntil;
      if (!holdUntil && commands.lateNext) {
        holdUntil = Clock::now() + *commands.lateNext;
      }
      bool alive = true;
      if ((client.revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
        alive = connection.FromClient();
      }
      if (alive && (compositor.revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
        const int before = tally.callbacks;
        alive = connection.FromCompositor(holdUntil);
        if (tally.callbacks > before && !commands.lateUntil) {
          // late-next: the callbacks after the first wait with it.
          commands.lateNext.reset();
        }
      }
      if (alive && (client.revents & POLLOUT) != 0) {
        alive = connection.FlushToClient();
      }
      if (alive && (compositor.revents & POLLOUT) != 0) {
        alive = connection.FlushToCompositor();
      }
      if (!alive) {
        // The fds vector is indexed by position: rebuild it on the next pass.
        connections.erase(connections.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
      ++i;
    }
  }
  return 0;
}
