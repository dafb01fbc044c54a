#pragma once

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// The late compositor (tests/support/late_compositor.cpp) started by the process that
// the compositor is to be late for, between it and the compositor, and told when to be
// late; for a test that plays in-process, where no driver outside sees the moments.
class LateCompositorClient {
 public:
  // Starts `program` in front of the compositor that WAYLAND_DISPLAY names, and points
  // WAYLAND_DISPLAY at it: call before the application object exists. Ok() tells
  // whether it runs.
  explicit LateCompositorClient(const std::string& program) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const char* display = std::getenv("WAYLAND_DISPLAY");
    if (runtime == nullptr || display == nullptr) {
      return;
    }
    const std::string compositor =
        display[0] == '/' ? std::string(display) : std::string(runtime) + "/" + display;
    const std::string own = std::string(runtime) + "/late-compositor";
    int toProxy[2];
    int fromProxy[2];
    if (pipe(toProxy) != 0 || pipe(fromProxy) != 0) {
      return;
    }
    pid_ = fork();
    if (pid_ == 0) {
      dup2(toProxy[0], STDIN_FILENO);
      dup2(fromProxy[1], STDOUT_FILENO);
      close(toProxy[1]);
      close(fromProxy[0]);
      execl(program.c_str(), program.c_str(), compositor.c_str(), own.c_str(), nullptr);
      _exit(127);
    }
    close(toProxy[0]);
    close(fromProxy[1]);
    in_ = fdopen(toProxy[1], "w");
    out_ = fdopen(fromProxy[0], "r");
    // Its first answer comes once it listens.
    if (pid_ > 0 && Command("held").rfind("held", 0) == 0) {
      setenv("WAYLAND_DISPLAY", own.c_str(), 1);
      ok_ = true;
    }
  }
  ~LateCompositorClient() {
    if (in_ != nullptr) {
      std::fclose(in_);
    }
    if (out_ != nullptr) {
      std::fclose(out_);
    }
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  LateCompositorClient(const LateCompositorClient&) = delete;
  LateCompositorClient& operator=(const LateCompositorClient&) = delete;

  bool Ok() const { return ok_; }
  // The process the compositor sees as its client.
  pid_t Pid() const { return pid_; }

  // One command of the proxy; its answer, empty when it gave none.
  std::string Command(const std::string& command) {
    if (in_ == nullptr || out_ == nullptr) {
      return {};
    }
    std::fprintf(in_, "%s\n", command.c_str());
    std::fflush(in_);
    char line[256];
    if (std::fgets(line, sizeof line, out_) == nullptr) {
      return {};
    }
    std::string answer(line);
    while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r')) {
      answer.pop_back();
    }
    return answer;
  }

 private:
  pid_t pid_ = -1;
  FILE* in_ = nullptr;
  FILE* out_ = nullptr;
  bool ok_ = false;
};
